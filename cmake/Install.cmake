# What `cmake --install` puts where, under the GNU directory names (GNUInstallDirs):
#   bin/                                    pelik, elconv, pelik-calc, pelik-update
#   share/man/man1/                         pelik.1.gz, elconv.1.gz, pelik-calc.1.gz,
#                                           pelik-update.1.gz
#   share/applications/pelik.desktop        the desktop entry
#   share/icons/hicolor/NxN/apps/pelik.png  the program's icon, 16 to 256 pixels
#   share/pelik/examples/                   the example data files
#   share/doc/pelik/                        README, copyright and the licences
set(PELIK_EXAMPLES_DIR ${CMAKE_INSTALL_FULL_DATADIR}/pelik/examples)

foreach(program pelik elconv pelik-calc pelik-update)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The man pages name the installed version and the example folder; they are installed
# compressed, as man finds them and as a Debian package must hold them.
find_program(PELIK_GZIP gzip REQUIRED)
set(PELIK_MAN_PAGES)
foreach(page pelik elconv pelik-calc pelik-update)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page}.1)
  set(page_file ${PROJECT_BINARY_DIR}/man/${page}.1)
  configure_file(${source} ${page_file} @ONLY)
  # -n: no name or time in the header, so that two builds give the same file.
  add_custom_command(OUTPUT ${page_file}.gz
                     COMMAND ${PELIK_GZIP} -9nf -k ${page_file}
                     DEPENDS ${page_file} ${source}
                     COMMENT "Compressing the man page ${page}.1")
  list(APPEND PELIK_MAN_PAGES ${page_file}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${PELIK_MAN_PAGES})
install(FILES ${PELIK_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/pelik.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Made from the icon resource by tools/icons/make_icons.py; the test icons_match_resource
# keeps them in step with it.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/pelik.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/examples/nasa.dat ${PROJECT_SOURCE_DIR}/examples/pelik.mod
              ${PROJECT_SOURCE_DIR}/examples/pelik.qth ${PROJECT_SOURCE_DIR}/examples/pelik.sat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pelik/examples)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/mapdata/COPYING
              ${PROJECT_SOURCE_DIR}/src/resources/mapdata/COPYING.LESSER
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/mapdata)
install(FILES ${PROJECT_SOURCE_DIR}/src/win/gdi/fonts/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/fonts)
