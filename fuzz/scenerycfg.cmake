# The Scenery.cfg look-up and edit on arbitrary file bytes.
veldrin_fuzzer(scenerycfg ${CMAKE_CURRENT_LIST_DIR}/scenerycfg.cpp generator designfile)
