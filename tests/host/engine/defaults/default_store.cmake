# A default store made by the real generator: the reader's test input, and the seed of its fuzz target.
set(folder ${PROJECT_BINARY_DIR}/default_store)
set(store ${PROJECT_BINARY_DIR}/fuzz_seeds/default_store/generated)
set(setup Setup:EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9)
foreach(value first second third other)
  file(CONFIGURE OUTPUT ${folder}/${value} CONTENT ${value})
endforeach()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz_seeds/default_store)
orvo_tool(default_store OUTPUT ${store} ARGS ${store} Other:8BE4DF61-93CA-11D2-AA0D-00E098032B8C:${folder}/other
  ${setup}:${folder}/first ${setup}:${folder}/second ${setup}:${folder}/third)
add_custom_target(default_store_seed DEPENDS ${store})
add_dependencies(engine_tests default_store_seed)
add_dependencies(default_store_fuzz default_store_seed)
