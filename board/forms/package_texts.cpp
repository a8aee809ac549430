#include "board/forms/package_texts.h"

#include "base/containers.h"

namespace orvo {
namespace {

constexpr uint8_t kBlockEnd = 0x00;
constexpr uint8_t kBlockStringUcs2 = 0x14;
constexpr uint8_t kBlockSkip2 = 0x21;

// The string package's header, up to its language window's end and the name's token: UEFI 2.10, section 33.3.6.1.
constexpr size_t kStringHeaderOffset = sizeof(EFI_HII_PACKAGE_HEADER);

const PackageText* TextFor(std::span<const PackageText> texts, EFI_STRING_ID token) {
  return FindIf(texts, [token](const PackageText& text) { return text.token == token; });
}

// The length in bytes of the zero-terminated UCS-2 text at the start, with its terminator; nothing when it has none.
std::optional<size_t> TextLength(ByteSpan bytes) {
  for (size_t at = 0; at + 1 < bytes.size(); at += sizeof(char16_t)) {
    if (bytes[at] == 0 && bytes[at + 1] == 0) return at + sizeof(char16_t);
  }
  return std::nullopt;
}

// The blocks of one string package, with the texts put in. What stays is copied in runs.
bool CopyBlocks(ByteSpan blocks, std::span<const PackageText> texts, ByteWriter& out) {
  EFI_STRING_ID token = 1;
  size_t copied = 0;
  ByteReader reader(blocks);
  for (;;) {
    const uint8_t type = reader.U8();
    if (!reader.Ok()) return false;
    if (type == kBlockEnd) {
      out.Append(blocks.subspan(copied));
      return reader.AtEnd();
    }
    if (type == kBlockSkip2) {
      token += reader.U16();
    } else if (type == kBlockStringUcs2) {
      const size_t start = reader.Offset();
      const std::optional<size_t> length = TextLength(reader.Rest());
      if (!length) return false;
      reader.Skip(*length);
      if (const PackageText* text = TextFor(texts, token)) {
        out.Append(blocks.subspan(copied, start - copied)).TerminatedString(text->text);
        copied = reader.Offset();
      }
      ++token;
    } else {
      return false;
    }
    if (!reader.Ok()) return false;
  }
}

bool CopyStringPackage(ByteSpan package, std::span<const PackageText> texts, ByteWriter& out) {
  ByteReader header(package);
  header.Skip(kStringHeaderOffset);
  header.U32();  // The header's size.
  const uint32_t blocksOffset = header.U32();
  if (!header.Ok() || blocksOffset > package.size() || blocksOffset < header.Offset()) return false;
  const size_t start = out.Size();
  out.Append(package.first(blocksOffset));
  if (!CopyBlocks(package.subspan(blocksOffset), texts, out)) return false;
  const uint32_t length = out.Size() - start;
  if (length >= 1u << 24) return false;
  StoreAt(out.View(), start, EFI_HII_PACKAGE_HEADER{length, EFI_HII_PACKAGE_STRINGS});
  return true;
}

}  // namespace

std::optional<Bytes> WithTexts(ByteSpan packageList, std::span<const PackageText> texts) {
  ByteReader list(packageList);
  const auto listHeader = list.Read<EFI_HII_PACKAGE_LIST_HEADER>();
  if (!list.Ok() || listHeader.PackageLength != packageList.size()) return std::nullopt;
  ByteWriter out;
  out.Write(listHeader);
  while (!list.AtEnd()) {
    const ByteSpan rest = list.Rest();
    const auto header = list.Read<EFI_HII_PACKAGE_HEADER>();
    if (!list.Ok() || header.Length < sizeof(header) || header.Length > rest.size()) return std::nullopt;
    list.Skip(header.Length - sizeof(header));
    const ByteSpan package = rest.first(header.Length);
    if (header.Type != EFI_HII_PACKAGE_STRINGS) {
      out.Append(package);
    } else if (!CopyStringPackage(package, texts, out)) {
      return std::nullopt;
    }
  }
  EFI_HII_PACKAGE_LIST_HEADER finished = listHeader;
  finished.PackageLength = out.Size();
  StoreAt(out.View(), 0, finished);
  return out.Finish();
}

}  // namespace orvo
