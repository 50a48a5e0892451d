# One Google Benchmark program per bench/*.cpp.
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(STATUS "Google Benchmark not found: benchmarks are not built")
  return()
endif()
file(GLOB DRAVOLIN_BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
foreach(src ${DRAVOLIN_BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(bench_${name} ${src})
  target_link_libraries(bench_${name} PRIVATE dravolin_formats benchmark::benchmark)
  # Benches that read the game's own data find data.bin beside them.
  target_compile_definitions(bench_${name} PRIVATE DRAVOLIN_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(bench_${name} data)
endforeach()

# The swap watcher that startup_bench loads into the game to time its first frames.
add_library(dravolin_frame_watch MODULE ${PROJECT_SOURCE_DIR}/bench/support/frame_watch.cpp)
target_link_libraries(dravolin_frame_watch PRIVATE OpenGL::GL ${CMAKE_DL_LIBS})
target_compile_definitions(bench_startup_bench PRIVATE DRAVOLIN_FRAME_WATCH_LIBRARY="$<TARGET_FILE:dravolin_frame_watch>")
add_dependencies(bench_startup_bench dravolin_frame_watch dravolin)
