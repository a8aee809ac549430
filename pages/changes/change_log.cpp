// The operating system can write the variable, so nothing about its contents is taken for granted.
#include "pages/changes/change_log.h"

#include "base/nvram.h"
#include "engine/exit/exit_prompts.h"

namespace orvo {
namespace {

constexpr char16_t kLogName[] = u"BiosEventLog";
constexpr EFI_GUID kLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

constexpr size_t kMostLines = 255;
constexpr size_t kLongestLine = 512;

}  // namespace

void WriteChangeLog(const std::vector<String>& lines) {
  if (lines.empty()) return;
  ByteWriter log;
  for (const String& line : lines) log.TerminatedString(line);
  SaveOrReport(kLogName, kLogGuid, kStored, log.Finish());
}

std::vector<String> ReadChangeLog() {
  const std::vector<char16_t> units = LoadArray<char16_t>(ReadVariable(kLogName, kLogGuid).value_or(Bytes()));
  std::vector<String> lines;
  for (StringView rest(units.data(), units.size()); !rest.empty() && lines.size() < kMostLines;) {
    lines.emplace_back(TakeUntil(rest, u'\0').substr(0, kLongestLine));
  }
  return lines;
}

}  // namespace orvo
