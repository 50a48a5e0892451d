# One libFuzzer program per fuzz/*.cpp, each exporting LLVMFuzzerTestOneInput, and the seed
# corpora cut from the packed data.bin: seeds/<name>/ for the program fuzz_<name>_fuzz (see
# fuzz/seeds/fuzz_seeds.cpp). Dictionaries are in fuzz/dict/.
file(GLOB DRAVOLIN_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
foreach(src ${DRAVOLIN_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src})
  target_link_libraries(fuzz_${name} PRIVATE dravolin_formats)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()

add_executable(fuzz_seeds ${PROJECT_SOURCE_DIR}/fuzz/seeds/fuzz_seeds.cpp)
target_link_libraries(fuzz_seeds PRIVATE dravolin_formats)
set(DRAVOLIN_SEEDS ${CMAKE_BINARY_DIR}/seeds)
add_custom_command(
  OUTPUT ${DRAVOLIN_SEEDS}/.made
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DRAVOLIN_SEEDS}
  COMMAND fuzz_seeds ${CMAKE_BINARY_DIR}/data.bin ${DRAVOLIN_SEEDS}
  COMMAND ${CMAKE_COMMAND} -E touch ${DRAVOLIN_SEEDS}/.made
  DEPENDS fuzz_seeds ${CMAKE_BINARY_DIR}/data.bin
  COMMENT "Cutting seed corpora from data.bin")
add_custom_target(fuzz_seed_corpora ALL DEPENDS ${DRAVOLIN_SEEDS}/.made)
