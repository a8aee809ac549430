# InstallBoardForms() of board/forms/board_forms.h also works on the in-memory firmware.
target_sources(orvo_test_support PRIVATE ${PROJECT_SOURCE_DIR}/board/forms/board_forms.cpp
  ${PROJECT_SOURCE_DIR}/board/forms/profiles.cpp ${PROJECT_SOURCE_DIR}/board/forms/package_texts.cpp)
add_dependencies(orvo_test_support board_forms test_forms)
