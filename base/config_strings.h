// The text form in which varstores travel between a form browser and a driver (UEFI 2.10, section 35.2).
#pragma once

#include "base/bytes.h"
#include "uefi/types.h"

namespace orvo {

// "GUID=...&NAME=...&PATH=...", the device path with its end node.
String BuildConfigHeader(const EFI_GUID& guid, StringView name, ByteSpan devicePath);

// Whether the configuration string or request is about this varstore, on whichever device.
bool NamesVarStore(StringView configuration, const EFI_GUID& guid, StringView name);

// "OFFSET=...&WIDTH=...", and for the whole of `data` the same followed by "&VALUE=...".
String BlockRequest(size_t offset, size_t width);
String EncodeBlock(ByteSpan data);

// Applies every block to `data`, which stands for the varstore from `offset` on; what lies outside it is passed over.
// Stops at a second header, where the alternative configurations begin. False when there is no block at all.
bool DecodeBlocks(StringView configuration, MutableByteSpan data, size_t offset = 0);

// "name=value" of a name/value varstore. A value of more than eight bytes is a text.
String EncodeNameValue(StringView name, ByteSpan data);
bool DecodeNameValue(StringView configuration, StringView name, MutableByteSpan data);

// Whether a driver's answer begins with a header.
bool ValidateConfigResults(StringView results);

}  // namespace orvo
