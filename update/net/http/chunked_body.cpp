#include "update/net/http/chunked_body.h"

#include <algorithm>

#include "base/strings.h"

namespace orvo::net {
namespace {

// Longer lines are no server's framing: a size, a few extensions, or a trailer field.
constexpr size_t kMaxLineSize = 4 * kKiB;
constexpr size_t kMaxTrailerSize = 16 * kKiB;
constexpr unsigned kHexBase = 16;
constexpr char kLowestVisible = 0x21, kHighestVisible = 0x7E;
constexpr char kDelete = 0x7F;

bool IsBlank(char unit) { return unit == ' ' || unit == '\t'; }

// RFC 9110 section 5.6.2.
bool IsTokenUnit(char unit) {
  constexpr AsciiView kMarks = "!#$%&'*+-.^_`|~";
  return IsDigit(unit) || IsLetter(unit) || kMarks.find(unit) != AsciiView::npos;
}

// Beyond ASCII, as obs-text allows.
bool IsHighByte(char unit) { return static_cast<uint8_t>(unit) > static_cast<uint8_t>(kDelete); }

void SkipBlanks(AsciiView& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

bool TakeToken(AsciiView& text) {
  const size_t size = std::find_if_not(text.begin(), text.end(), IsTokenUnit) - text.begin();
  text.remove_prefix(size);
  return size != 0;
}

// RFC 9110 section 5.6.4: qdtext, or a backslash before any visible byte, blank or byte beyond ASCII.
bool TakeQuotedString(AsciiView& text) {
  if (!text.starts_with('"')) return false;
  for (size_t at = 1; at < text.size(); ++at) {
    const char unit = text[at];
    if (unit == '"') {
      text.remove_prefix(at + 1);
      return true;
    }
    if (unit == '\\') {
      if (++at == text.size()) return false;
      const char quoted = text[at];
      if (!IsBlank(quoted) && !IsHighByte(quoted) && (quoted < kLowestVisible || quoted > kHighestVisible))
        return false;
    } else if (!IsBlank(unit) && !IsHighByte(unit) && (unit < kLowestVisible || unit > kHighestVisible)) {
      return false;
    }
  }
  return false;
}

// chunk-ext = *( BWS ";" BWS chunk-ext-name [ BWS "=" BWS chunk-ext-val ] ); blanks at the end are let pass.
bool AreExtensions(AsciiView text) {
  for (SkipBlanks(text); !text.empty(); SkipBlanks(text)) {
    if (!text.starts_with(';')) return false;
    text.remove_prefix(1);
    SkipBlanks(text);
    if (!TakeToken(text)) return false;
    SkipBlanks(text);
    if (!text.starts_with('=')) continue;
    text.remove_prefix(1);
    SkipBlanks(text);
    if (!TakeToken(text) && !TakeQuotedString(text)) return false;
  }
  return true;
}

// A field line (RFC 9112 section 5), or the continuation of one that an old server folded.
bool IsFieldLine(AsciiView line) {
  const auto isValueUnit = [](char unit) {
    return IsBlank(unit) || IsHighByte(unit) || (unit >= kLowestVisible && unit <= kHighestVisible);
  };
  if (!std::all_of(line.begin(), line.end(), isValueUnit)) return false;
  if (IsBlank(line.front())) return true;
  AsciiView name = line;
  return TakeToken(name) && name.starts_with(':');
}

}  // namespace

ChunkLine ParseChunkSizeLine(AsciiView line, uint64_t limit, uint64_t& size) {
  size = 0;
  size_t digits = 0;
  for (; digits < line.size(); ++digits) {
    const std::optional<uint8_t> digit = HexDigitValue(line[digits]);
    if (!digit) break;
    if (size > (limit - std::min<uint64_t>(*digit, limit)) / kHexBase || *digit > limit) return ChunkLine::TooLarge;
    size = size * kHexBase + *digit;
  }
  if (digits == 0 || !AreExtensions(line.substr(digits))) return ChunkLine::Damaged;
  return ChunkLine::Valid;
}

ChunkedDecoder::Result ChunkedDecoder::Decode(ByteSpan coded, size_t& used,
                                              const std::function<bool(ByteSpan data)>& take) {
  used = 0;
  while (used < coded.size() && stage_ != Stage::Done) {
    if (stage_ == Stage::Data) {
      const size_t count = static_cast<size_t>(std::min<uint64_t>(left_, coded.size() - used));
      coded_ += count;
      if (coded_ > limit_ || !take(coded.subspan(used, count))) return Result::TooLarge;
      used += count;
      decoded_ += count;
      left_ -= count;
      if (left_ == 0) stage_ = Stage::DataEnd;
      continue;
    }
    const char unit = static_cast<char>(coded[used++]);
    if (++coded_ > limit_) return Result::TooLarge;
    if (unit == '\n') {
      const Result result = EndLine();
      if (result != Result::NeedMore) return result;
    } else if (sawCarriageReturn_ || stage_ == Stage::DataEnd || line_.size() == kMaxLineSize) {
      // A CR that ends no line, data that runs on past its size, or a line that never ends.
      if (unit != '\r' || sawCarriageReturn_ || line_.size() == kMaxLineSize) return Result::Damaged;
      sawCarriageReturn_ = true;
    } else if (unit == '\r') {
      sawCarriageReturn_ = true;
    } else {
      line_ += unit;
    }
  }
  return stage_ == Stage::Done ? Result::Done : Result::NeedMore;
}

ChunkedDecoder::Result ChunkedDecoder::EndLine() {
  sawCarriageReturn_ = false;
  switch (stage_) {
    case Stage::DataEnd: stage_ = Stage::Size; return Result::NeedMore;
    case Stage::Size: return EndSizeLine();
    default: return EndTrailerLine();
  }
}

ChunkedDecoder::Result ChunkedDecoder::EndSizeLine() {
  const ChunkLine line = ParseChunkSizeLine(line_, limit_ - decoded_, left_);
  line_.clear();
  if (line == ChunkLine::Damaged) return Result::Damaged;
  if (line == ChunkLine::TooLarge) return Result::TooLarge;
  stage_ = left_ == 0 ? Stage::Trailer : Stage::Data;
  return Result::NeedMore;
}

// Trailer fields say nothing that we use; they only have to be fields.
ChunkedDecoder::Result ChunkedDecoder::EndTrailerLine() {
  if (line_.empty()) {
    stage_ = Stage::Done;
    return Result::Done;
  }
  trailerSize_ += line_.size();
  if (trailerSize_ > kMaxTrailerSize || !IsFieldLine(line_)) return Result::Damaged;
  line_.clear();
  return Result::NeedMore;
}

}  // namespace orvo::net
