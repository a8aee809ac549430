// The title and version lines.
#include "text/post/title_strings.h"

#include <string_view>

#include "base/containers.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "uefi/board/firmware_version.h"

namespace orvo {
namespace {

// One decimal digit in every four bits, so that %x prints it back. The defaults serve a board without the protocol.
struct FirmwareVersion {
  uint32_t major = 2;
  uint32_t minor = 0x17;
  uint32_t build = 0x1246;
  uint32_t year = 0x2019;
};

uint32_t PackDigits(std::string_view digits) {
  uint32_t packed = 0;
  for (const char digit : digits) packed = packed << 4 | (static_cast<uint32_t>(digit - '0') & 0xF);
  return packed;
}

FirmwareVersion ReadFirmwareVersion() {
  constexpr std::string_view kLayout = "M.mm.bbbb yyyy";
  const auto* protocol = Locate<FirmwareVersionProtocol>();
  const char* text = nullptr;
  if (!protocol || EFI_ERROR(protocol->GetRecord(FirmwareVersionRecord::Setup, &text)) || !text) return {};
  const std::string_view record = text;
  if (record.size() < kLayout.size()) return {};

  const auto field = [&](std::string_view name) { return PackDigits(record.substr(kLayout.find(name), name.size())); };
  return {field("M"), field("mm"), field("bbbb"), field("yyyy")};
}

// What each language of a line was given last. A line that still reads so, and that would be filled in with the same
// text again, already holds it in that language.
struct WrittenLine {
  Str id;
  Ascii language;
  String text;
  bool operator==(const WrittenLine&) const = default;
};
std::vector<WrittenLine> gWrittenLines;

void RewriteInEveryLanguage(Str id, String (*fill)(const String& format)) {
  const Ascii languages = GetSupportedLanguages(OwnStrings());
  for (const AsciiView language : SplitLanguages(languages)) {
    const std::optional<String> format = FindHiiString(OwnStrings(), TokenOf(id), language);
    if (!format) return;
    String text = fill(*format);
    WrittenLine* written =
        FindIf(gWrittenLines, [&](const WrittenLine& line) { return line.id == id && line.language == language; });
    if (written && written->text == *format && text == *format) continue;
    if (written) gWrittenLines.erase(gWrittenLines.begin() + (written - gWrittenLines.data()));
    if (SetStringForLanguage(OwnStrings(), TokenOf(id), language, text) != kNoString) {
      gWrittenLines.push_back({id, Ascii(language), std::move(text)});
    }
  }
}

void ResetTitleStringsState() { gWrittenLines = {}; }

const StateReset kStateReset{StateLayer::Text, StateLife::Boot, ResetTitleStringsState,
                             [] { return AreDefault(gWrittenLines); }};

}  // namespace

String FormatFirmwareVersion(const String& format) {
  const FirmwareVersion version = ReadFirmwareVersion();
  return Format(format.c_str(), version.major, version.minor, version.build, version.year);
}

void SetVersionBannerString() { RewriteInEveryLanguage(Str::VersionLine, FormatFirmwareVersion); }

void SetSetupTitleStrings() {
  SetVersionBannerString();
  RewriteInEveryLanguage(Str::TitleLine,
                         [](const String& format) { return Format(format.c_str(), ReadFirmwareVersion().year); });
}

}  // namespace orvo
