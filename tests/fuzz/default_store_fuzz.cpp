// Default stores are variables that the operating system can write.
#include <cstdlib>

#include "engine/defaults/nvar_store.h"
#include "uefi/board/setup_variable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto value = orvo::GetNvarVariable({data, size}, SetupSettings::kName, SetupSettings::kGuid);
  if (value && (value->data() < data || value->data() + value->size() > data + size)) std::abort();
  return 0;
}
