find_package(GTest REQUIRED)
include(GoogleTest)

# One test program per source folder; every test gets a time-out (PELLORAN_SUITE_TIMEOUT seconds
# where a folder sets it, else 120), four times as long under the sanitizers, which run the same
# code several times slower.
function(pelloran_test_suite name dir)
  if(NOT PELLORAN_TESTS)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} pelloran_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE PELLORAN_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests")
  pelloran_warnings(${name})
  # Listed when ctest runs, so a recording added to tests/ is a test without a rebuild.
  set(timeout 120)
  if(PELLORAN_SUITE_TIMEOUT)
    set(timeout ${PELLORAN_SUITE_TIMEOUT})
  endif()
  if(PELLORAN_SANITIZE)
    math(EXPR timeout "${timeout} * 4")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout})
endfunction()
