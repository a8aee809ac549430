// Two dialogs with one look: a list of lines between a heading and the buttons.
#include "pages/changes/change_summary.h"

#include "base/state_reset.h"
#include "engine/engine.h"
#include "engine/exit/exit_actions.h"
#include "engine/strings/hii_strings.h"
#include "pages/changes/change_log.h"
#include "pages/changes/setting_lines.h"
#include "pages/dialogs/list_dialog.h"
#include "pages/favourites/favourites_list.h"
#include "pages/model/navigation.h"
#include "pages/style/page_styles.h"
#include "pages/visit/exit_actions.h"

namespace orvo {
namespace {

// Builds and shows two list dialogs, one with the changes about to be saved and one with those of
// the last save. Each page gets its lines twice: once when it is built, to size the list, and
// again when the list asks to be filled. Filling the summary also leaves a time-stamped copy in
// `gPendingLog`, which Ok hands to the change log before it saves. The last-modified page reads
// that log back and changes nothing.
enum class Item { Root = 1, Scrim, Band, Title, Description, Rule, List, Ok, Cancel };

// What Ok writes to the log: that of the latest summary.
std::vector<String> gPendingLog;

// Takes the lines by value, so the placeholder for an empty list never gets into the caller's
// copy.
void ShowLines(ItemDescriptor& list, std::vector<String> lines) {
  if (lines.empty()) lines.push_back(GetHiiString(Str::NoChangesMade));
  list.record.lines = std::move(lines);
}

void FillChangeSummaryList(ItemDescriptor& list, const ItemEvent& event) {
  if (event.action != ItemAction::Fill) return;
  gPendingLog = BuildChangeSummary();
  // The list gets its copy before the stamp goes in, so the summary shows the changes alone.
  ShowLines(list, gPendingLog);
  // Two changes make a log of three lines, stamp first. Without changes the log stays empty, not
  // even a stamp, and WriteChangeLog then keeps the earlier one.
  if (!gPendingLog.empty()) gPendingLog.insert(gPendingLog.begin(), MakeTimeStamp());
}

void FillLastModifiedList(ItemDescriptor& list, const ItemEvent& event) {
  if (event.action == ItemAction::Fill) ShowLines(list, ReadChangeLog());
}

void SaveBiosEventLog() {
  // A refusal returns before the pending log is taken, so nothing is written and the lines stay
  // pending.
  if (ChecksRefuse()) return ReturnToMainPage();
  // The exchange empties the pending log, so the same lines cannot be written twice. The steps
  // below run even when there was nothing to log.
  WriteChangeLog(std::exchange(gPendingLog, {}));
  SaveFavouritesList();
  if (SaveAndEndSetup()) gEngine.resetRequired = true;
}

constexpr PageRow kSummaryRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::SaveAndReset}},
    {Item::Description, Item::Root, WidgetType::TextLabel, {.token = Str::SaveAndResetQuestion}},
    {Item::Rule, Item::Root, WidgetType::Separator},
    {Item::List, Item::Root, WidgetType::OptionList, {.kind = ItemKind::List, .handler = FillChangeSummaryList}},
    {Item::Ok, Item::Root, WidgetType::PushButton, {.token = Str::Ok, .handler = SaveBiosEventLog}},
    {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = ReturnToMainPage}},
};

constexpr PageRow kLastModifiedRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel, {.token = Str::LastModifiedTitle}},
    {Item::Description, Item::Root, WidgetType::TextLabel, {.token = Str::LastModifiedDescription}},
    {Item::Rule, Item::Root, WidgetType::Separator},
    {Item::List, Item::Root, WidgetType::OptionList, {.kind = ItemKind::List, .handler = FillLastModifiedList}},
    {Item::Cancel, Item::Root, WidgetType::PushButton, {.token = Str::Cancel, .handler = ReturnToMainPage}},
};

constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},  {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},        {Item::Title, {Style(page_style::kTitle)}},
    {Item::Description, {Style(page_style::kBody)}}, {Item::Rule, {Style(page_style::kRule)}},
    {Item::List, {Style(page_style::kList)}},        {Item::Ok, {Style(page_style::kButton)}},
    {Item::Cancel, {Style(page_style::kButton)}},
};

// Left to right: Cancel ends at the column's right edge, and Ok stands 10 layout units to the left
// of it.
constexpr ItemId kSummaryButtons[] = {Item::Ok, Item::Cancel};
constexpr ItemId kLastModifiedButtons[] = {Item::Cancel};

void ArrangeLines(LayoutNode& root, std::span<const ItemId> buttons, std::vector<String> lines) {
  // The same placeholder as in ShowLines, so that the height is measured from the text that the
  // list will show.
  if (lines.empty()) lines.push_back(GetHiiString(Str::NoChangesMade));
  ArrangeListDialog(root, {Item::Band, Item::Title, Item::Description, Item::Rule, Item::List, buttons}, lines);
}

}  // namespace

void ShowChangeSummary() {
  ArrangeLines(BuildPage(PageId::ChangeSummary, kSummaryRows, kSheet), kSummaryButtons, BuildChangeSummary());
  ShowPage(PageId::ChangeSummary, Item::Ok);
}

void ShowLastModifiedPage() {
  ArrangeLines(BuildPage(PageId::LastModified, kLastModifiedRows, kSheet), kLastModifiedButtons, ReadChangeLog());
  ShowPage(PageId::LastModified);
}

void ResetChangeSummaryState() { gPendingLog = {}; }

// Further state kept in this file has to go into both the reset and this check.
const StateReset kStateReset{StateLayer::Pages, StateLife::Visit, ResetChangeSummaryState,
                             [] { return AreDefault(gPendingLog); }};

}  // namespace orvo
