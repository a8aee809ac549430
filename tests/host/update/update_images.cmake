set(fixtures ${ORVO_GENERATED}/update)
file(GLOB flash_tool_sources ${PROJECT_SOURCE_DIR}/tools/firmware/*.py)
add_custom_command(OUTPUT ${fixtures}/signed.cap
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_fixtures.py ${flash_tool_sources}
  COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}/tools ${ORVO_PYTHON} -B
    ${CMAKE_CURRENT_LIST_DIR}/make_fixtures.py ${fixtures} ${PROJECT_BINARY_DIR}/fuzz_seeds/update_image)
add_custom_target(update_images DEPENDS ${fixtures}/signed.cap)
add_dependencies(update_tests update_images)
add_dependencies(update_image_fuzz update_images)
