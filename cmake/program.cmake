# The program, made twice from the same objects: `wetterkurs` in the build
# folder falls back on the checkout's course/; the one in installed/ is the
# one `cmake --install` and the package ship, and it knows no checkout. Both
# look for content installed beside them first.
file(GLOB WK_APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(REMOVE_ITEM WK_APP_SOURCES "${CMAKE_SOURCE_DIR}/app/checkout_content.cpp")

# Where the installed content and the media module lie as seen from the
# program's folder, so that an installed tree can be moved as a whole.
file(RELATIVE_PATH WK_INSTALLED_CONTENT_REL "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/wetterkurs/course")
file(RELATIVE_PATH WK_INSTALLED_MODULE_REL "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/wetterkurs")

add_library(wk_app OBJECT ${WK_APP_SOURCES})
target_link_libraries(wk_app PUBLIC ${WK_APP_BASE})
target_include_directories(wk_app PUBLIC app)
target_compile_options(wk_app PRIVATE ${WK_WARNINGS})
target_compile_definitions(wk_app PRIVATE WK_VERSION="${PROJECT_VERSION}"
                                          WK_INSTALLED_CONTENT_DIR="${WK_INSTALLED_CONTENT_REL}")
if(NOT WK_WITH_QT)
  target_compile_definitions(wk_app PRIVATE WK_NO_QT=1)
endif()

foreach(program IN ITEMS wetterkurs wetterkurs_installed)
  add_executable(${program} app/checkout_content.cpp)
  target_link_libraries(${program} PRIVATE wk_app)
  target_compile_options(${program} PRIVATE ${WK_WARNINGS})
  if(WK_WITH_QT)
    add_dependencies(${program} wk_media)
  endif()
endforeach()
target_compile_definitions(wetterkurs PRIVATE WK_CHECKOUT_CONTENT_DIR="${WK_CONTENT_DIR}")
target_compile_definitions(wetterkurs_installed PRIVATE WK_CHECKOUT_CONTENT_DIR="")
# The media module is found through the run path, relative to the program.
set_target_properties(wetterkurs_installed PROPERTIES
  OUTPUT_NAME wetterkurs
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/installed"
  BUILD_WITH_INSTALL_RPATH ON
  INSTALL_RPATH "$ORIGIN/${WK_INSTALLED_MODULE_REL}")
if(WK_WITH_QT)
  # Wayland desktops match the window to its menu entry by this name.
  target_compile_definitions(wk_qt PRIVATE WK_APP_ID="${WK_APP_ID}")
endif()
