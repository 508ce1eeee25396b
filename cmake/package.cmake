# The Debian package, made by tools/make_deb.sh: the installed tree under
# /usr, library dependencies computed by dpkg-shlibdeps, and by hand what no
# library link shows: the GStreamer plugins that decode the mp3 narrations
# and the films (FLV with H.264 and AAC; the H.264 parser and a decoder
# come with plugins-bad) and play the sound, Qt's platform plugins, and the
# fonts the artwork names (Roboto; Arial and Verdana by their stand-ins).
# FFmpeg's decoders (libav) are the sturdier choice where they can be had.
set(WK_PACKAGE_MAINTAINER "the wetterkurs developers <team@wetterkurs.de>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wetterkurs)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "self-paced course on the weather, in German")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://wetterkurs.de/)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Wetterkurs is a self-paced e-learning course on the weather, in German:
about 140 narrated lesson pages in seven chapters (the atmosphere,
radiation and temperature, humidity with clouds and precipitation, air
pressure and wind, the weather in Central Europe, the weather map) and a
chapter of summaries, 19 exercises with spoken feedback and short films.
Progress is kept, and a chapter menu marks what has been worked through.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, qt6-qpa-plugins, fonts-roboto-unhinted, fonts-liberation, fonts-dejavu-core")
# The ALSA sink plays where no PulseAudio server runs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-libav, gstreamer1.0-alsa")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
