#include "base/load_option.h"

#include "base/format.h"
#include "base/nvram.h"

namespace orvo {

std::optional<LoadOption> LoadOption::Parse(ByteSpan variable) {
  ByteReader reader(variable);
  LoadOption option;
  option.attributes = reader.U32();
  const uint16_t pathListSize = reader.U16();
  option.description = reader.TerminatedString();
  const ByteSpan pathList = reader.Take(pathListSize);
  std::optional<DevicePath> path = DevicePath::Parse(pathList);
  if (!reader.Ok() || !path) return std::nullopt;

  option.devicePath = std::move(*path);
  option.secondPath = DevicePath::Parse(pathList.subspan(option.devicePath.View().size()));
  option.optionalData = ToBytes(reader.Rest());
  return option;
}

Bytes LoadOption::Serialize() const {
  const ByteSpan second = secondPath ? secondPath->View() : ByteSpan();
  ByteWriter writer;
  writer.U32(attributes).U16(static_cast<uint16_t>(devicePath.View().size() + second.size()));
  return writer.TerminatedString(description).Append(devicePath.View()).Append(second).Append(optionalData).Finish();
}

OptionOrder ReadOrder(const char16_t* name) {
  return LoadArray<uint16_t>(ReadVariable(name, EFI_GLOBAL_VARIABLE).value_or(Bytes()));
}

EFI_STATUS WriteOrder(const char16_t* name, const OptionOrder& order) {
  const EFI_STATUS status = WriteVariable(name, EFI_GLOBAL_VARIABLE, kStored, ElementBytes(order));
  return order.empty() && status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

String BootOptionVariableName(uint16_t number) { return Format(u"Boot%04X", number); }

}  // namespace orvo
