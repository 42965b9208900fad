# The macro (API) file reader on arbitrary bytes.
veldrin_fuzzer(macrofile ${CMAKE_CURRENT_LIST_DIR}/macrofile.cpp designfile)
