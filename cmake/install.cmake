# The installed files, laid out as a Linux program's under the prefix:
#   bin/vtrega4s, bin/vtrutils                       the two programs
#   share/man/man1/vtrega4s.1.gz, vtrutils.1.gz      their manual pages
#   share/doc/valtrend/copyright, changelog.gz       the package's papers
#   share/applications/vtrega4s.desktop              the desktop menu's entry
#   share/icons/hicolor/SIZExSIZE/apps/vtrega4s.png  its icon, drawn by vtr_icon
#   lib/valtrend/vt_window.so                        the window, loaded when it opens
#   lib/valtrend/vt_terminal.so                      the terminal, loaded when it is used
#   lib/valtrend/vt_web.so                           the browser front-end, loaded with --web
# tests/install/ checks the list; a newly installed file adds a line there.
include(GNUInstallDirs)

# The folder of the modules the programs load at run time (dlopen), relative
# to the prefix, set where the window module is built; the programs find it
# from their own bin/ folder. A module is installed with one line:
#   install(TARGETS MODULE_TARGET LIBRARY DESTINATION ${VT_INSTALL_MODULEDIR})
set(VT_INSTALL_MODULEDIR ${VT_MODULE_INSTALL_DIR})

install(TARGETS vtrega4s vtrutils RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual pages and the changelog carry the version; the rest of them is
# as written. Both are installed compressed, as Debian keeps them, by
# gzip -9n (no name or time in the header, so a build gives the same bytes).
if(PROJECT_VERSION)
  set(VT_VERSION ${PROJECT_VERSION})
else()
  set(VT_VERSION 4.2.0)
endif()
set(VT_MAINTAINER "Valtrend Maintainers <maintainers@valtrend.example.org>" CACHE STRING
    "the maintainer named by the Debian package and its changelog")
find_program(VT_GZIP gzip REQUIRED)
set(compressed "")
# Installs the configured file SOURCE compressed as NAME.gz into DESTINATION.
function(vt_install_compressed source name destination)
  set(packed ${CMAKE_BINARY_DIR}/packed/${name}.gz)
  add_custom_command(OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packed
    COMMAND ${VT_GZIP} -9nc ${source} > ${packed}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  set(compressed ${compressed} ${packed} PARENT_SCOPE)
  install(FILES ${packed} DESTINATION ${destination})
endfunction()
foreach(page vtrega4s.1 vtrutils.1)
  configure_file(dist/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  vt_install_compressed(${CMAKE_BINARY_DIR}/man/${page} ${page} ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(dist/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
vt_install_compressed(${CMAKE_BINARY_DIR}/doc/changelog changelog ${CMAKE_INSTALL_DOCDIR})
add_custom_target(vt_compressed ALL DEPENDS ${compressed})
install(FILES dist/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES dist/vtrega4s.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon in the sizes a desktop picks from, each drawn at its own size.
set(VT_ICON_SIZES 32 48 64 128 256)
set(icons "")
foreach(size IN LISTS VT_ICON_SIZES)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/vtrega4s.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND vtr_icon ${size} ${icon}
    DEPENDS vtr_icon
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vtr_icons ALL DEPENDS ${icons})
