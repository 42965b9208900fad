# The preference values of an arbitrary INI file.
veldrin_fuzzer(preferences ${CMAKE_CURRENT_LIST_DIR}/preferences.cpp settings)
