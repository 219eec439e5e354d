# GoogleTest built for the target from the sources Debian's googletest package installs; they
# name their libraries GTest::gtest, GTest::gtest_main and GTest::gmock, as find_package(GTest)
# does on the build host.
set(OXR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${OXR_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${OXR_GTEST_SOURCE_DIR} "
                      "(tools/install-deps windows installs them)")
endif()
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${OXR_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
