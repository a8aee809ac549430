// A recursive-descent reading of the configuration-string grammar.
#include "tests/host/support/config_grammar.h"

#include <array>

namespace orvo::test {
namespace {

constexpr size_t kGuidDigits = 32;
constexpr size_t kDigitsPerCharacter = 4;
constexpr StringView kEndOfPath = u"7fff0400";  // An End Entire Device Path node (UEFI 2.10, section 10.3.1).
constexpr std::array<StringView, 7> kKeywords = {u"GUID", u"NAME", u"PATH", u"OFFSET", u"WIDTH", u"VALUE", u"ALTCFG"};

bool IsLowerHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Reads the text from the front, and keeps what it read and the first fault in `parsed`.
class Reader {
 public:
  Reader(StringView text, ConfigString& parsed, ConfigLabels labels)
      : text_(text), rest_(text), parsed_(parsed), labels_(labels) {}

  bool AtEnd() const { return rest_.empty(); }
  bool Failed() const { return !parsed_.fault.empty(); }
  ConfigString& Parsed() { return parsed_; }
  void Add(StringView label, std::optional<StringView> value) {
    if (!Failed()) parsed_.elements.push_back({String(label), value ? std::optional(String(*value)) : std::nullopt});
  }

  bool Literal(StringView word) {
    if (Failed()) return false;
    if (rest_.starts_with(word)) {
      rest_.remove_prefix(word.size());
      return true;
    }
    return Fail(u"expected \"" + String(word) + u"\"");
  }

  bool Peek(StringView word) const { return !Failed() && rest_.starts_with(word); }

  // Hexadecimal digits up to the next '&' or the end; their count must be a multiple of `unit`.
  StringView Digits(StringView what, size_t unit, bool mayBeEmpty = false) {
    if (Failed()) return {};
    const StringView digits = rest_.substr(0, std::min(rest_.find(u'&'), rest_.size()));
    for (const char16_t c : digits) {
      if (!IsLowerHexDigit(c)) return Fail(String(what) + u" holds '" + String(1, c) + u"'"), StringView();
    }
    if ((digits.empty() && !mayBeEmpty) || digits.size() % unit != 0) {
      return Fail(String(what) + u" has a wrong number of digits"), StringView();
    }
    rest_.remove_prefix(digits.size());
    return digits;
  }

  // A label, which ends at '=', '&' or the end.
  StringView Label() {
    if (Failed()) return {};
    size_t length = 0;
    while (length < rest_.size() && rest_[length] != u'=' && rest_[length] != u'&') ++length;
    const StringView label = rest_.substr(0, length);
    bool ok = !label.empty() && (labels_ == ConfigLabels::AnyText || IsLetter(label[0]));
    for (const char16_t c : label) {
      ok = ok && (labels_ == ConfigLabels::AnyText || IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'_');
    }
    if (!ok) return Fail(u"a label \"" + String(label) + u"\" that is not one"), StringView();
    for (const StringView keyword : kKeywords) {
      if (label == keyword) return Fail(u"a label that is a keyword: " + String(label)), StringView();
    }
    rest_.remove_prefix(length);
    return label;
  }

  bool Fail(String fault) {
    if (Failed()) return false;
    parsed_.fault = std::move(fault) + u" at \"" + String(rest_.substr(0, 24)) + u"\"";
    parsed_.faultAt = text_.size() - rest_.size();
    return false;
  }

 private:
  StringView text_;
  StringView rest_;
  ConfigString& parsed_;
  ConfigLabels labels_;
};

void Header(Reader& reader) {
  ConfigString& parsed = reader.Parsed();
  reader.Literal(u"GUID=");
  parsed.guid = reader.Digits(u"GUID", kGuidDigits);
  if (parsed.guid.size() != kGuidDigits && !reader.Failed()) reader.Fail(u"a short GUID");
  reader.Literal(u"&NAME=");
  parsed.name = reader.Digits(u"NAME", kDigitsPerCharacter, true);
  reader.Literal(u"&PATH=");
  parsed.path = reader.Digits(u"PATH", 2);
  if (!reader.Failed() && !parsed.path.ends_with(kEndOfPath)) reader.Fail(u"a device path without its End node");
}

void BlockName(Reader& reader) {
  reader.Literal(u"OFFSET=");
  reader.Add(u"OFFSET", reader.Digits(u"OFFSET", 1));
  reader.Literal(u"&WIDTH=");
  reader.Add(u"WIDTH", reader.Digits(u"WIDTH", 1));
}

// One element after its '&'.
void BodyElement(Reader& reader) {
  if (reader.Peek(u"OFFSET=")) {
    BlockName(reader);
    reader.Literal(u"&VALUE=");
    reader.Add(u"VALUE", reader.Digits(u"VALUE", 1));
    return;
  }
  const StringView label = reader.Label();
  reader.Literal(u"=");
  reader.Add(label, reader.Digits(u"a value", 1));
}

void Body(Reader& reader) {
  do {
    BodyElement(reader);
  } while (reader.Peek(u"&") && reader.Literal(u"&"));
}

void RequestElements(Reader& reader) {
  while (!reader.Failed() && !reader.AtEnd()) {
    reader.Literal(u"&");
    if (reader.Peek(u"OFFSET=")) {
      BlockName(reader);
    } else {
      reader.Add(reader.Label(), std::nullopt);
    }
  }
}

// Runs the rules on the text; what it read is kept only when all of it follows them.
template <typename... Rules>
ConfigString Parse(StringView text, ConfigLabels labels, Rules... rules) {
  ConfigString parsed;
  Reader reader(text, parsed, labels);
  (rules(reader), ...);
  if (!reader.Failed() && !reader.AtEnd()) reader.Fail(u"more after the end");
  if (reader.Failed()) parsed.elements.clear();
  return parsed;
}

void Separator(Reader& reader) { reader.Literal(u"&"); }

}  // namespace

ConfigString ParseConfigRequest(StringView text, ConfigLabels labels) {
  return Parse(text, labels, Header, RequestElements);
}
ConfigString ParseConfigResp(StringView text, ConfigLabels labels) {
  return Parse(text, labels, Header, Separator, Body);
}

String ConfigHdrFault(StringView text) { return Parse(text, ConfigLabels::Standard, Header).fault; }
String ConfigRequestFault(StringView text) { return ParseConfigRequest(text).fault; }
String ConfigRespFault(StringView text) { return ParseConfigResp(text).fault; }
String ConfigBodyFault(StringView text) { return Parse(text, ConfigLabels::Standard, Body).fault; }

}  // namespace orvo::test
