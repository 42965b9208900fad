# The main window opening the largest design (time to the first painted map,
# beside "veldrin --check" of the same file), and the memory the undo stack
# holds after many edits of it.
add_executable(bench_window "${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp")
target_link_libraries(bench_window PRIVATE mapview_ui designfile)
