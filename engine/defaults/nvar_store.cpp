// Validates NVAR records, walks their heads and follows their update chains.
#include "engine/defaults/nvar_store.h"

#include <algorithm>
#include <numeric>

namespace orvo {
namespace {

#pragma pack(push, 1)
struct NvarHeader {
  uint32_t signature;
  uint16_t size;       // With the header.
  uint32_t next : 24;  // From this record to the one with newer data.
  uint32_t flags : 8;
};
#pragma pack(pop)
static_assert(sizeof(NvarHeader) == 10);

constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNext = 0xFFFFFF;

constexpr uint8_t kAsciiName = 0x02;
constexpr uint8_t kInlineGuid = 0x04;
constexpr uint8_t kDataOnly = 0x08;
constexpr uint8_t kExtendedHeader = 0x10;
constexpr uint8_t kLive = 0x80;
constexpr uint8_t kErasedFlags = 0xFF;

// The extended header ends the record. It begins with its flags and ends with its 16-bit size.
constexpr uint8_t kHasChecksum = 0x01;
constexpr size_t kSmallestExtendedHeader = sizeof(uint8_t) + sizeof(uint16_t);

struct NvarRecord {
  size_t offset;
  NvarHeader header;
  ByteSpan body;  // Between the two headers: the GUID and the name, unless it has only data, then the data.

  bool Has(uint8_t flag) const { return header.flags & flag; }
  bool IsHead() const { return Has(kLive) && !Has(kDataOnly); }
};

// The header, when its size is plausible enough to step over the record.
std::optional<NvarHeader> ReadHeader(ByteSpan image, size_t offset) {
  const auto header = LoadAt<NvarHeader>(image, offset);
  if (!header || header->size == kErasedSize || header->size <= sizeof(NvarHeader)) return std::nullopt;
  return Fits(offset, header->size, image.size()) ? header : std::nullopt;
}

// It covers everything but the signature and `next`, which changes when the variable is updated.
bool ChecksumHolds(const NvarHeader& header, ByteSpan contents) {
  const unsigned headerSum = header.flags + (header.size & 0xFF) + (header.size >> 8);
  return static_cast<uint8_t>(std::accumulate(contents.begin(), contents.end(), headerSum)) == 0;
}

std::optional<ByteSpan> WithoutExtendedHeader(const NvarHeader& header, ByteSpan contents) {
  if (!(header.flags & kExtendedHeader)) return contents;
  if (contents.size() < kSmallestExtendedHeader) return std::nullopt;
  const size_t size = LoadUnsigned(contents.last(sizeof(uint16_t)));
  if (size < kSmallestExtendedHeader || size > contents.size()) return std::nullopt;

  const bool checked = (header.flags & kLive) && (contents.last(size).front() & kHasChecksum);
  if (checked && !ChecksumHolds(header, contents)) return std::nullopt;
  return contents.first(contents.size() - size);
}

std::optional<NvarRecord> ReadValidRecord(ByteSpan image, size_t offset) {
  const auto header = ReadHeader(image, offset);
  if (!header || header->signature != kSignature || header->flags == kErasedFlags) return std::nullopt;
  if (header->next != kNoNext && (header->next < header->size || !Fits(offset, header->next, image.size()))) {
    return std::nullopt;
  }
  const auto body = WithoutExtendedHeader(*header, image.subspan(offset, header->size).subspan(sizeof(NvarHeader)));
  if (!body) return std::nullopt;
  return NvarRecord{offset, *header, *body};
}

struct NvarVariable {
  EFI_GUID guid;
  String name;
  ByteSpan data;
};

std::optional<EFI_GUID> GuidFromTable(ByteSpan image, size_t index) {
  const size_t distance = (index + 1) * sizeof(EFI_GUID);
  return distance <= image.size() ? LoadAt<EFI_GUID>(image.last(distance)) : std::nullopt;
}

std::optional<NvarVariable> ReadNamedRecord(ByteSpan image, const NvarRecord& record) {
  ByteReader reader(record.body);
  const auto guid = record.Has(kInlineGuid) ? reader.Read<EFI_GUID>() : GuidFromTable(image, reader.U8());
  String name = record.Has(kAsciiName) ? ToUtf16(reader.TerminatedAscii()) : reader.TerminatedString();
  if (!guid || !reader.Ok()) return std::nullopt;
  return NvarVariable{*guid, std::move(name), reader.Rest()};
}

// Every step moves forward by at least a record, so the chain ends.
std::optional<ByteSpan> GetNvarRecordData(ByteSpan image, NvarRecord record) {
  while (record.header.next != kNoNext) {
    const auto update = ReadValidRecord(image, record.offset + record.header.next);
    if (!update) break;
    record = *update;
  }
  if (record.Has(kDataOnly)) return record.body;
  const auto variable = ReadNamedRecord(image, record);
  return variable ? std::optional(variable->data) : std::nullopt;
}

}  // namespace

NvarVariables::NvarVariables(ByteSpan image) : image_(image) {
  // A damaged record is stepped over, but an image that begins with one is no store at all.
  if (!ReadValidRecord(image, 0)) return;

  size_t offset = 0;
  while (const auto header = ReadHeader(image, offset)) {
    const auto record = ReadValidRecord(image, offset);
    if (record && record->IsHead()) {
      if (auto variable = ReadNamedRecord(image, *record)) {
        heads_.push_back({variable->guid, std::move(variable->name), offset});
      }
    }
    offset += header->size;
  }
}

std::optional<ByteSpan> NvarVariables::Find(StringView name, const EFI_GUID& guid) const {
  const auto head = std::find_if(heads_.begin(), heads_.end(),
                                 [&](const Head& each) { return each.guid == guid && each.name == name; });
  if (head == heads_.end()) return std::nullopt;
  return GetNvarRecordData(image_, *ReadValidRecord(image_, head->offset));
}

std::optional<ByteSpan> GetNvarVariable(ByteSpan image, StringView name, const EFI_GUID& guid) {
  return NvarVariables(image).Find(name, guid);
}

}  // namespace orvo
