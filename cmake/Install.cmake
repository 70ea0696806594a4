# cmake --install puts the libraries, their headers and a CMake package under the prefix, so that a
# program can use find_package(QueryBar) and link QueryBar::query_control and QueryBar::grids.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(querybar_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/QueryBar)

install(TARGETS runtime ado controls grids shell spreadsheet query_control
  EXPORT QueryBarTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/QueryBar)
install(EXPORT QueryBarTargets NAMESPACE QueryBar:: DESTINATION ${querybar_config_dir})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QueryBarConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/QueryBarConfig.cmake INSTALL_DESTINATION ${querybar_config_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/QueryBarConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/QueryBarConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/QueryBarConfigVersion.cmake
  DESTINATION ${querybar_config_dir})
