# What `cmake --install` puts where, and the Debian package of it (make
# package): the five commands, their manual pages, the user's guide, the
# licence and the changes.
include(GNUInstallDirs)

set(FOOTBALL_COMMANDS football football-history football-replay football-backtest
                      football-import)
install(TARGETS ${FOOTBALL_COMMANDS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(FOOTBALL_MANUALS)
foreach(command ${FOOTBALL_COMMANDS})
  list(APPEND FOOTBALL_MANUALS ${PROJECT_SOURCE_DIR}/man/${command}.6)
endforeach()

if(NOT FOOTBALL_PACKAGE)
  install(FILES ${FOOTBALL_MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES README.DOC NEWS LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  return()
endif()

# A package's manual pages and changelog are compressed, reproducibly (no
# name or time in the gzip header); its copyright file is Debian's own form.
find_program(GZIP gzip REQUIRED)
set(packed ${CMAKE_BINARY_DIR}/packed)
set(packed_files)
foreach(source ${FOOTBALL_MANUALS} ${PROJECT_SOURCE_DIR}/packaging/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${packed}/${name}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${packed}
                     COMMAND ${GZIP} -9nc ${source} > ${packed}/${name}.gz
                     DEPENDS ${source} VERBATIM)
  list(APPEND packed_files ${packed}/${name}.gz)
endforeach()
add_custom_target(packed_documents ALL DEPENDS ${packed_files})
list(FILTER packed_files INCLUDE REGEX "\\.6\\.gz$")
install(FILES ${packed_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packed}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${PROJECT_SOURCE_DIR}/README.DOC ${PROJECT_SOURCE_DIR}/NEWS
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/football)

# Debian's strip also drops the compiler's notes, which say nothing a user
# needs.
foreach(command ${FOOTBALL_COMMANDS})
  add_custom_command(TARGET ${command} POST_BUILD
                     COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                             $<TARGET_FILE:${command}>
                     VERBATIM)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME football)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The football developers <football@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point spread predictions for the 1985 NFL season")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "football is a console program run once a week: type the week's scores,\n"
       "and it updates a power rating of every team, keeps home and away\n"
       "statistics, shows the week's reports on an 80x25 screen (and prints\n"
       "copies), predicts next week's spreads and saves the season.\n"
       "football-history shows the ratings by week as a table, CSV or a chart;\n"
       "football-replay runs weeks from a file of results or rebuilds a season\n"
       "after a score is mended; football-backtest tells how well the ratings\n"
       "predict, with other parameters too; football-import makes a season's\n"
       "teams, schedule and results files from its published results.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Directories as a distribution's packages have them: root's, 0755.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
