# A full redraw of the largest design (every table full) at 1920x1080, beside one
# QPainter::drawLines call with as many line segments.
add_executable(bench_render "${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp")
target_link_libraries(bench_render PRIVATE mapview)
