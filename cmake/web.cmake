# The WebAssembly build (configured with emcmake, see tools/build_web.sh):
# the headless console for node, and the course for the browser with the
# web host. Included from the top-level CMakeLists.txt.

# The console under node (the programs of cmake/program.cmake): the files
# of the machine through node's own file system, stdin and stdout as they are.
foreach(program IN ITEMS wetterkurs wetterkurs_installed)
  target_link_options(${program} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -sTOTAL_STACK=4194304)
endforeach()

# A launcher, so that scripts run the node build as they run the native one.
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/wetterkurs-node" CONTENT
"#!/bin/sh
# The headless console of the WebAssembly build, under node.
exec node --no-experimental-fetch \"$<TARGET_FILE:wetterkurs>\" \"$@\"
" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WK_TESTS)
  enable_testing()
  # The end-to-end console scripts against the node build: the core behaves
  # there as it does natively. The scripts about the Qt window, Qt's
  # decoders and painter, the installed tree and the film tools stay with
  # the native build; so do two consoles on one folder, which take turns
  # by a file lock that emscripten's C library only pretends to take.
  file(GLOB WK_E2E_SCRIPTS CONFIGURE_DEPENDS tests/e2e/*.sh)
  set(WK_E2E_NATIVE_ONLY check_content golden_images content_lookup films shared_storage narration_speech)
  foreach(script IN LISTS WK_E2E_SCRIPTS)
    get_filename_component(name ${script} NAME_WE)
    if(name IN_LIST WK_E2E_NATIVE_ONLY OR name MATCHES "^window_")
      continue()
    endif()
    add_test(NAME node_e2e_${name} COMMAND bash ${script} "${CMAKE_BINARY_DIR}/wetterkurs-node" ${CMAKE_SOURCE_DIR})
    set_tests_properties(node_e2e_${name} PROPERTIES TIMEOUT 900 LABELS node)
  endforeach()
endif()

# The course in the browser: the web host (src/host_web/) with its glue.
file(GLOB WK_WEB_SOURCES CONFIGURE_DEPENDS src/host_web/*.cpp)
set(WK_WEB_GLUE "${CMAKE_SOURCE_DIR}/src/host_web/web_glue.js")
set(WK_LMS_GLUE "${CMAKE_SOURCE_DIR}/src/host_web/lms_glue.js")
set(WK_CMI5_GLUE "${CMAKE_SOURCE_DIR}/src/host_web/cmi5_glue.js")
add_executable(wetterkurs_web app/web/web_main.cpp ${WK_WEB_SOURCES})
target_link_libraries(wetterkurs_web PRIVATE wk_core)
target_compile_options(wetterkurs_web PRIVATE ${WK_WARNINGS})
target_link_options(wetterkurs_web PRIVATE "--js-library=${WK_WEB_GLUE}" "--js-library=${WK_LMS_GLUE}"
                    "--js-library=${WK_CMI5_GLUE}" -sENVIRONMENT=web
                    -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304
                    -sEXPORTED_RUNTIME_METHODS=ccall,addRunDependency,removeRunDependency)
set_target_properties(wetterkurs_web PROPERTIES OUTPUT_NAME wetterkurs SUFFIX ".js" LINK_DEPENDS "${WK_WEB_GLUE};${WK_LMS_GLUE};${WK_CMI5_GLUE}"
                                                RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/web")
