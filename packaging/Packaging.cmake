# The Debian package (./talvoro package): both programs, the SQL they are built from, the
# default pictures, a desktop entry and an icon.
include(GNUInstallDirs)

install(TARGETS talvoro talvoro-admin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The migrations and seed stay built into the programs; these copies are for an administrator
# who applies or reads them by hand.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/db/migrations ${CMAKE_SOURCE_DIR}/db/seed
        DESTINATION ${CMAKE_INSTALL_DATADIR}/talvoro)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/records/DefaultImages
        DESTINATION ${CMAKE_INSTALL_DATADIR}/talvoro)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/talvoro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/talvoro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvoro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Talvoro maintainers <talvoro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HR and payroll of a city's job order workers")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Worker records, deployment orders, contracts of service, schedules, daily time records, "
    "payroll, bank payroll files and the tax register of a city HR office's job order workers. "
    "The data lives in a PostgreSQL database on the office server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps debugging symbols; the package does not need them.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The library scan finds what the programs link; the Qt plugins they load at run time (the
# platform plugin, the PostgreSQL driver and the SVG plugins that draw the icons), the document
# font and pg_dump/pg_restore of talvoro-admin backup it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libsodium, libxlsxwriter, libpq and the Qt libraries come from the scan.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-psql, libqt6svg6, fonts-liberation2, postgresql-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
