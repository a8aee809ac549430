// The message boxes with extras that other drivers can show at POST: hot keys, a progress bar, a time limit.
#pragma once

#include <span>

#include "text/popups/message_box.h"

namespace orvo {

// One of `hotKeys` closes the box without a choice, and so does any key but Escape when it has no buttons.
// `choice` and `pressedHotKey` may be null; each is written only when it applies.
EFI_STATUS ShowTextMessageBoxEx(const MessageBoxContents& contents, std::span<const PopupHotKey> hotKeys,
                                uint8_t* choice, PopupHotKey* pressedHotKey);

// Open stores the box in `*box`, where Update and Close expect it. Update keeps the body when `text` is null, and
// reports a key that was pressed meanwhile in `*key`.
EFI_STATUS ShowTextProgressBox(ProgressBoxAction action, StringView title, const char16_t* text, StringView legend,
                               size_t percent, void** box, PopupHotKey* key);

// Returns at once. The box is given up after `seconds`, when `*timer` fires and closes itself; with 0 it stays.
EFI_STATUS ShowTextTimedBox(StringView title, StringView body, size_t seconds, EFI_EVENT* timer);

// Forgets the box that stays after its timer, as at power-on.
void ResetPostBoxesState();

}  // namespace orvo
