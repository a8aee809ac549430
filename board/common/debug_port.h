// QEMU's debug console: an I/O port whose bytes end up in a file.
#pragma once

#include "base/format.h"
#include "runtime/cpu.h"

namespace orvo {

struct DebugPort {
  uint16_t port;

  void Write(AsciiView text) const {
    for (const char character : text) cpu::Write(HardwareSpace::Port, port, 1, static_cast<uint8_t>(character));
  }

  // Allocates nothing, so it works at any priority level.
  template <typename... Arguments>
  void Print(AsciiView format, const Arguments&... arguments) const {
    char line[128];
    Write({line, FormatAsciiV(line, format, MakeFormatArguments(arguments...))});
  }
};

}  // namespace orvo
