# Test executables. Below tests/<area>/ every *_test.cpp joins the unit executable
# test_<area> (label unit) and every *_gltest.cpp the executable gltest_<area> (label gl,
# needs an X display with GL). tests/e2e/ starts the real program (label e2e).
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB DRAVOLIN_TEST_SUPPORT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
add_library(dravolin_test_support STATIC ${DRAVOLIN_TEST_SUPPORT})
target_link_libraries(dravolin_test_support PUBLIC dravolin_formats GTest::gtest GTest::gmock)
target_include_directories(dravolin_test_support PUBLIC ${PROJECT_SOURCE_DIR})

function(dravolin_test_exe name label)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE dravolin_test_support dvpack_kinds GTest::gtest_main)
  add_dependencies(${name} data dvpack dravolin)
  target_compile_definitions(${name} PRIVATE
    DRAVOLIN_BINARY_DIR="${CMAKE_BINARY_DIR}"
    DRAVOLIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${label})
endfunction()

file(GLOB DRAVOLIN_TEST_AREAS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
foreach(area_dir ${DRAVOLIN_TEST_AREAS})
  if(NOT IS_DIRECTORY ${area_dir})
    continue()
  endif()
  get_filename_component(area ${area_dir} NAME)
  if(area STREQUAL "support")
    continue()
  endif()
  if(area STREQUAL "e2e")
    file(GLOB_RECURSE e2e_sources CONFIGURE_DEPENDS ${area_dir}/*.cpp)
    if(e2e_sources)
      dravolin_test_exe(e2etest e2e ${e2e_sources})
    endif()
    continue()
  endif()
  file(GLOB_RECURSE unit_sources CONFIGURE_DEPENDS ${area_dir}/*_test.cpp)
  file(GLOB_RECURSE gl_sources CONFIGURE_DEPENDS ${area_dir}/*_gltest.cpp)
  if(unit_sources)
    dravolin_test_exe(test_${area} unit ${unit_sources})
  endif()
  if(gl_sources)
    dravolin_test_exe(gltest_${area} gl ${gl_sources})
  endif()
endforeach()
