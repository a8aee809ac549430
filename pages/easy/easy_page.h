// The easy mode, "JX Mode": one page with the state of the machine and the few settings that most users want.
#pragma once

namespace orvo {

struct LayoutNode;

// Once per visit, after the forms are loaded: reads the board's data for the page, which is built when first shown.
void InitJxModeTexts();
// The page as it is first shown, from what InitJxModeTexts read.
LayoutNode& BuildJxModePage();

void ShowJxModePage();
// Applies the page's choices and returns to the advanced mode.
void LeaveJxModePage();
// Stops the page's animations, for a leaving that applies none of its choices.
void StopJxModePage();

// Puts the chosen tuning profile and boot order into the edit cache. Nothing happens outside the easy mode.
void ApplyJxModeChoices();

// The cache has been given other values, so the choices that were not applied yet are void. Call it in either mode.
enum class ReplacedBy { EarlierValues, Defaults };
void ReloadJxModePage(ReplacedBy source);

}  // namespace orvo
