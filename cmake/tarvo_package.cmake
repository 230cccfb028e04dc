# The Debian package: every program in /usr/bin side by side (the launcher and BUS-TOOL
# start their siblings from their own folder), menu entries and icons, and the
# documents Debian asks of every package. `scripts/package` builds it with CPack.
include(GNUInstallDirs)

# Installing builds only what it installs (scripts/package builds those targets itself),
# not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TARVO_INSTALLED_PROGRAMS TARVO-STATION TV-300 TV-200S TV-200 TV-100 BUS-TOOL tarvo
                             kv-drive-sim tarvo-params)
install(TARGETS ${TARVO_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
add_custom_target(tarvo_installed_programs DEPENDS ${TARVO_INSTALLED_PROGRAMS})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/desktop/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications FILES_MATCHING PATTERN "*.desktop")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        FILES_MATCHING PATTERN "*.svg")

# Debian's changelog and copyright, the changelog compressed without a time stamp so the
# package is the same on every build.
set(TARVO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tarvo)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
# Compresses `file` into `file`.gz now, at configure time, without a time stamp.
function(tarvo_compress file)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nc ${file} OUTPUT_FILE ${file}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()
tarvo_compress(${CMAKE_BINARY_DIR}/packaging/changelog)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz
              ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${TARVO_DOC_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Manual pages. tarvo's is read off its own --help by help2man, so it cannot drift from
# the program; the others are written out in packaging/man/ (one page serves every
# loader). All are compressed without a time stamp.
set(TARVO_MAN_DIR ${CMAKE_BINARY_DIR}/packaging/man)
function(tarvo_written_man_page template program)
  set(MAN_PROGRAM ${program})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${template}
                 ${TARVO_MAN_DIR}/${program}.1 @ONLY)
  tarvo_compress(${TARVO_MAN_DIR}/${program}.1)
  install(FILES ${TARVO_MAN_DIR}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
foreach(program TARVO-STATION BUS-TOOL kv-drive-sim tarvo-params)
  tarvo_written_man_page(${program}.1.in ${program})
endforeach()
foreach(model 300 200S 200 100)
  set(MAN_MODEL KV-${model})
  tarvo_written_man_page(loader.1.in TV-${model})
endforeach()

find_program(HELP2MAN_PROGRAM help2man REQUIRED)
add_custom_command(
  OUTPUT ${TARVO_MAN_DIR}/tarvo.1.gz
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1797163200 ${HELP2MAN_PROGRAM} --no-info
          --version-string=${PROJECT_VERSION}
          "--name=set up and test KV servo drives from the command line"
          --output=${TARVO_MAN_DIR}/tarvo.1 $<TARGET_FILE:tarvo>
  COMMAND ${GZIP_PROGRAM} -9nf ${TARVO_MAN_DIR}/tarvo.1
  DEPENDS tarvo
  COMMENT "Writing tarvo's manual page from its --help")
add_custom_target(tarvo_man_page DEPENDS ${TARVO_MAN_DIR}/tarvo.1.gz)
add_dependencies(tarvo_installed_programs tarvo_man_page)
install(FILES ${TARVO_MAN_DIR}/tarvo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TARVO developers")
set(CPACK_PACKAGE_CONTACT "TARVO developers <tarvo-dev@example.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tarvo_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link, as Debian's packages of them (Qt 6, QCoro,
# QCustomPlot, libxlsxwriter, ...), read off the programs by dpkg-shlibdeps; then what
# they need at run time without linking it: the Korean font and Qt's display plugins.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, qt6-qpa-plugins")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set up and test servo drives of the KV family over a serial line")
# The extended description; CPack puts the summary above it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TARVO-STATION starts the drive loaders (TV-300, TV-200S, TV-200, TV-100):
connect to one drive, watch its status, lamps and alarms, read and write its
parameters with range checks, jog and test it, plot live signals, tune gains,
and upload, download and report whole parameter sets. BUS-TOOL sends
hand-typed Modbus frames; tarvo does the loaders' work from the command line;
kv-drive-sim is a simulated drive on a pseudo-terminal for training and tests.

Serial ports: only members of the group that owns a serial device (dialout on
Debian) may open it. When a port cannot be opened for that reason the programs
say so, with the command that fixes it: sudo usermod -aG dialout USER, then
log out and log in again.")

include(CPack)
