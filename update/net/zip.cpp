#include "update/net/zip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

#include "base/debug.h"
#include "runtime/library_guard.h"

namespace orvo::net {
namespace {

struct [[gnu::packed]] LocalHeader {
  uint32_t signature;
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
static_assert(sizeof(LocalHeader) == 30);

constexpr size_t kMaxNameLength = 127;
constexpr size_t kMaxMemberSize = 64 * kMiB;
constexpr size_t kChunkSize = 64 * kKiB;  // Interrupts are masked while zlib works on one.

int StartRawInflate(z_stream& stream) {
  const LibraryGuard guard;
  return inflateInit2(&stream, -MAX_WBITS);
}

// Decodes as much as it can into `output`, which it cuts to that length, and returns its CRC-32.
uint32_t Inflate(ByteSpan input, Buffer& output) {
  z_stream stream{.next_in = input.data(), .next_out = output.data()};
  uLong crc = 0;
  int result = StartRawInflate(stream);
  while (result == Z_OK) {
    const LibraryGuard guard;
    const Bytef* chunk = stream.next_out;
    stream.avail_in = static_cast<uInt>(std::min(input.size() - stream.total_in, kChunkSize));
    stream.avail_out = static_cast<uInt>(std::min(output.size() - stream.total_out, kChunkSize));
    result = inflate(&stream, Z_NO_FLUSH);
    crc = crc32(crc, chunk, static_cast<uInt>(stream.next_out - chunk));
  }
  output.Truncate(stream.total_out);
  const LibraryGuard guard;
  inflateEnd(&stream);
  return static_cast<uint32_t>(crc);
}

}  // namespace

EFI_STATUS UnpackFirstMember(ByteSpan archive, ZipMember& member) {
  DebugPrint("Unzip ROM \n");
  ByteReader reader(archive);
  const auto header = reader.Read<LocalHeader>();
  const AsciiView name = AsAscii(reader.Take(header.nameLength));
  reader.Skip(header.extraLength);
  const ByteSpan compressed = reader.Take(header.compressedSize);
  if (!reader.Ok() || name.empty() || name.size() > kMaxNameLength || header.size == 0 || header.size > kMaxMemberSize)
    return EFI_VOLUME_CORRUPTED;
  DebugPrint(" read Zip File C8outFileName = %a\n", name);

  Buffer contents = Buffer::AllocateUninitialized(header.size);
  if (!contents) return EFI_OUT_OF_RESOURCES;
  const uint32_t expected = header.crc;
  const uint32_t crc = Inflate(compressed, contents);
  if (crc != expected || contents.size() == 0) {
    DebugPrint("Check CRC32 error: %x != %x\n", expected, crc);
    return EFI_CRC_ERROR;
  }
  DebugPrint("Check CRC32 ok!!\n");
  member = {ToUtf16(name), std::move(contents)};
  return EFI_SUCCESS;
}

}  // namespace orvo::net
