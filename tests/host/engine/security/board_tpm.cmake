# The reference board's report of its TPM also runs on the host, next to the engine's copy of that state.
target_sources(engine_tests PRIVATE ${PROJECT_SOURCE_DIR}/board/security_state/tpm_report.cpp)
