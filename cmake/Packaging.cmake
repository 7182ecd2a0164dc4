# The Debian package: `cpack` in a build folder makes it. Included from the
# top-level CMakeLists.txt after the program's own install rules.

# The files Debian wants beside the program's: the copyright in the
# machine-readable format, the changelog compressed as Debian keeps it (the
# project is its own upstream, so the package is native and the file is
# changelog.gz), and lintian's overrides.
set(quorvant_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${quorvant_changelog}
  COMMAND ${QUORVANT_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${quorvant_changelog}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(quorvant_changelog ALL DEPENDS ${quorvant_changelog})
install(FILES packaging/copyright ${quorvant_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME quorvant)

# The package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvant)
set(CPACK_PACKAGE_VENDOR "QUORVANT maintainers")
set(CPACK_PACKAGE_CONTACT "QUORVANT maintainers <maintainers@quorvant.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the record layout of score-sheet data files for SCORBEX")
set(CPACK_PACKAGE_DESCRIPTION [=[QUORVANT reads the first records of a score-sheet data file, estimates
where the student name and the two runs of responses lie, and shows the
first sample sheets cut into coloured fields while the user adjusts them.
It then writes the initialization file that the scoring program SCORBEX
reads. A text-mode program for an 80-column terminal.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# dpkg-shlibdeps (from dpkg-dev, with `file`) derives the dependencies from
# the binary; without it they are named here.
find_program(QUORVANT_SHLIBDEPS dpkg-shlibdeps)
find_program(QUORVANT_FILE file)
if(QUORVANT_SHLIBDEPS AND QUORVANT_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libtinfo6")
endif()
include(CPack)
