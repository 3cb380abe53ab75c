# The Debian package: `cpack -G DEB` in the build folder packs what
# `cmake --install` installs, under /usr. Its dependencies are not listed by
# hand: dpkg-shlibdeps (package dpkg-dev) finds them from the shared
# libraries the programs and their modules are linked against. The one
# library the programs open themselves, ISA-L (services/isal_library.h), is
# named here as the package that holds its soname.
set(CPACK_PACKAGE_NAME valtrend)
set(CPACK_PACKAGE_VERSION ${VT_VERSION})
set(CPACK_PACKAGE_VENDOR "Valtrend")
set(CPACK_PACKAGE_CONTACT "${VT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "closing-price tracker for stocks, mutual funds and indices")
# The lines after the summary; a line of a single "." is an empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A personal tracker for the closing prices of stocks, mutual funds and\n"
  "indices. It keeps data files of up to ten funds and 130 trading days,\n"
  "takes each day's closes, and shows a percent-change summary (on the screen,\n"
  "sorted, or printed) and price charts with moving averages, trend lines,\n"
  "filter zones, an index comparison line, an indicator page (relative\n"
  "strength, Williams %R, group comparison) and a line cursor for marking the\n"
  "charts up.\n"
  ".\n"
  "Two programs start each other: vtrega4s, the main program, and vtrutils,\n"
  "the data file utilities. Both show an 80 x 25 text and a 640 x 350,\n"
  "16-colour graphics screen and run in a window on the desktop, in a\n"
  "terminal (also over SSH, with the graphics as sixel, kitty or iTerm2\n"
  "images or block symbols), or headless, playing a key script and writing\n"
  "snapshots of the screen. Commands export a data file as CSV, import one\n"
  "from CSV files, append a day, print the summary and draw every chart as\n"
  "PNG pictures.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libisal2)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
include(CPack)
