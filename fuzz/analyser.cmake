# The analysis of a BGL file and its map file, fed from memory.
veldrin_fuzzer(analyser "${CMAKE_CURRENT_LIST_DIR}/analyser_fuzz.cpp" analyser)
