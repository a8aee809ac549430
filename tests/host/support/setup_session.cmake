# The board's simulated chips, without their driver's entry.
file(GLOB chip_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/board/chips/*.cpp)
list(REMOVE_ITEM chip_sources ${PROJECT_SOURCE_DIR}/board/chips/chips.cpp)
target_sources(orvo_test_support PRIVATE ${chip_sources})
