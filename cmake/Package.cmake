# The Debian package (`./dev.sh package`, or `cpack` in a build folder): the
# install tree under /usr, with its shared-library dependencies worked out by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelo)
set(CPACK_PACKAGE_VENDOR Vemtu)
set(CPACK_PACKAGE_CONTACT "The Tarvelo developers <tarvelo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prefix finder and Maidenhead locator map for radio amateurs")
set(CPACK_PACKAGE_DESCRIPTION
  "Tarvelo finds call-sign prefixes and countries in a prefix database made from\n"
  "the standard country file, and shows each match with its DXCC entity and CQ\n"
  "zone. Logging programs can look a prefix up from the command line without\n"
  "any window. A world map shows the distance and azimuth between two\n"
  "Maidenhead locators, and a converter turns locators into longitude and\n"
  "latitude and back.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/vemtu/tarvelo/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries: the desktop's opener, which starts the external editor,
# wl-copy, which keeps a lookup's answer on a Wayland desktop's clipboard, the
# time-zone data of the call answers' local times, and the certificates the
# update of the country files checks its https server by.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, wl-clipboard, tzdata, ca-certificates")
# The windows' own Wayland platform; without it they open through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
