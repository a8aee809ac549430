// Runs the whole graphical setup over the reference board's forms, and uses it as a person would: by keys, by the
// pointer, and by reading the texts on the screen.
//
//   OpenSetup();
//   OpenTab(u"Boot");
//   FocusRow(u"Fast Boot");
//   Enter();
//   Key(SCAN_F10);
//   EXPECT_TRUE(Shows(u"Fast Boot [Disabled]->[Enabled]"));
#pragma once

#include <gtest/gtest.h>

#include "gui/canvas/geometry.h"
#include "tests/fake/firmware.h"
#include "uefi/board/setup_variable.h"

namespace orvo::test {

// Installs the board's assets, chips and forms, with the advanced mode as the start mode. Change variables and add
// boot options or formsets between this and OpenSetup, which otherwise calls it.
void PrepareBoard();

// Starts the driver, unless that was done, and runs a visit up to its first page. fake::Finish() tells how it ends.
void OpenSetup();
// The same through another way in, such as SendForm or the boot flow.
void OpenSetup(std::function<void()> enter);

// Has setup's loop call `code`, as it would a driver. Returns when that has ended or waits for the user.
void RunInsideSetup(std::function<void()> code);

// The stored `Setup` variable.
SetupSettings StoredSettings();
void ChangeStoredSettings(const std::function<void(SetupSettings&)>& change);

// ---- Input. Each returns when slides and scrolling have ended.

void Settle();
void Key(uint16_t scanCode, uint32_t modifiers = 0);
void Enter();
void Escape();
void Tab();
void TypeText(StringView text);
void Click(Point position);
// The text must be on the shown page, in full.
void Click(StringView text);

// ---- Reading the shown page. Colour sequences are left out.

struct ScreenText {
  String text;
  Rect bounds;  // The part that is not clipped away.
};

std::vector<ScreenText> VisibleTexts();
std::optional<Point> FindText(StringView text);
// Whether some text contains this one. A failure lists the texts.
testing::AssertionResult Shows(StringView text);
// What the focused control says.
String FocusedText();

// ---- The advanced mode, by keys alone

void OpenTab(StringView title);
// The title of the tab whose form is shown.
String CurrentTabTitle();
void FocusRow(StringView prompt);
// Follows links, one after the other.
void OpenForm(std::initializer_list<StringView> links);
void ChooseOption(StringView prompt, StringView option);
// The text of the row's value.
String RowValue(StringView prompt);

// Writes <name>.png into the folder that ORVO_SHOTS names, for a look at a page. Does nothing without it.
void SaveShot(const char* name);

}  // namespace orvo::test
