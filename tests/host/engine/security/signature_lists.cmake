# Real signature lists, for the tests and as seeds for the fuzzer.
set(lists ${PROJECT_BINARY_DIR}/fuzz_seeds/signature_lists)
add_custom_command(OUTPUT ${lists}/certificate.esl ${lists}/hash.esl
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lists}
  COMMAND cert-to-efi-sig-list /usr/share/ovmf/PkKek-1-snakeoil.pem ${lists}/certificate.esl
  COMMAND hash-to-efi-sig-list /usr/lib/systemd/boot/efi/systemd-bootx64.efi ${lists}/hash.esl)
add_custom_target(signature_lists DEPENDS ${lists}/certificate.esl ${lists}/hash.esl)
add_dependencies(engine_tests signature_lists)
add_dependencies(signature_lists_fuzz signature_lists)
