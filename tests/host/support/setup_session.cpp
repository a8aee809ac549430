// The texts come from the view tree, so they are what is really drawn.
#include "tests/host/support/setup_session.h"

#include <cstdlib>

#include "base/nvram.h"
#include "board/chips/chips.h"
#include "board/forms/board_forms.h"
#include "engine/boot/boot_options.h"
#include "engine/engine.h"
#include "engine/forms/setup_entry.h"
#include "engine/strings/hii_strings.h"
#include "gui/input/focus_manager.h"
#include "gui/view/root_window.h"
#include "gui/widgets/combo_box.h"
#include "pages/advanced/form_pages.h"
#include "pages/forms/question_rows.h"
#include "pages/model/navigation.h"
#include "tests/host/support/board_assets.h"
#include "tests/host/support/driver.h"
#include "text/screen/color_escapes.h"

namespace orvo::test {
namespace {

// In milliseconds. Settle moves the clock by this much in one go, so an animation that lasts
// longer would still be under way when it returns.
constexpr uint64_t kLongestAnimation = 450;
constexpr int kMostSteps = 100;

// Lists a parent before its children and siblings in their order, on which FindText relies to pick
// the topmost text. An invisible node hides its whole subtree. A node narrows the clip of its
// children only if it clips; otherwise they may reach beyond it and still count.
void CollectTexts(const CViewNode* node, Rect clip, std::vector<ScreenText>& texts) {
  if (!node || !node->IsVisible()) return;
  const Rect bounds = node->GetBounds().Intersection(clip);
  const auto* object = node->GetOwnerAs<CTextObject>();
  if (object && !object->GetText().empty() && !bounds.IsEmpty()) {
    texts.push_back({StripColorEscapes(object->GetText()), bounds});
  }
  for (const CViewNode* child : node->Children()) CollectTexts(child, node->GetClip() ? bounds : clip, texts);
}

std::vector<ScreenText> TextsOf(const CViewNode* node) {
  std::vector<ScreenText> texts;
  // The first clip is wider than the node by a screen's width, so that children reaching out of a
  // node that does not clip are still found.
  if (node) CollectTexts(node, node->GetBounds().Grown(fake::Graphics().Width()), texts);
  return texts;
}

String FirstTextOf(const CViewNode* node) {
  const std::vector<ScreenText> texts = TextsOf(node);
  return texts.empty() ? String() : texts.front().text;
}

// A row without a prompt gives an empty string, as does one whose prompt is blank.
String PromptOf(LayoutNode& row) {
  const LayoutNode* prompt = FindRowPart(row, EngineKind::Prompt);
  return prompt ? String(Trim(LoadString(prompt->item.displayData))) : String();
}

bool IsRowFocused(StringView prompt) {
  const ItemDescriptor* item = FocusedItem();
  return item && item->node.parent && PromptOf(*item->node.parent) == prompt;
}

// Asks before every press, so nothing is pressed if the goal is already reached, and gives up
// after kMostSteps. The check is repeated once things have settled. A miss fails the test without
// ending it, so callers carry on from wherever the focus came to rest.
void PressUntil(uint16_t scanCode, const std::function<bool()>& reached, StringView goal) {
  for (int step = 0; step < kMostSteps && !reached(); ++step) fake::Press(scanCode);
  Settle();
  EXPECT_TRUE(reached()) << "never came to " << ToAscii(goal);
}

}  // namespace

String CurrentTabTitle() {
  const SetupPage& top = TopLevelPageOf(*CurrentForm()->item.page);
  return GetHiiString(top.hiiHandle, top.titleToken);
}

void PrepareBoard() {
  struct Prepared {  // Part of the machine: a power cycle takes it away.
    bool done = false;
  };
  // The exchange marks the board as prepared and returns the old value, so a second call on the
  // same machine leaves at once. That lets a test prepare the board early and OpenSetup call this
  // again.
  if (std::exchange(fake::Singleton<Prepared>().done, true)) return;
  InstallBoardAssets();
  fake::Pointer();
  EFI_HANDLE handle = nullptr;
  for (const auto install : {chips::InstallHardwareAccess, chips::InstallProcessor, chips::InstallMemory,
                             chips::InstallSensors, chips::InstallFanController}) {
    install(handle);
  }
  InstallBoardForms();
  // This edits a variable that must already be stored, so it follows the installs.
  ChangeStoredSettings([](SetupSettings& settings) { settings.startInEasyMode = 0; });
}

void OpenSetup() {
  OpenSetup([] {
    ScanBootOptions();
    gEngine.state = EngineState::EnteringSetup;
    RunSetupUserInterface();
  });
}

// The board is prepared before the driver starts; a driver that the test has started itself is
// kept. `enter` is still running when this returns: the root window has its top node by then, and
// the opening animation has had its time.
void OpenSetup(std::function<void()> enter) {
  PrepareBoard();
  if (!gEngine.handle) StartDriver();
  fake::ConnectConsoles();
  fake::Start(std::move(enter));
  fake::RunUntil([] { return CRootWindow::Instance().GetTopNode() != nullptr; });
  Settle();
}

// Hangs `code` on the screen node as a listener for content changes and marks such a change
// pending, so that setup's own loop makes the call. The listener is not taken off afterwards, so
// later changes of content call it again and must find nothing to run.
void RunInsideSetup(std::function<void()> code) {
  CViewNode* screen = CRootWindow::Instance().GetScreenNode();
  const auto pending = std::make_shared<std::function<void()>>(std::move(code));  // The queue calls a copy.
  const auto runOnce = [pending] {
    // Emptied before the call rather than after it, so that a content change while the code runs,
    // such as in a modal loop, does not start it a second time.
    if (*pending) std::exchange(*pending, nullptr)();
  };
  screen->AddListener(NodeChange::Content, runOnce)->MarkPending();
  Settle();
}

SetupSettings StoredSettings() { return ReadRecord<SetupSettings>().value(); }

// The variable must exist and be at least as long as SetupSettings. It is edited in place and
// written back with the attributes it had, so bytes beyond the struct are kept.
void ChangeStoredSettings(const std::function<void(SetupSettings&)>& change) {
  uint32_t attributes = 0;
  Bytes bytes = ReadVariable(SetupSettings::kName, SetupSettings::kGuid, &attributes).value();
  change(*reinterpret_cast<SetupSettings*>(bytes.data()));
  WriteVariable(SetupSettings::kName, SetupSettings::kGuid, attributes, bytes);
}

void Settle() {
  // A key may have ended the visit, and then there is no loop left to run.
  if (fake::CurrentOutcome() != fake::Outcome::Running) return;
  // In one step, since drawing every frame of an animation takes long under the sanitizers.
  fake::AdvanceClock(kLongestAnimation * 1000);
  fake::Keyboard().emptyPolls = 0;
  fake::RunUntilIdle();
}

void Key(uint16_t scanCode, uint32_t modifiers) {
  fake::Press(scanCode, modifiers);
  Settle();
}

void TypeText(StringView text) {
  fake::Type(text);
  Settle();
}

void Enter() { TypeText(u"\r"); }
void Escape() { Key(SCAN_ESC); }
void Tab() { TypeText(u"\t"); }

void Click(Point position) {
  fake::Click(position.x, position.y);
  Settle();
}

void Click(StringView text) {
  const std::optional<Point> position = FindText(text);
  // The added words keep Shows from finding the text, so that its message lists what is on the
  // page. ASSERT returns from here, and nothing is clicked.
  ASSERT_TRUE(position) << Shows(String(text) + u" (to click)").message();
  Click(*position);
}

std::vector<ScreenText> VisibleTexts() {
  const LayoutNode* page = FindPage(gNavigation.shownPage);
  return TextsOf(page ? page->view : nullptr);
}

// The last one is the topmost.
std::optional<Point> FindText(StringView text) {
  std::optional<Point> centre;
  for (const auto& [shown, bounds] : VisibleTexts()) {
    if (shown == text) centre = Point{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  }
  return centre;
}

testing::AssertionResult Shows(StringView text) {
  Ascii all;
  for (const ScreenText& shown : VisibleTexts()) {
    // Part of a text is enough here, whereas FindText wants the whole of it.
    if (shown.text.find(text) != String::npos) return testing::AssertionSuccess() << "shown: " << ToAscii(shown.text);
    all += " | " + ToAscii(shown.text);
  }
  return testing::AssertionFailure() << "no \"" << ToAscii(text) << "\" in" << all;
}

String FocusedText() { return FirstTextOf(CFocusManager::Instance().GetFocusedNode()); }

void OpenTab(StringView title) {
  // Tabs exist only in the advanced mode with a form open; CurrentTabTitle reads that form.
  ASSERT_TRUE(IsShown(PageId::Advanced) && CurrentForm());
  PressUntil(
      SCAN_RIGHT, [title] { return CurrentTabTitle() == title; }, title);
}

// Starting from the first row makes the rows above the focus reachable by going down. Where
// several rows share a prompt, the first one met wins, unless the focus is on another of them
// already.
void FocusRow(StringView prompt) {
  if (IsRowFocused(prompt)) return;
  fake::Press(SCAN_HOME);
  PressUntil(
      SCAN_DOWN, [prompt] { return IsRowFocused(prompt); }, prompt);
}

// Enter settles before it returns, so each link is looked for in the form that the last one
// opened.
void OpenForm(std::initializer_list<StringView> links) {
  for (const StringView link : links) {
    FocusRow(link);
    Enter();
  }
}

void ChooseOption(StringView prompt, StringView option) {
  FocusRow(prompt);
  ASSERT_TRUE(FocusedItem() && FocusedItem()->node.widgetType == WidgetType::ComboBox);
  // Fetched while the focus is still known to be on the combo box, before Enter opens the list.
  const COptionList* list = FocusedItem()->node.As<CComboBox>()->GetDropDown();
  Enter();
  fake::Press(SCAN_HOME);
  PressUntil(
      SCAN_DOWN, [&] { return list->GetRow(list->GetCurrentIndex())->GetText() == option; }, option);
  Enter();
}

// Skips hidden rows, so of two rows with the same prompt the shown one is read. A check box has no
// text, and its value comes from the widget's first data byte. Clipping starts at the value's own
// view, so a row that is scrolled out of sight can be read too.
String RowValue(StringView prompt) {
  for (const auto& row : FindFormBody(*CurrentForm()).children) {
    const LayoutNode* value = FindRowPart(*row, EngineKind::Value);
    if (!value || row->item.state == ControlState::Hidden || PromptOf(*row) != prompt) continue;
    return value->valueType == ValueType::Check ? (value->widget->GetData().at(0) ? u"On" : u"Off")
                                                : FirstTextOf(value->view);
  }
  return u"(no such row)";
}

void SaveShot(const char* name) {
  if (const char* folder = std::getenv("ORVO_SHOTS"))
    fake::Graphics().SavePng((Ascii(folder) + "/" + name + ".png").c_str());
}

}  // namespace orvo::test
