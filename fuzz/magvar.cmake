# The magnetic variation grid on arbitrary bytes, in memory and as a file.
veldrin_fuzzer(magvar ${CMAKE_CURRENT_LIST_DIR}/magvar.cpp model)
