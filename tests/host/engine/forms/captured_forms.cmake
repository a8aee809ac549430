# The forms captured from the reference board, next to the tests that load them.
file(GLOB captured_forms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/forms/captured/*.hii)
foreach(list ${captured_forms})
  get_filename_component(name ${list} NAME)
  configure_file(${list} ${PROJECT_BINARY_DIR}/captured_forms/${name} COPYONLY)
endforeach()
