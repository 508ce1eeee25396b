# cmake --install: the program, its media module and course content, and
# what a desktop needs to offer it (menu entry, icons, AppStream data, a
# manual page). Every path is relative to the prefix, so the installed tree
# can be moved as a whole.
install(TARGETS wetterkurs_installed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WK_WITH_QT)
  install(TARGETS wk_media LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/wetterkurs)
endif()
install(DIRECTORY course/Audios course/Videos DESTINATION ${CMAKE_INSTALL_DATADIR}/wetterkurs/course)

install(FILES data/${WK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(data/${WK_APP_ID}.metainfo.xml.in data/${WK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${WK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual page and changelog compressed as Debian wants them: gzip -9n, no
# name or time stamp, so the same sources give the same files.
configure_file(data/wetterkurs.1.in data/wetterkurs.1 @ONLY)
add_custom_command(OUTPUT data/wetterkurs.1.gz data/changelog.gz
  COMMAND sh -c "gzip -9nc data/wetterkurs.1 >data/wetterkurs.1.gz"
  COMMAND sh -c "gzip -9nc '${CMAKE_SOURCE_DIR}/data/changelog' >data/changelog.gz"
  DEPENDS ${CMAKE_BINARY_DIR}/data/wetterkurs.1 ${CMAKE_SOURCE_DIR}/data/changelog
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  VERBATIM)
add_custom_target(wk_compressed_docs ALL DEPENDS data/wetterkurs.1.gz data/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/data/wetterkurs.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/copyright ${CMAKE_BINARY_DIR}/data/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
