# The Debian package (scripts/package.sh): CPack packs exactly what the install rules install, so
# the package and `cmake --install` cannot drift apart. Included from the top level, after every
# install rule.
include(GNUInstallDirs)

set(MORVANE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/morvane)

# The copyright file in Debian's machine-readable form, its licence text taken from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " LICENSE_TEXT " ${licence}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in debian/copyright @ONLY)

# Debian wants the package's changelog compressed, without a timestamp that would change the bytes.
add_custom_command(
  OUTPUT debian/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
          debian/changelog.Debian
  COMMAND gzip -9nf debian/changelog.Debian
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS debian/changelog.Debian.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME morvane COMPONENT doc)
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
              ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
        DESTINATION ${MORVANE_DOC_DIR} COMPONENT doc)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
set(CPACK_PACKAGE_CONTACT "The Morvane developers <developers@morvane.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rename a batch of files to a list of new titles")
# Broken into lines that fit a terminal, as Debian asks; CPack indents them.
set(CPACK_PACKAGE_DESCRIPTION
    "Morvane renames many files in one step. The files go into the left panel
of its window, dragged from a file manager, opened with it from one, or named
on the command line; the new titles go into the right panel, typed, pasted or
loaded from a text file, one per line. One click renames each file to the
title on the same line, in its own folder and keeping its extension.

Before anything is renamed the whole batch is checked: as many titles as
files, no character a file name cannot hold, no extension in a title, no two
files ending with one name. No existing file is ever replaced, and the last
batch can be undone.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_MORVANE_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/Strip.cmake)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # morvane_<version>-<release>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://morvane.example.org/)
# Depends comes from the libraries the binary links, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
