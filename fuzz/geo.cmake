veldrin_fuzzer(geo ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_geo.cpp model)
