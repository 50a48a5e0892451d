# Test executables. Below tests/<area>/ every *_test.cpp joins the unit executable
# test_<area> (label unit) and every *_gltest.cpp the executable gltest_<area> (label gl,
# needs an X display with GL); those that read what the build makes go to the *_packed ones
# (see dravolin_split_packed). tests/e2e/ starts the real program (label e2e).
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB DRAVOLIN_TEST_SUPPORT CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
add_library(dravolin_test_support STATIC ${DRAVOLIN_TEST_SUPPORT})
target_link_libraries(dravolin_test_support PUBLIC dravolin_formats GTest::gtest GTest::gmock)
target_include_directories(dravolin_test_support PUBLIC ${PROJECT_SOURCE_DIR})

# A test that reads what the build makes (data.bin, dvpack, dvsheets, the game itself) names the build
# folder, DRAVOLIN_BINARY_DIR; only such sources get it, in executables that wait for
# data.bin to be packed. The others build and run without waiting for the packer.
function(dravolin_test_exe name label packed)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE dravolin_test_support dvpack_kinds GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE DRAVOLIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(packed)
    add_dependencies(${name} data dvpack dravolin dvsheets)
    target_compile_definitions(${name} PRIVATE DRAVOLIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  endif()
  # Sounds play on OpenAL's null device: without it the library reports success while
  # nothing plays, or finds no device at all.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "ALSOFT_DRIVERS=null")
endfunction()

# Splits `sources` into those that name DRAVOLIN_BINARY_DIR or use the packed-archive or the
# packed-game fixture (packed) and the rest (plain).
# Editing a test source configures again, so a source that starts naming it moves over.
function(dravolin_split_packed sources plain_out packed_out)
  set(plain "")
  set(packed "")
  foreach(src ${sources})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
    file(STRINGS ${src} hits REGEX "DRAVOLIN_BINARY_DIR|packed_archive_test.h|packed_game_fixture.h")
    if(hits)
      list(APPEND packed ${src})
    else()
      list(APPEND plain ${src})
    endif()
  endforeach()
  set(${plain_out} ${plain} PARENT_SCOPE)
  set(${packed_out} ${packed} PARENT_SCOPE)
endfunction()

# test_<area> / gltest_<area>, and test_<area>_packed / gltest_<area>_packed for the sources
# that read what the build makes.
function(dravolin_area_tests prefix area label sources)
  dravolin_split_packed("${sources}" plain packed)
  if(plain)
    dravolin_test_exe(${prefix}_${area} ${label} OFF ${plain})
  endif()
  if(packed)
    dravolin_test_exe(${prefix}_${area}_packed ${label} ON ${packed})
  endif()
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
      dravolin_test_exe(e2etest e2e ON ${e2e_sources})
      # The install test runs `cmake --install` of this build, icons included.
      add_dependencies(e2etest icons)
      target_compile_definitions(e2etest PRIVATE DRAVOLIN_CMAKE_COMMAND="${CMAKE_COMMAND}")
    endif()
    continue()
  endif()
  file(GLOB_RECURSE unit_sources CONFIGURE_DEPENDS ${area_dir}/*_test.cpp)
  file(GLOB_RECURSE gl_sources CONFIGURE_DEPENDS ${area_dir}/*_gltest.cpp)
  if(unit_sources)
    dravolin_area_tests(test ${area} unit "${unit_sources}")
  endif()
  if(gl_sources)
    dravolin_area_tests(gltest ${area} gl "${gl_sources}")
  endif()
endforeach()
