# veldrin_library(<name> [DEPS <targets>...])
# A static library made of every .cpp/.h file in the calling folder.
function(veldrin_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# veldrin_test(<folder> [GUI] LIBS <targets>...)
# One test program made of every .cpp file in tests/<folder>, run by CTest.
# GUI tests get the label "gui" so the sanitizer run can leave them out.
function(veldrin_test folder)
  cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp"
                                      "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
  set(exe test_${folder})
  add_executable(${exe} ${sources})
  if(ARG_GUI)
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} testmain_gui)
  else()
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} testmain_core)
  endif()
  target_compile_definitions(${exe} PRIVATE
      VELDRIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      VELDRIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  add_test(NAME ${folder} COMMAND ${exe})
  set(env "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-${folder};LC_ALL=C.UTF-8")
  set_tests_properties(${folder} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  if(ARG_GUI)
    set_tests_properties(${folder} PROPERTIES LABELS gui)
  else()
    set_tests_properties(${folder} PROPERTIES LABELS nogui)
  endif()
endfunction()
