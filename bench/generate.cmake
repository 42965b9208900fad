# Source generation of the largest design, beside writing as many bytes and
# beside checking the design.
add_executable(bench_generate "${CMAKE_CURRENT_LIST_DIR}/generate_bench.cpp")
target_link_libraries(bench_generate PRIVATE generator editors)
