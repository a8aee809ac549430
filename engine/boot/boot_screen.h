// What the boot flow and the launch ask of the text presentation. Until the driver's entry wires it, each does nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bytes.h"
#include "engine/engine.h"

namespace orvo {

struct BootScreen {
  // Sets the POST screen up, unless the consoles' arrival has already done so.
  void (*ensurePostScreen)() = [] {};
  void (*stopHotKeyTimer)() = [] {};
  void (*setSetupTitleStrings)() = [] {};
  void (*enablePostOutput)(bool enabled) = [](bool) {};
  void (*clearGopScreen)() = [] {};

  // A box without buttons, on a cleared screen. With 0 seconds it stays.
  void (*showFlowMessage)(uint16_t token, uint16_t seconds) = [](uint16_t, uint16_t) {};
  void (*drawBoardImage)(ByteSpan bmp, size_t x, size_t y) = [](ByteSpan, size_t, size_t) {};
  // Clears the text screen in the mode that the boxes are laid out for.
  void (*prepareForMessageBox)() = [] {};

  // Goes back to the resolution for which the boot logo was handed to the operating system.
  void (*restoreSavedResolution)() = [] {};
  // Forgets what the console is believed to show, because an image has written to it.
  void (*invalidateTextScreen)() = [] {};
};

inline constinit BootScreen gBootScreen;

inline void ResetTextGeometry() {
  constexpr SetupEngineProtocol kInitial{};
  gEngine.protocol.rows = kInitial.rows;
  gEngine.protocol.columns = kInitial.columns;
}

}  // namespace orvo
