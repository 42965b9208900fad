# Loading and saving the largest design against a plain read of its bytes.
add_executable(bench_design ${CMAKE_CURRENT_LIST_DIR}/design_bench.cpp)
target_link_libraries(bench_design PRIVATE designfile)
