// A reader of the configuration strings of UEFI 2.10, section 35.2.1, written from the grammar alone, so that the
// strings that setup builds are measured against the standard and not against its own parser. The tests check setup's
// strings with it, and the drivers that the tests stand in for read what setup sends them with it.
#pragma once

#include <optional>
#include <vector>

#include "base/strings.h"

namespace orvo::test {

//   <ConfigHdr>     ::= GUID=<Guid>&NAME=<String>&PATH=<DevicePath>
//   <ConfigRequest> ::= <ConfigHdr>{&<BlockName> | &<Label>}*
//   <ConfigResp>    ::= <ConfigHdr><ConfigBody>
//   <ConfigBody>    ::= {&<BlockName>&VALUE=<Number> | &<Label>=<Number>}+
//   <BlockName>     ::= OFFSET=<Number>&WIDTH=<Number>
// <Guid> is 32 hexadecimal digits, <String> four for each character, <DevicePath> two for each byte ending in an End
// node, <Number> one or more; every digit is one of 0-9 and a-f. A <Label> is a letter followed by letters, digits or
// '_', and is none of the grammar's own keywords.

// "OFFSET=0", "WIDTH=2", "VALUE=0a00", or a label with or without its value.
struct ConfigElement {
  String label;
  std::optional<String> value;
};

struct ConfigString {
  String guid;  // the digits of each header field
  String name;
  String path;
  std::vector<ConfigElement> elements;  // in order, each after its '&'
  String fault;                         // what breaks the grammar first; empty when nothing does
  size_t faultAt = StringView::npos;    // where that is, as a driver that refuses the string reports it in Progress
};

// Drivers name the values of their name/value varstores as they like: iPXE's have '-' in them, and the form
// browser has to pass them on as they are.
enum class ConfigLabels { Standard, AnyText };

ConfigString ParseConfigRequest(StringView text, ConfigLabels labels = ConfigLabels::Standard);
ConfigString ParseConfigResp(StringView text, ConfigLabels labels = ConfigLabels::Standard);

// Each gives what is wrong with the text, or an empty string when it follows the grammar.
String ConfigHdrFault(StringView text);
String ConfigRequestFault(StringView text);
String ConfigRespFault(StringView text);
// What a form browser hands a driver in BrowserCallback: the body of a <ConfigResp> without its leading '&'.
String ConfigBodyFault(StringView text);

}  // namespace orvo::test
