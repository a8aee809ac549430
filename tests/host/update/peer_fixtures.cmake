# Archives and replies made by real zip tools and servers (make_peer_fixtures.py), beside the tests that read them.
file(GLOB peer_fixtures CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/peers/*)
foreach(fixture ${peer_fixtures})
  get_filename_component(name ${fixture} NAME)
  configure_file(${fixture} ${PROJECT_BINARY_DIR}/fixtures/peers/${name} COPYONLY)
endforeach()
