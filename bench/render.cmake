# The map of the largest design at 1920x1080: full redraws at two zooms, one
# frame of a drag and of a key move, beside a blit of a finished image.
add_executable(bench_render "${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp")
target_link_libraries(bench_render PRIVATE mapview)
