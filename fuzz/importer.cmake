# The source import of one text, fed from memory.
veldrin_fuzzer(importer "${CMAKE_CURRENT_LIST_DIR}/importer_fuzz.cpp" importer)
