// The four tabs of the widget gallery.
#include "tests/firmware/images/gallery/gallery.h"

#include "base/debug.h"
#include "base/format.h"
#include "gui/containers/flow_container.h"
#include "gui/containers/free_layout_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/linear_scroll_container.h"
#include "gui/containers/setup_page_container.h"
#include "gui/containers/sliding_page.h"
#include "gui/containers/sliding_panel.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/control/widget_host.h"
#include "gui/input/input_manager.h"
#include "gui/widgets/busy_spinner.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/clock_display.h"
#include "gui/widgets/combo_box.h"
#include "gui/widgets/date_picker.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/labeled_icon.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/separator.h"
#include "gui/widgets/slider.h"
#include "gui/widgets/time_picker.h"
#include "gui/widgets/toggle_switch.h"
#include "gui/widgets/value_item.h"
#include "tests/firmware/images/gallery/stage.h"

namespace orvo {
namespace {

using namespace stage;

constexpr int kTabWidth = 976;
constexpr int kTabHeight = 670;
// Thirty seconds before midnight on 28 February of a leap year, so stepping the day leads to the
// 29th, and small steps of the time reach the ends of the hour and minute ranges. The date and the
// time question share it.
constexpr EFI_TIME kSampleTime{.Year = 2000, .Month = 2, .Day = 28, .Hour = 23, .Minute = 59, .Second = 30};

constexpr Property kCaption[] = {Size(220, 24), Font(13), TextColor(palette::kTextMuted)};
constexpr Property kCard[] = {Background(palette::kSurface)};
constexpr Property kIconButton[] = {Style(style::kListButton),
                                    TextX(0),
                                    Set(PropertyId::IconPlacement, IconPlacement::Left),
                                    Set(PropertyId::IconSize, 24),
                                    Icon(ImageId::ChevronRight),
                                    Icon(ImageId::ChevronRightFocused, Look::Focused),
                                    Icon(ImageId::ChevronRightDisabled, Look::Disabled)};

// Makes a handler that logs a control's actions under a name. The handler keeps the pointer and
// not the text, so the name must outlive the control; the callers pass string literals.
Handler Log(const char* name) {
  return [name](WidgetAction action, EventValue value) {
    // Relies on the order of WidgetAction: FocusGained and whatever is numbered after it are
    // dropped, as is Focus, which is tested separately.
    const bool noise = action >= WidgetAction::FocusGained || action == WidgetAction::Focus;
    if (!noise) DebugPrint("%a: action %d value %lx\n", name, action, value.As<uint64_t>());
  };
}

// A control that gets back the value that it reports, as on a page.
template <typename T>
T* AddEditable(CControl* container, const char* name, Properties properties, Value value) {
  T* control = Add<T>(container, properties, std::move(value), Log(name));
  control->BindAsPart([control, log = Log(name)](WidgetAction action, EventValue reported) {
    log(action, reported);
    // Everything is logged, subject to the filter in Log, but only an Activate that carries a
    // value is written back. An Activate without one leaves the control's data and state as they
    // are.
    if (action != WidgetAction::Activate || !reported) return;
    control->SetData(ToBytes(reported.GetBytes()));
    control->SetState(ControlState::Normal);
  });
  return control;
}

void AddCaption(CControl* tab, int x, int y, StringView text) {
  Add<CTextLabel>(tab, {At(x, y), Style(kCaption)}, Text(text));
}

// ---- Looks: a row for each control, a column for each look

constexpr int kLookColumn = 164;
constexpr int kLookRow = 48;

// Adds one control per look, all with the same properties and value. The optional prepare step
// sets what the value can't express, and it runs before the look is applied.
template <typename T>
void AddLooks(CControl* tab, int row, StringView name, Properties properties, const Value& value,
              void (*prepare)(T*) = nullptr) {
  // The first 36 pixels are left for the column names. Row 12, the last one that BuildLooks adds,
  // starts at 36 + 12 * 48 = 612 and ends at 646, inside the tab's 670.
  const int y = 36 + row * kLookRow;
  AddCaption(tab, 0, y + 5, name);
  for (const Look look : kAllLooks) {
    // The numeric value of the look picks the column, so column 4 starts at 150 + 4 * 164 = 806
    // and ends at 956, within the tab's 976.
    const int x = 150 + static_cast<int>(look) * kLookColumn;
    T* control = Add<T>(tab, {At(x, y), Size(150, 34), Style(properties)}, value);
    if (prepare) prepare(control);
    // Keeps the real pointer from disturbing the look that is set below.
    control->GetNode()->SetAcceptsPointer(false);
    // The focus and hover entry points are called directly on the control instead of moving the
    // real focus, so many controls can show these looks side by side.
    if (look == Look::Focused || look == Look::HoveredFocused) control->OnFocusIn();
    if (look == Look::Hovered || look == Look::HoveredFocused) control->OnPointerEnter({});
    if (look == Look::Disabled) control->SetState(ControlState::Disabled);
  }
}

void BuildLooks(CControl* tab) {
  int column = 0;
  // These names must stand in the numeric order of Look, because AddLooks places its controls by
  // that number and nothing else ties a name to its column.
  for (const StringView name : {u"Normal", u"Focused", u"Disabled", u"Hovered", u"Hovered and focused"}) {
    AddCaption(tab, 153 + kLookColumn * column++, 4, name);
  }
  const Value on{ValueType::Check, {1}}, off{ValueType::Check, {0}};
  // The check boxes are added with an empty value, so the checked row gets its mark through this
  // prepare step, whereas the toggles take theirs from the values on and off.
  const auto check = [](CCheckBox* box) { box->SetChecked(true); };
  int row = 0;
  AddLooks<CTextLabel>(tab, row++, u"Label", {Font(14), Style(style::kAccentTextLooks)}, Text(u"Label"));
  AddLooks<CPushButton>(tab, row++, u"Button", {Style(style::kButton)}, Text(u"Button"));
  AddLooks<CPushButton>(tab, row++, u"Long text", {Style(style::kButton)}, Text(u"Optimierte Standardwerte laden"));
  AddLooks<CPushButton>(tab, row++, u"Flat button", {Style(style::kFlatButton)}, Text(u"Настройки"));
  AddLooks<CPushButton>(tab, row++, u"Button with icon", {Style(kIconButton)}, Text(u"Submenu"));
  AddLooks<CEditBox>(tab, row++, u"Edit box", {Style(style::kEditBox)}, Number(ValueType::Unsigned16, 3200, 0, 9999));
  AddLooks<CComboBox>(tab, row++, u"Combo box", {Style(style::kComboBox)}, Choice({u"Auto", u"Manual"}));
  AddLooks<CToggleSwitch>(tab, row++, u"Toggle, on", {Style(style::kToggle)}, on);
  AddLooks<CToggleSwitch>(tab, row++, u"Toggle, off", {Style(style::kToggle)}, off);
  AddLooks<CCheckBox>(tab, row++, u"Check box", {Style(style::kCheckBox)}, {});
  AddLooks<CCheckBox>(tab, row++, u"Checked", {Style(style::kCheckBox)}, {}, check);
  AddLooks<CValueItem>(tab, row++, u"Value item", {Style(style::kValueItem)}, Text(u"Favourite"));
  AddLooks<CSelectableListItem>(tab, row++, u"List item",
                                {Font(14), Style(style::kTextLooks), Style(style::kFlatLooks)}, Text(u"List item"));
}

// ---- Form: rows of a prompt and a value in a scrolling list

template <typename T>
void AddQuestion(CControl* list, const char* name, Properties properties, Value value) {
  // The row takes its height from its content, a prompt and a value that are both 34 high. The
  // name serves twice, as the prompt on the screen and as the name in the log.
  auto* row =
      Add<CFreeLayoutContainer>(list, {Width(kTabWidth - 16), AutoHeight(), LayoutMargins(16, 8), Style(style::kRow)});
  Add<CTextLabel>(row, {Size(560, 34), Font(14), Style(style::kTextLooks)}, Text(ToUtf16(name)));
  AddEditable<T>(row, name, {Size(280, 34), Style(properties)}, std::move(value));
}

void BuildForm(CControl* tab) {
  auto* list = Add<CVerticalListContainer>(tab, {Size(kTabWidth, kTabHeight)});
  // Shared by most of the rows below. The password row passes the edit box style alone, so it is
  // the one edit box here without AutoCommit.
  const Properties combo = {Style(style::kComboBox)}, edit = {Style(style::kEditBox), Enable(PropertyId::AutoCommit)};
  AddQuestion<CComboBox>(list, "Choice", combo, Choice(NumberedOptions(25), 2));
  AddQuestion<CEditBox>(list, "Byte", edit, Number(ValueType::Unsigned8, 20, 0, 255, 5));
  AddQuestion<CToggleSwitch>(list, "Toggle", {Style(style::kToggle)}, {ValueType::Check, {0}});
  AddQuestion<CDatePicker>(list, "Date", {Style(style::kPicker)}, {ValueType::Date, ValueBytes(kSampleTime)});
  AddQuestion<CTimePicker>(list, "Time", {Style(style::kPicker)}, {ValueType::Time, ValueBytes(kSampleTime)});
  AddQuestion<CEditBox>(list, "Signed", edit, Number(ValueType::Signed32, -2, -7, 100, 5));
  AddQuestion<CEditBox>(list, "Hexadecimal", edit,
                        Number(ValueType::Unsigned16, 0xBEEF, 0, 0xFFFF, 1, DisplayBase::Hexadecimal));
  AddQuestion<CEditBox>(list, "String", edit, TypedText(ValueType::String, 2, 60, u"Workstation"));
  AddQuestion<CEditBox>(list, "Password", {Style(style::kEditBox)}, TypedText(ValueType::Password, 0, 8));
  AddQuestion<CComboBox>(list, "Coloured", combo, Choice({u"[:C,04,FFF2B700,33F2B700]Warm", u"Plain"}));
  AddQuestion<CComboBox>(list, "Marker", combo, Choice({u"Off", u"On", u"[:M,06,R....]Locked"}));
  AddQuestion<CToggleSwitch>(list, "Switch",
                             {Style(style::kSwitch), Set(PropertyId::ToggleLabels, ToggleLabels::PwmDc)},
                             {ValueType::Check, {1}});
  // Adds six more combo boxes with 2, 4, 6, 8, 10 and 12 options, which brings the list to 18 rows
  // and gives popups of different lengths at different heights of the tab.
  for (int count = 2; count <= 12; count += 2)
    AddQuestion<CComboBox>(list, "More", combo, Choice(NumberedOptions(count)));
}

// ---- Containers

void AddBranch(CControl* parent, const String& name, int depth) {
  // Each level is a child of the row above it, and depth counts down to the leaves, which aren't
  // expandable. From depth 2, "Menu 1" gets 3 children with 3 leaves each, the last being "Menu
  // 1.3.3": 13 rows for a branch and 52 for the four in BuildContainers.
  auto* row = Add<CTreeNodeContainer>(parent, {Style(style::kTreeRow), Set(PropertyId::Expandable, depth > 0)},
                                      Text(name), Log("Tree"));
  for (int child = 1; depth > 0 && child <= 3; ++child) AddBranch(row, Format(u"%s.%d", name, child), depth - 1);
}

void AddRemovableItem(CControl* list, const String& name) {
  auto* item = Add<CValueItem>(list, {Size(290, 28), Style(style::kValueItem)}, Text(name), Log("Item"));
  item->BindAsPart([item](WidgetAction, EventValue request) {
    // The item takes itself out of the list when it reports a Remove request. Nothing after this
    // line uses the item, and new code here should keep to that.
    if (request.As<ValueItemRequest>() == ValueItemRequest::Remove) item->GetNode()->Remove();
    // The removed item may have held the focus, so the input manager is asked to see that
    // something has it. This runs after the removal, and also for events that remove nothing.
    CInputManager::Instance().EnsureFocus();
  });
}

void AddTiles(CControl* container, int count, int width, int height) {
  for (const String& name : NumberedOptions(count)) {
    Add<CPushButton>(container, {Size(width, height), Style(style::kTile)}, Text(name), Log("Tile"));
  }
}

// Builds a scrolling strip of eight tiles that is meant to overflow: upright, 8 tiles of 50 need
// at least 400 pixels where 270 are given; lying, 8 tiles of 160 need 1280 where 976 are given.
void AddStrip(CControl* tab, const char* name, Properties properties, int tileWidth) {
  // Serves as the strip's data and also sets the number of tiles, so the two stay equal when
  // entries are added or removed.
  constexpr uint16_t kOrder[] = {0, 1, 2, 3, 4, 5, 6, 7};
  auto* strip =
      Add<CLinearScrollContainer>(tab, {Style(properties), Style(kCard), ListSpacing(4, 2), Interactive(false)},
                                  {.data = ValueBytes(kOrder)}, Log(name));
  AddTiles(strip, std::size(kOrder), tileWidth, 50);
}

// Lays the samples out in three columns at x = 0, 333 and 666, each 310 wide, so the last ends at
// 976, the tab's width. Captions stand 24 pixels above their samples.
void BuildContainers(CControl* tab) {
  AddCaption(tab, 0, 0, u"Tree");
  auto* tree = Add<CVerticalListContainer>(tab, {At(0, 24), Size(310, 228), Style(kCard)});
  for (int branch = 1; branch <= 4; ++branch) AddBranch(tree, Format(u"Menu %d", branch), 2);

  AddCaption(tab, 333, 0, u"Option list");
  // Starts 3 pixels left of its column and is 6 wider than the other samples, so it reaches from
  // 330 to 646 and sticks out equally on both sides.
  AddEditable<COptionList>(tab, "List", {At(330, 24), Width(316), Style(style::kOptionList)},
                           Choice(NumberedOptions(25)));

  AddCaption(tab, 666, 0, u"Value items");
  auto* items = Add<CVerticalListContainer>(tab, {At(666, 24), Size(310, 228), Style(kCard)});
  for (const String& name : NumberedOptions(12)) AddRemovableItem(items, name);

  AddCaption(tab, 0, 270, u"Vertical strip");
  AddStrip(tab, "Column", {At(0, 294), Size(310, 270), Set(PropertyId::Orientation, 0)}, 310);

  AddCaption(tab, 333, 270, u"Flow");
  // Two tiles fit on a line: 4 + 148 + 2 + 148 + 4 = 306 of the 310 pixels. The six tiles thus
  // make three lines.
  AddTiles(
      Add<CFlowContainer>(tab, {At(333, 294), Size(310, 270), Style(kCard), LayoutMargins(4, 4), LayoutSpacing(2, 2)}),
      6, 148, 50);

  AddCaption(tab, 666, 270, u"Sliding panel (top right corner)");
  // The frame clips its children, so the panel can't be seen outside the frame while it slides.
  // The panel's right edge, 110 + 200, lies exactly on the frame's.
  auto* frame =
      Add<CPageContainer>(tab, {At(666, 294), Size(310, 270), Style(kCard), Enable(PropertyId::ClipChildren)});
  AddTiles(Add<CSlidingPanel>(frame, {At(110, 0), Size(200, 270), Set(PropertyId::Orientation, 0), ListSpacing(4, 2)}),
           4, 196, 40);

  AddCaption(tab, 0, 582, u"Horizontal strip");
  AddStrip(tab, "Row", {At(0, 606), Size(kTabWidth, 50), Set(PropertyId::Orientation, 1)}, 160);
}

// ---- Displays

void AddSpinners(CControl* tab) {
  const auto add = [tab](int x, SpinnerSpeed speed) {
    auto* spinner = Add<CBusySpinner>(tab, {At(x, 130), Size(31, 31)});
    spinner->SetSpeed(speed);
    return spinner;
  };
  CBusySpinner* const spinners[] = {add(333, SpinnerSpeed::SixFrames), add(383, SpinnerSpeed::TenFrames),
                                    add(433, SpinnerSpeed::Medium), add(483, SpinnerSpeed::Slow)};
  // The last two spinners differ in their images as well as their speed, so the indexes here
  // depend on the order of the array above.
  spinners[2]->SetFixedImage(ImageId::ChevronUpFocused);
  spinners[3]->SetStillImage(ImageId::SpinnerStopped);
  // The handler captures the array by value, which copies the four pointers. It has to, since the
  // handler outlives this function's local array.
  Add<CPushButton>(tab, {At(530, 128), Size(116, 35), Style(style::kButton)}, Text(u"Run or stop"),
                   [spinners](WidgetAction action, EventValue) {
                     if (action != WidgetAction::Activate) return;
                     // Each spinner is flipped from its own state, so spinners that are out of
                     // step stay so.
                     for (CBusySpinner* spinner : spinners) spinner->SetRunning(!spinner->IsRunning());
                   });
}

void AddImageButton(CControl* tab, int x, CImageButton::Transition transition) {
  auto* button = Add<CImageButton>(tab, {At(x, 24), Size(134, 36), Image(ImageId::ToggleOn)});
  button->SetTransition(transition);
  button->BindAsPart([button](WidgetAction, EventValue) {
    // The image that is set at the moment is the only record of on or off, so the next one is
    // derived from it. It is set before the transition starts, which leaves the transition the new
    // image to bring in.
    button->SetImageId(button->GetStyle().image.normal.id == ImageId::ToggleOn ? ImageId::ToggleOff
                                                                               : ImageId::ToggleOn);
    button->StartTransition();
  });
}

void AddDialog(CControl* tab) {
  // The dialog's content is 576 wide and starts at 200, which centres it in the 976 of the tab:
  // 200 + 576 + 200. The Cancel button ends on the same right edge, 646 + 130 = 776.
  auto* dialog = Add<CSlidingPage>(tab, {At(0, 300), Size(kTabWidth, 150), Background(palette::kPanel)});
  Add<CTextLabel>(dialog, {At(200, 16), Size(576, 28), Font(18), Style(style::kTextLooks)}, Text(u"Dialog"));
  Add<CSeparator>(dialog, {At(200, 46), Size(576, 10), TextColor(palette::kSeparator)});
  auto* box = Add<CCheckBox>(dialog, {At(200, 104), Style(style::kCheckBox)}, {}, Log("Box"));
  // The box's check mark is changed here, by inverting what the box itself holds; no value is kept
  // elsewhere.
  box->BindAsPart([box](WidgetAction, EventValue) { box->SetChecked(!box->IsChecked()); });
  Add<CPushButton>(dialog, {At(506, 96), Size(130, 35), Style(style::kButton)}, Text(u"Ok"), Log("Ok"));
  Add<CPushButton>(dialog, {At(646, 96), Size(130, 35), Style(style::kButton)}, Text(u"Cancel"), Log("Cancel"));
}

void BuildDisplays(CControl* tab) {
  AddCaption(tab, 0, 0, u"Dial");
  Add<CSlider>(tab, {At(0, 24), Size(200, 200), SetPair(PropertyId::StartAngle, 90, PropertyId::EndAngle, 360)},
               Number(ValueType::Unsigned16, 450, 0, 900));
  AddCaption(tab, 333, 0, u"Clock");
  Add<CClockDisplay>(tab, {At(333, 24), Style(style::kClock)}, {}, Log("Clock"));
  AddCaption(tab, 333, 100, u"Spinners");
  AddSpinners(tab);
  AddCaption(tab, 333, 190, u"Progress");
  // The value goes in as raw bytes, so its type is spelled out: the braces make it four bytes,
  // whatever the literal's own type.
  Add<CProgressBar>(tab, {At(333, 220), Width(310), Style(style::kProgressBar)}, {.data = ValueBytes(uint32_t{60})});

  AddCaption(tab, 690, 0, u"Image buttons");
  AddImageButton(tab, 690, CImageButton::Transition::Slide);
  AddImageButton(tab, 840, CImageButton::Transition::Grow);
  AddCaption(tab, 690, 100, u"Image view, labeled icon");
  Add<CImageView>(tab,
                  {At(690, 130), Size(32, 32), Image(ImageId::Placeholder), Image(ImageId::ChevronUp, Look::Hovered)});
  Add<CLabeledIcon>(tab, {At(740, 134), Size(60, 24), Font(12), TextColor(palette::kText), Background(palette::kPanel)},
                    Text(u"1.350 V"));
  AddDialog(tab);
}

// Makes the given tab the only visible page among its siblings and slides it in.
void ShowTab(CPageContainer* tab) {
  // A tab that is already showing is left alone, so activating its button again doesn't replay the
  // slide.
  if (tab->GetNode()->IsVisible()) return;
  for (CViewNode* other : tab->GetNode()->GetParent()->Children()) {
    CPageContainer* page = other->GetOwnerAs<CPageContainer>();
    // Siblings that aren't page containers are skipped and keep their visibility.
    if (!page) continue;
    // Slides are stopped on every page, the new one included, before visibility changes, so a
    // quick change of tabs leaves no earlier slide running when the new one starts.
    page->StopSlide();
    other->SetVisible(page == tab);
  }
  tab->StartSlideIn();
}

}  // namespace

// Nests the parts as screen, book, then tab strip and page area. The book is centred across the
// screen, 24 + 976 + 24 = 1024, and the area ends at 52 + 670 = 722 of the book's 728.
void BuildGallery(CViewNode* top) {
  auto* screen = Add<CPageContainer>(top, {Size(1024, 768), Background(palette::kGround)});
  auto* book = Add<COrvoSetupPageContainer>(screen, {At(24, 20), Size(kTabWidth, 728)});
  auto* strip = Add<CHorizontalListContainer>(book, {Size(kTabWidth, 36), Enable(PropertyId::TracksHighlight)});
  auto* area = Add<CPageContainer>(book, {At(0, 52), Size(kTabWidth, kTabHeight), Enable(PropertyId::ClipChildren)});

  const std::pair<StringView, void (*)(CControl*)> tabs[] = {
      {u"Looks", BuildLooks}, {u"Form", BuildForm}, {u"Containers", BuildContainers}, {u"Displays", BuildDisplays}};
  // All four tabs are built at once and then only shown or hidden, so a control keeps its value
  // and state while another tab is open.
  for (const auto& [name, build] : tabs) {
    auto* tab = Add<CPageContainer>(area, {Size(kTabWidth, kTabHeight)});
    build(tab);
    // The first tab is recognised by its build function and shown directly, without a slide.
    // ShowTab relies on the others being hidden here, since it returns early for a visible tab.
    tab->GetNode()->SetVisible(build == BuildLooks);
    auto* button = Add<CPushButton>(
        strip, {Size(130, 36), Style(style::kFlatButton), Font(18), Enable(PropertyId::ActivateOnFocus)}, Text(name),
        Log("Tab"));
    // Captures the pointer by value, because the variable tab ends with each pass of the loop.
    button->BindAsPart([tab](WidgetAction action, EventValue) {
      if (action != WidgetAction::Activate) return;
      ShowTab(tab);
      // Comes after ShowTab, when the page is visible, and moves the focus from the strip to a
      // control inside the page.
      GiveFocus(CViewNode::FindNextFocusable(tab->GetNode()->GetFirstChild()));
    });
  }
  // Done last, when the strip has its buttons; the list's content node, not the strip's own node,
  // is their parent.
  GiveFocus(strip->GetListContent()->GetFirstChild());
}

}  // namespace orvo
