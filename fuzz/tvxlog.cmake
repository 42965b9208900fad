# The assembler's status read from arbitrary log bytes.
veldrin_fuzzer(tvxlog ${CMAKE_CURRENT_LIST_DIR}/tvxlog.cpp generator)
