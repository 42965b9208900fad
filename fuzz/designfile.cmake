# The design-file reader and writer on arbitrary bytes.
veldrin_fuzzer(designfile ${CMAKE_CURRENT_LIST_DIR}/designfile.cpp designfile)
