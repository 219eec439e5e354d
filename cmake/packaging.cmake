# The Debian package: `cmake --build build --target package` (or `make package`) writes
# build/oxr-pump_<version>_<arch>.deb. Depends come from the libraries the programs link
# (dpkg-shlibdeps) plus the Qt platform plugins, which are loaded at run time.
# `make package-check` (tools/package-check) runs lintian on it and starts the program from it.

# Manual pages and the changelog go in gzip-compressed (-9n: no name, no time stamp, as Debian
# wants them); `cmake --install` puts the same files in place.
find_program(OXR_GZIP gzip REQUIRED)
set(OXR_DOC_BUILD_DIR ${PROJECT_BINARY_DIR}/doc)
set(OXR_GZIPPED "")
foreach(pair "assets/man/oxr-pump.1|oxr-pump.1" "assets/man/oxr-pumpsim.1|oxr-pumpsim.1"
        "cmake/debian/changelog|changelog")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 source)
  list(GET pair 1 name)
  add_custom_command(
    OUTPUT ${OXR_DOC_BUILD_DIR}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${OXR_DOC_BUILD_DIR}/${name}
    COMMAND ${OXR_GZIP} -9nf ${OXR_DOC_BUILD_DIR}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND OXR_GZIPPED ${OXR_DOC_BUILD_DIR}/${name}.gz)
endforeach()
add_custom_target(oxr_docs ALL DEPENDS ${OXR_GZIPPED})
install(FILES ${OXR_DOC_BUILD_DIR}/oxr-pump.1.gz ${OXR_DOC_BUILD_DIR}/oxr-pumpsim.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${OXR_DOC_BUILD_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/cmake/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/oxr-pump)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME oxr-pump)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oxr-pump)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "OXR")
set(CPACK_PACKAGE_CONTACT "OXR Pump Control maintainers <info@oxr-pumps.example.com>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.oxr-pumps.example.com")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Runs the heated pump's two-zone temperature controller")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plans measuring cycles of a heated laboratory pump, runs them on its two-zone\n\
temperature controller over RS-232, charts the temperatures live and writes\n\
comma-separated data files. Includes oxr-pumpsim, a simulated controller on a\n\
pseudo-terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
