target_sources(orvo_test_support PRIVATE ${PROJECT_SOURCE_DIR}/board/images/image_provider.cpp)
