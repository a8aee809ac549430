// A checker for the configuration strings of UEFI 2.10, section 35.2.1, written from the grammar alone, so that the
// strings that setup builds are measured against the standard and not against its own parser.
#pragma once

#include "base/strings.h"

namespace orvo::test {

// Each gives what is wrong with the text, or an empty string when it follows the grammar.
//   <ConfigHdr>     ::= GUID=<Guid>&NAME=<String>&PATH=<DevicePath>
//   <ConfigRequest> ::= <ConfigHdr>{&<BlockName> | &<Label>}*
//   <ConfigResp>    ::= <ConfigHdr><ConfigBody>
//   <ConfigBody>    ::= {&<BlockName>&VALUE=<Number> | &<Label>=<Number>}+
// <Guid> is 32 hexadecimal digits, <String> four for each character, <DevicePath> two for each byte ending in an End
// node, <Number> one or more; every digit is one of 0-9 and a-f. A <Label> is a letter followed by letters, digits or
// '_', and is none of the grammar's own keywords.
String ConfigHdrFault(StringView text);
String ConfigRequestFault(StringView text);
String ConfigRespFault(StringView text);
// What a form browser hands a driver in BrowserCallback: the body of a <ConfigResp> without its leading '&'.
String ConfigBodyFault(StringView text);

}  // namespace orvo::test
