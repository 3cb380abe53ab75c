# The Debian package: `cpack -G DEB` in the build folder packs what
# `cmake --install` installs, under /usr. Its dependencies are not listed by
# hand: dpkg-shlibdeps (package dpkg-dev) finds them from the shared
# libraries the programs and their modules are linked against.
set(CPACK_PACKAGE_NAME valtrend)
set(CPACK_PACKAGE_VERSION ${VT_VERSION})
set(CPACK_PACKAGE_VENDOR "Valtrend")
set(CPACK_PACKAGE_CONTACT "Valtrend maintainers <valtrend@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "closing-price tracker for stocks, mutual funds and indices")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Keeps data files of up to ten funds and 130 trading days of closing prices,\n"
  "takes each day's closes, and shows a percent-change summary (on screen,\n"
  "sorted, printed) and price charts with moving averages, trend lines, filter\n"
  "zones, an index line, an indicator page and a line cursor. Two programs:\n"
  "vtrega4s, the main program, and vtrutils, the data file utilities. They run\n"
  "in a window shown as an 80 x 25 text and 640 x 350 16-colour graphics screen,\n"
  "or in a scripted headless mode.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)
