# The design check on designs read from arbitrary bytes.
veldrin_fuzzer(designcheck ${CMAKE_CURRENT_LIST_DIR}/designcheck.cpp editors)
