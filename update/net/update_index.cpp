#include "update/net/update_index.h"

#include <algorithm>

#include "base/debug.h"

namespace orvo::net {
namespace {

constexpr size_t kMaxEntriesCounted = 20;
// An index that keeps its whole history lists the newest image last; the newest is looked for among this many, far
// more than the entries counted, so that a long history does not pass for being up to date.
constexpr size_t kMaxEntriesRead = 100;
constexpr size_t kMaxValueLength = 1024;
constexpr unsigned kFirstYear = 2000;

// Moves behind the next such tag and gives the rest of its line.
std::optional<AsciiView> TakeValue(AsciiView& text, AsciiView tag) {
  const size_t start = text.find(tag);
  if (start == AsciiView::npos) {
    DebugPrint("can't find %a\n", tag);
    return std::nullopt;
  }
  text.remove_prefix(start + tag.size());
  const AsciiView line = text.substr(0, kMaxValueLength);
  return Trim(line.substr(0, line.find('\n')));
}

uint64_t LeadingNumber(AsciiView text) {
  return ParseUnsigned(text.substr(0, text.find_first_not_of("0123456789"))).value_or(0);
}

void ReadDate(AsciiView date, IndexEntry& entry) {
  entry.day = static_cast<uint8_t>(LeadingNumber(TakeUntil(date, '/')));
  entry.month = static_cast<uint8_t>(LeadingNumber(TakeUntil(date, '/')));
  entry.year = static_cast<uint8_t>(LeadingNumber(date) - kFirstYear);
  DebugPrint("Day=%d    Month=%d    Year=%d\n", entry.day, entry.month, entry.year);
}

String TextOf(AsciiView bytes) { return FromUtf8(bytes).value_or(ToUtf16(bytes)); }

void GetPath(AsciiView path, IndexEntry& entry) {
  const char separator = path.find('\\') != AsciiView::npos ? '\\' : '/';
  const size_t first = path.find(separator);
  if (first == AsciiView::npos) {
    DebugPrint("GetPath: can't find symbol\n");
    return;
  }
  const size_t last = path.rfind(separator);
  entry.romPath = TextOf(path.substr(first, last - first));
  entry.name = TextOf(path.substr(last + 1));
  entry.location = path.substr(first);
  DebugPrint("Rom path is %s\nRom name is %s\n", entry.romPath, entry.name);
}

std::optional<IndexEntry> TakeEntry(AsciiView& text) {
  const std::optional<AsciiView> version = TakeValue(text, "<version>");
  const std::optional<AsciiView> date = version ? TakeValue(text, "<release-date>") : std::nullopt;
  const std::optional<AsciiView> path = date ? TakeValue(text, "<path>") : std::nullopt;
  if (!path) return std::nullopt;
  IndexEntry entry{LeadingNumber(*version)};
  DebugPrint("Version=%04d\n", entry.version);
  ReadDate(*date, entry);
  GetPath(*path, entry);
  return entry;
}

}  // namespace

UpdateIndex AnalyzeIdx(AsciiView text) {
  DebugPrint("AnalyzeIdx\n");
  UpdateIndex index;
  for (size_t read = 0; read < kMaxEntriesRead; ++read) {
    std::optional<IndexEntry> entry = TakeEntry(text);
    if (!entry) break;
    index.count = std::min(read + 1, kMaxEntriesCounted);
    const bool isNewer = index.newest.name.empty() || entry->version >= index.newest.version;
    if (!entry->name.empty() && isNewer) index.newest = std::move(*entry);
    DebugPrint("Now version is :%04d\n", index.newest.version);
  }
  return index;
}

}  // namespace orvo::net
