#include "update/net/zip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstddef>

#include "runtime/library_guard.h"
#include "update/net/transport.h"

namespace orvo::net {
namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kZip64EndSignature = 0x06064B50;
constexpr uint32_t kZip64LocatorSignature = 0x07064B50;

// A 16-bit or 32-bit field with all bits set has its value in the Zip64 records.
constexpr uint16_t kInZip64Short = 0xFFFF;
constexpr uint32_t kInZip64 = 0xFFFFFFFF;
constexpr uint16_t kZip64ExtraTag = 0x0001;

constexpr uint16_t kEncryptedFlag = 1 << 0;

// Names separate folders with a forward slash, and a folder's own entry ends with one (APPNOTE 4.4.17).
constexpr char kFolderSeparator = '/';

enum class Method : uint16_t { Stored = 0, Deflated = 8 };

// What the local header and the central directory both say of a member.
struct [[gnu::packed]] MemberFields {
  uint16_t versionNeeded;
  uint16_t flags;
  uint16_t method;
  uint16_t time;
  uint16_t date;
  uint32_t crc;
  uint32_t compressedSize;
  uint32_t size;
  uint16_t nameLength;
  uint16_t extraLength;
};
static_assert(sizeof(MemberFields) == 26 && offsetof(MemberFields, crc) == 10);

struct [[gnu::packed]] LocalHeader {
  uint32_t signature;
  MemberFields member;
};
static_assert(sizeof(LocalHeader) == 30);

struct [[gnu::packed]] CentralHeader {
  uint32_t signature;
  uint16_t versionMadeBy;
  MemberFields member;
  uint16_t commentLength;
  uint16_t diskStart;
  uint16_t internalAttributes;
  uint32_t externalAttributes;
  uint32_t localHeaderOffset;
};
static_assert(sizeof(CentralHeader) == 46 && offsetof(CentralHeader, member) == 6 &&
              offsetof(CentralHeader, localHeaderOffset) == 42);

struct [[gnu::packed]] EndOfCentralDirectory {
  uint32_t signature;
  uint16_t disk;
  uint16_t directoryDisk;
  uint16_t diskEntries;
  uint16_t entries;
  uint32_t directorySize;
  uint32_t directoryOffset;
  uint16_t commentLength;
};
static_assert(sizeof(EndOfCentralDirectory) == 22 && offsetof(EndOfCentralDirectory, directoryOffset) == 16);

struct [[gnu::packed]] Zip64Locator {
  uint32_t signature;
  uint32_t directoryDisk;
  uint64_t endOffset;
  uint32_t disks;
};
static_assert(sizeof(Zip64Locator) == 20 && offsetof(Zip64Locator, endOffset) == 8);

struct [[gnu::packed]] Zip64EndOfCentralDirectory {
  uint32_t signature;
  uint64_t recordSize;
  uint16_t versionMadeBy;
  uint16_t versionNeeded;
  uint32_t disk;
  uint32_t directoryDisk;
  uint64_t diskEntries;
  uint64_t entries;
  uint64_t directorySize;
  uint64_t directoryOffset;
};
static_assert(sizeof(Zip64EndOfCentralDirectory) == 56 && offsetof(Zip64EndOfCentralDirectory, entries) == 32 &&
              offsetof(Zip64EndOfCentralDirectory, directoryOffset) == 48);

constexpr size_t kMaxCommentLength = 0xFFFF;
constexpr size_t kMaxNameLength = 127;
constexpr size_t kMaxMemberSize = 64 * kMiB;
constexpr size_t kChunkSize = 64 * kKiB;  // Interrupts are masked while zlib works on one.

// What the central directory says of a member.
struct MemberRecord {
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t compressedSize = 0;
  uint64_t size = 0;
  uint64_t localHeaderOffset = 0;
  uint32_t diskStart = 0;
  AsciiView name;
};

// Where the central directory starts, or nothing.
struct Directory {
  uint64_t entries = 0;
  uint64_t offset = 0;
  bool isSplit = false;
};

// The end record is the last thing in the archive; only its comment may follow it.
std::optional<size_t> FindEnd(ByteSpan archive) {
  if (archive.size() < sizeof(EndOfCentralDirectory)) return std::nullopt;
  const size_t last = archive.size() - sizeof(EndOfCentralDirectory);
  const size_t first = last > kMaxCommentLength ? last - kMaxCommentLength : 0;
  for (size_t offset = last + 1; offset-- > first;) {
    const auto end = LoadAt<EndOfCentralDirectory>(archive, offset).value_or(EndOfCentralDirectory{});
    if (end.signature == kEndSignature && offset + sizeof(end) + end.commentLength == archive.size()) return offset;
  }
  return std::nullopt;
}

std::optional<Directory> ReadZip64Directory(ByteSpan archive, size_t endOffset) {
  if (endOffset < sizeof(Zip64Locator)) return std::nullopt;
  const auto locator = LoadAt<Zip64Locator>(archive, endOffset - sizeof(Zip64Locator));
  if (!locator || locator->signature != kZip64LocatorSignature) return std::nullopt;
  const auto end = LoadAt<Zip64EndOfCentralDirectory>(archive, locator->endOffset);
  if (!end || end->signature != kZip64EndSignature) return std::nullopt;
  return Directory{end->entries, end->directoryOffset, end->disk != 0 || end->directoryDisk != 0};
}

std::optional<Directory> ReadDirectory(ByteSpan archive) {
  const std::optional<size_t> endOffset = FindEnd(archive);
  if (!endOffset) return std::nullopt;
  const EndOfCentralDirectory end = *LoadAt<EndOfCentralDirectory>(archive, *endOffset);
  if (std::optional<Directory> zip64 = ReadZip64Directory(archive, *endOffset)) return zip64;
  if (end.entries == kInZip64Short || end.directoryOffset == kInZip64) return std::nullopt;
  return Directory{end.entries, end.directoryOffset, end.disk != 0 || end.directoryDisk != 0};
}

// Takes from the Zip64 extended information the values whose fields in the header are all ones, in this order.
bool ReadZip64Values(ByteSpan extra, MemberRecord& record) {
  ByteReader fields(extra);
  while (fields.Remaining() >= 2 * sizeof(uint16_t)) {
    const uint16_t tag = fields.U16();
    ByteReader values(fields.Take(fields.U16()));
    if (tag != kZip64ExtraTag) continue;
    for (uint64_t* value : {&record.size, &record.compressedSize, &record.localHeaderOffset})
      if (*value == kInZip64) *value = values.U64();
    if (record.diskStart == kInZip64Short) record.diskStart = values.U32();
    return values.Ok() && fields.Ok();
  }
  return fields.Ok();
}

std::optional<MemberRecord> ReadRecord(ByteReader& reader) {
  const auto header = reader.Read<CentralHeader>();
  const MemberFields& member = header.member;
  MemberRecord record{.flags = member.flags,
                      .method = member.method,
                      .crc = member.crc,
                      .compressedSize = member.compressedSize,
                      .size = member.size,
                      .localHeaderOffset = header.localHeaderOffset,
                      .diskStart = header.diskStart,
                      .name = AsAscii(reader.Take(member.nameLength))};
  const ByteSpan extra = reader.Take(member.extraLength);
  reader.Skip(header.commentLength);
  if (!reader.Ok() || header.signature != kCentralSignature || !ReadZip64Values(extra, record)) return std::nullopt;
  return record;
}

bool IsFolder(const MemberRecord& record) { return record.name.ends_with(kFolderSeparator) && record.size == 0; }

// The first member that is a file: zip tools that pack a folder write the folder's own entry before its files.
std::optional<MemberRecord> ReadFirstFileRecord(ByteSpan archive, const Directory& directory) {
  ByteReader reader(archive);
  reader.Seek(directory.offset);
  for (uint64_t entry = 0; entry < directory.entries; ++entry) {
    std::optional<MemberRecord> record = ReadRecord(reader);
    if (!record || !IsFolder(*record)) return record;
  }
  return std::nullopt;
}

// The member's own name, without the folders that it was packed in.
AsciiView BaseName(AsciiView name) {
  const size_t separator = name.find_last_of("/\\");
  return separator == AsciiView::npos ? name : name.substr(separator + 1);
}

// The member's data, behind its local header, whose name and extra field may differ in length from the central ones.
std::optional<ByteSpan> FindData(ByteSpan archive, const MemberRecord& record) {
  ByteReader reader(archive);
  reader.Seek(record.localHeaderOffset);
  const auto header = reader.Read<LocalHeader>();
  reader.Skip(header.member.nameLength);
  reader.Skip(header.member.extraLength);
  const ByteSpan data = reader.Take(record.compressedSize);
  if (!reader.Ok() || header.signature != kLocalSignature) return std::nullopt;
  return data;
}

uint32_t Crc32(ByteSpan bytes) {
  uLong crc = 0;
  for (size_t offset = 0; offset < bytes.size(); offset += kChunkSize) {
    const ByteSpan chunk = bytes.subspan(offset, std::min(kChunkSize, bytes.size() - offset));
    const LibraryGuard guard;
    crc = crc32(crc, chunk.data(), static_cast<uInt>(chunk.size()));
  }
  return static_cast<uint32_t>(crc);
}

int StartRawInflate(z_stream& stream) {
  const LibraryGuard guard;
  return inflateInit2(&stream, -MAX_WBITS);
}

// Decodes as much as it can into `output`, which it cuts to that length. Without the stream's end it is cut to 0.
void Inflate(ByteSpan input, Buffer& output) {
  z_stream stream{.next_in = input.data(), .next_out = output.data()};
  int result = StartRawInflate(stream);
  while (result == Z_OK) {
    const LibraryGuard guard;
    stream.avail_in = static_cast<uInt>(std::min(input.size() - stream.total_in, kChunkSize));
    stream.avail_out = static_cast<uInt>(std::min(output.size() - stream.total_out, kChunkSize));
    result = inflate(&stream, Z_NO_FLUSH);
  }
  output.Truncate(result == Z_STREAM_END ? stream.total_out : 0);
  const LibraryGuard guard;
  inflateEnd(&stream);
}

EFI_STATUS Decode(const MemberRecord& record, ByteSpan data, Buffer& contents) {
  if (record.method == static_cast<uint16_t>(Method::Stored)) {
    contents = Buffer::Copy(data.first(std::min<size_t>(data.size(), record.size)));
    return contents ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }
  contents = Buffer::AllocateUninitialized(record.size);
  if (!contents) return EFI_OUT_OF_RESOURCES;
  Inflate(data, contents);
  return EFI_SUCCESS;
}

// Tools on Unix write names in UTF-8, often without setting the flag that says so; a name that is not UTF-8 keeps
// one unit for each byte.
String MemberName(const MemberRecord& record) {
  const AsciiView name = BaseName(record.name);
  return FromUtf8(name).value_or(ToUtf16(name));
}

EFI_STATUS CheckRecord(const Directory& directory, const MemberRecord& record) {
  if (directory.isSplit || record.diskStart != 0) return LogIfFailed(EFI_UNSUPPORTED, "Zip archive is split\n");
  if (record.flags & kEncryptedFlag) return LogIfFailed(EFI_UNSUPPORTED, "Zip member is encrypted\n");
  if (record.method != static_cast<uint16_t>(Method::Stored) &&
      record.method != static_cast<uint16_t>(Method::Deflated)) {
    DebugPrint("Zip compression method %d is not supported\n", record.method);
    return EFI_UNSUPPORTED;
  }
  if (BaseName(record.name).empty() || record.name.size() > kMaxNameLength || record.size == 0 ||
      record.size > kMaxMemberSize)
    return EFI_VOLUME_CORRUPTED;
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS UnpackFirstMember(ByteSpan archive, ZipMember& member) {
  DebugPrint("Unzip ROM \n");
  const std::optional<Directory> directory = ReadDirectory(archive);
  if (!directory || directory->entries == 0) return LogIfFailed(EFI_VOLUME_CORRUPTED, "Zip directory not found\n");
  // The directory's offset counts from the start of its own disk, which is not this one.
  if (directory->isSplit) return LogIfFailed(EFI_UNSUPPORTED, "Zip archive is split\n");
  const std::optional<MemberRecord> record = ReadFirstFileRecord(archive, *directory);
  if (!record) return LogIfFailed(EFI_VOLUME_CORRUPTED, "Zip directory is damaged or lists no file\n");
  EFI_STATUS status = CheckRecord(*directory, *record);
  if (EFI_ERROR(status)) return status;
  const std::optional<ByteSpan> data = FindData(archive, *record);
  if (!data) return LogIfFailed(EFI_VOLUME_CORRUPTED, "Zip member is cut short\n");
  DebugPrint(" read Zip File C8outFileName = %a\n", record->name);

  Buffer contents;
  status = Decode(*record, *data, contents);
  if (EFI_ERROR(status)) return status;
  const uint32_t crc = Crc32(contents);
  if (contents.size() != record->size || crc != record->crc) {
    DebugPrint("Check CRC32 error: %x != %x\n", record->crc, crc);
    return EFI_CRC_ERROR;
  }
  DebugPrint("Check CRC32 ok!!\n");
  member = {MemberName(*record), std::move(contents)};
  return EFI_SUCCESS;
}

}  // namespace orvo::net
