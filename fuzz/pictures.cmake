# The background map's picture reader and the texture look-up on arbitrary files.
veldrin_fuzzer(pictures ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp mapview editors)
