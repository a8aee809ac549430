// Typing, range checks and steps of the edit box.
#include "gui/widgets/edit_box.h"

#include "gui/control/widget_host.h"
#include "gui/widgets/push_button.h"
#include "tests/host/gui/widgets/widget_test.h"

namespace orvo {
namespace {

// Types keys into an edit box on an in-memory page and checks three things: the value it reports,
// the text it shows and the errors it raises. AddBox puts a box on the page and focuses it, so
// Type reaches it, and the handler from Record gathers the reports until TakeReports hands them
// over and empties the list. Errors arrive through hooks of the widget host, which a
// WidgetHostTakeover replaces. This counter is global and keeps its count from one test to the
// next.
int gRangeErrors = 0;

class EditBox : public WidgetTest {
 protected:
  const WidgetHostTakeover host_{{.showRangeError = [](BoundItem*) { ++gRangeErrors; }}};

  // The newest box always has the focus. Boxes added earlier stay on the page, so adding one also
  // makes the previous box lose the focus.
  CEditBox* AddBox(Value value, bool autoCommit = true) {
    auto* box = Add<CEditBox>(page, {Size(280, 34), Style(style::kEditBox), Set(PropertyId::AutoCommit, autoCommit)},
                              std::move(value), Record());
    Focus(box);
    return box;
  }
};

TEST_F(EditBox, CommitsNumbersOfTheRangeOnItsGridAndRefusesOthers) {
  using enum ValueType;
  // Typed digits replace the old number. A value between two steps goes down to the grid, which
  // starts at the minimum: with -7 and steps of 5, 16 is 23 above the minimum, becomes 20 above it
  // and commits as 13. '+' and '-' commit without Enter, and still report when the value is
  // already at its limit.
  const struct {
    Value value;
    StringView keys;
    // No value means that the entry is refused: one range error, no report, and the old number is
    // shown again.
    std::optional<int64_t> committed;
    StringView shown;
  } cases[] = {
      {Number(Unsigned8, 20, 0, 255, 5), u"13\r", 10, u"10"},
      {Number(Unsigned8, 20, 0, 255, 5), u"300\r", std::nullopt, u"20"},
      {Number(Unsigned8, 20, 10, 99), u"5\r", std::nullopt, u"20"},
      {Number(Unsigned8, 20, 10, 99), u"\b\b\r", std::nullopt, u"20"},
      {Number(Unsigned8, 0, 0, 0), u"0\r", 0, u"0"},
      {Number(Unsigned8, 0, 0, 255, 1, DisplayBase::Hexadecimal), u"aG1\r", 0xA1, u"A1"},
      {Number(Signed32, 3, -7, 100, 5), u"16\r", 13, u"13"},
      {Number(Signed32, 3, -7, 100, 1), u"6\r", 6, u"6"},
      {Number(Signed8, 0, -120, 5), u"4\r", 4, u"4"},
      {Number(Signed8, -2, -7, 5, 5), u"-", -7, u"-7"},
      {Number(Unsigned8, 0, 0, 255, 5), u"-", 0, u"0"},
      {Number(Unsigned8, 255, 0, 255, 5), u"+", 255, u"255"},
      {Number(Unsigned64, 1, 0, -1), u"18446744073709551615\r", -1, u"18446744073709551615"},
      {Number(Unsigned64, 1, 0, -1), u"18446744073709551616\r", std::nullopt, u"1"},
      {Number(Signed64, 1, INT64_MIN, INT64_MAX), u"18446744073709551615\r", std::nullopt, u"1"},
      {Number(Signed64, INT64_MAX - 1, INT64_MIN, INT64_MAX, 1), u"+", INT64_MAX, u"9223372036854775807"},
  };
  for (const auto& [value, keys, committed, shown] : cases) {
    SCOPED_TRACE(ToAscii(keys));
    gRangeErrors = 0;
    CEditBox* box = AddBox(value);
    Type(keys);
    // The value is compared as 64 bits, so a negative number has to be reported with its sign
    // extended, even from an 8-bit type.
    EXPECT_EQ(TakeReports(), committed ? std::vector{Activated(*committed)} : std::vector<Reported>());
    EXPECT_EQ(gRangeErrors, committed ? 0 : 1);
    EXPECT_EQ(box->GetShownText(), shown);
  }
}

TEST_F(EditBox, LeavingCommitsOnceEvenWhenTheErrorBoxTakesTheFocus) {
  auto* button = Add<CPushButton>(page, {At(0, 100), Size(100, 30)}, Text(u"Ok"), [](WidgetAction, EventValue) {});
  AddBox(Number(ValueType::Unsigned8, 20, 0, 99));
  Type(u"42");
  // No Enter was typed, so the commit can only come from the loss of focus. The button has a
  // handler of its own, which keeps its click out of the reports.
  ClickOn(button, 5, 5);
  EXPECT_THAT(TakeReports(), ElementsAre(Activated(42)));

  AddBox(Number(ValueType::Unsigned8, 20, 10, 99));
  const WidgetHostTakeover clearing({.showRangeError = [](BoundItem*) {
    ++gRangeErrors;
    // Takes the focus away while the box is still handling the refused entry. Losing the focus
    // also commits, so without a guard the same 5 would be refused twice.
    CFocusManager::Instance().Clear();
  }});
  Type(u"5\r");
  // Nothing zeroes the counter in this test. The last row of the table above commits and leaves it
  // at 0.
  EXPECT_EQ(gRangeErrors, 1);
}

TEST_F(EditBox, AStringKeepsItsLengthsAndTakesNoControlCharacters) {
  CEditBox* box = AddBox(TypedText(ValueType::String, 2, 5, u"ab"), false);
  CInputManager::Instance().DispatchKey(fake::CharacterKey(u'\t', EFI_LEFT_SHIFT_PRESSED));
  // Text is appended to a string: "ab" has room for three more characters, so the 'd' is dropped.
  // With auto commit off, '+' is an ordinary character here.
  Type(u" +cd\r");
  EXPECT_EQ(LoadString(lastValue), u"ab +c");

  // Too short a text is named with the minimum and stays, to be finished.
  static size_t named = 0;
  // A copy of the current host with one hook changed, so the other hooks stay as they are.
  WidgetHost naming = gWidgetHost;
  naming.showTextTooShort = [](BoundItem*, size_t minimum) { named = minimum; };
  const WidgetHostTakeover host(naming);
  TakeReports();
  // Four backspaces leave "a" of "ab +c", one character below the minimum of 2.
  Type(u"\b\b\b\b\r");
  EXPECT_THAT(TakeReports(), IsEmpty());
  EXPECT_EQ(named, 2u);
  EXPECT_EQ(box->GetShownText(), u"a");
  Type(u"z\r");
  EXPECT_EQ(LoadString(lastValue), u"az");

  box->SetData({});
  EXPECT_EQ(box->GetShownText(), u"");
}

TEST_F(EditBox, PlusAndMinusOnAStringAreLeftToItsDriver) {
  std::vector<uint32_t> keyStates;
  // Auto commit stays on here, unlike in the other text tests. The key state is read during the
  // call, where it tells which key caused it; Enter gives 0.
  AddBox(TypedText(ValueType::String, 0, 8, u"Auto"))->BindAsPart([&](WidgetAction, EventValue) {
    keyStates.push_back(EditBoxKeyState());
  });
  Type(u"+-\r");
  EXPECT_THAT(keyStates, ElementsAre(kEditBoxPlusKey, kEditBoxMinusKey, 0));
}

TEST_F(EditBox, APasswordIsMaskedAndItsReceiverMayRefuseCharacters) {
  CEditBox* box = AddBox(TypedText(ValueType::Password, 0, 8), false);
  box->BindAsPart([](WidgetAction, EventValue character) {
    // The receiver answers through the event's value: what it sets there decides whether the box
    // takes the character.
    if (character.As<char16_t>() == u'#') character.Set(kRejectedCharacter);
  });
  Type(u"a#b-456789");
  // Without the '#', nine characters are left for eight places, so the 9 is dropped.
  EXPECT_EQ(box->GetEditText(), u"ab-45678");
  EXPECT_EQ(box->GetShownText(), u"********");
}

}  // namespace
}  // namespace orvo
