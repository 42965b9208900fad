# The BGL analysis over a large generated file, beside a plain pass over its bytes.
add_executable(bench_analyser "${CMAKE_CURRENT_LIST_DIR}/analyser_bench.cpp")
target_link_libraries(bench_analyser PRIVATE analyser)
