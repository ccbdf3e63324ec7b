# The library, its headers, a CMake package and a pkg-config file. A host needs nothing else.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${PROJECT_NAME})

install(TARGETS TelkCallControlSdk EXPORT TelkCallControlSdkTargets)
install(DIRECTORY sdk/include/telk TYPE INCLUDE PATTERN "*.in" EXCLUDE)
install(FILES ${PROJECT_BINARY_DIR}/include/telk/Version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/telk)

install(EXPORT TelkCallControlSdkTargets NAMESPACE Telk:: DESTINATION ${package_dir} FILE ${PROJECT_NAME}Config.cmake)
write_basic_package_version_file(${PROJECT_NAME}ConfigVersion.cmake VERSION ${TELK_RELEASE}
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/${PROJECT_NAME}ConfigVersion.cmake DESTINATION ${package_dir})

# Relative to the file itself, so that it holds for any prefix given at install time.
set(pkgconfig_dir ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pkgconfig_to_include ${pkgconfig_dir} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/TelkCallControlSdk.pc.in TelkCallControlSdk.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/TelkCallControlSdk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
