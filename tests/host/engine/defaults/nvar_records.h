// Builds NVAR records by hand, independently of the generator.
#pragma once

#include "base/bytes.h"
#include "uefi/types.h"

namespace orvo::test {

inline constexpr uint8_t kNvarInlineHead = 0x84;  // Live, with its GUID inline and a UTF-16 name.
inline constexpr uint8_t kNvarUpdate = 0x88;

// With `updated`, the record's newer data follows it directly.
inline Bytes NvarRecord(uint8_t flags, ByteSpan body, bool updated = false) {
  const uint32_t size = 10 + body.size();
  const uint32_t next = updated ? size : 0xFFFFFF;
  return ByteWriter().Append(ElementBytes(AsciiView("NVAR"))).U16(size).U32(next | flags << 24).Append(body).Finish();
}

inline Bytes NvarHead(StringView name, const EFI_GUID& guid, const Bytes& data, bool updated = false) {
  return NvarRecord(kNvarInlineHead, ByteWriter().Write(guid).TerminatedString(name).Append(data).View(), updated);
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  ByteWriter joined;
  for (const Bytes& part : parts) joined.Append(part);
  return joined.Finish();
}

}  // namespace orvo::test
