# What `cmake --install` gives a host: the versioned shared library, the public headers, a CMake package
# (find_package(stratolattice), target quellmar::stratolattice) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The public headers need C++20 in the host too.
target_compile_features(stratolattice PUBLIC cxx_std_20)

install(TARGETS stratolattice EXPORT stratolattice-targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/stratolattice DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")

set(strato_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/stratolattice)
install(EXPORT stratolattice-targets NAMESPACE quellmar:: DESTINATION ${strato_cmake_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/stratolattice-config.cmake.in
  ${PROJECT_BINARY_DIR}/stratolattice-config.cmake INSTALL_DESTINATION ${strato_cmake_dir})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/stratolattice-config-version.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/stratolattice-config.cmake
              ${PROJECT_BINARY_DIR}/stratolattice-config-version.cmake
        DESTINATION ${strato_cmake_dir})

# The pkg-config file finds the prefix from its own place, so the installed tree can be moved.
file(RELATIVE_PATH strato_pc_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" strato_pc_prefix "${strato_pc_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/stratolattice.pc.in ${PROJECT_BINARY_DIR}/stratolattice.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/stratolattice.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
