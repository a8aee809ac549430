// Runs another program over bytes of ours, so that a decoder or parser can be checked against an independent one.
#pragma once

#include <string>

#include "base/bytes.h"

namespace orvo {

// Writes `input` to a file of its own, runs `command` with that file's path in place of each "{}" (or, without one,
// after the command), and returns what the program printed. A program that fails fails the test that ran it.
Bytes RunPeer(const std::string& command, ByteSpan input);

}  // namespace orvo
