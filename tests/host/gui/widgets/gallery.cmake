# The gallery of the board's test application also runs on the host.
set(gallery ${PROJECT_SOURCE_DIR}/tests/firmware/images/gallery)
target_sources(gui_tests PRIVATE ${gallery}/gallery.cpp ${gallery}/stage.cpp)
