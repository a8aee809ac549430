#include "base/nvram.h"

namespace orvo {

EFI_STATUS ReadVariable(const char16_t* name, const EFI_GUID& guid, Bytes& data, uint32_t* attributes) {
  size_t size = 0;
  EFI_STATUS status = gRT->GetVariable(name, &guid, attributes, &size, nullptr);
  if (status == EFI_BUFFER_TOO_SMALL) {
    data.resize(size);
    status = gRT->GetVariable(name, &guid, attributes, &size, data.data());
  }
  data.resize(EFI_ERROR(status) ? 0 : size);
  return status;
}

std::optional<Bytes> ReadVariable(const char16_t* name, const EFI_GUID& guid, uint32_t* attributes) {
  Bytes data;
  if (EFI_ERROR(ReadVariable(name, guid, data, attributes))) return std::nullopt;
  return data;
}

std::vector<VariableName> ListVariables() {
  std::vector<VariableName> variables;
  std::vector<char16_t> name(1);
  EFI_GUID guid{};
  for (;;) {
    size_t size = name.size() * sizeof(char16_t);
    const EFI_STATUS status = gRT->GetNextVariableName(&size, name.data(), &guid);
    if (status == EFI_BUFFER_TOO_SMALL) {
      name.resize(size / sizeof(char16_t) + 1);
      continue;
    }
    if (EFI_ERROR(status)) return variables;
    variables.push_back({String(FieldText(name.data(), name.size())), guid});
  }
}

}  // namespace orvo
