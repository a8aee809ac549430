// The dialogs, as the engine and other drivers get them while setup runs.
#include "engine/engine.h"
#include "engine/strings/hii_strings.h"
#include "gui/theme/palette.h"
#include "gui/view/screen_metrics.h"
#include "pages/dialogs/message_box.h"
#include "pages/dialogs/progress_box.h"
#include "pages/dialogs/string_input.h"
#include "pages/model/date_fields.h"
#include "pages/model/navigation.h"
#include "tests/fake/graphics.h"
#include "tests/host/support/driver.h"
#include "tests/host/support/setup_session.h"

namespace orvo::test {
namespace {

TEST(Dialogs, MessageBoxesAnswerWithTheirButtonAndMayNest) {
  StartDriver();
  // Setup puts its own function in this place while it runs. The pointer is kept to check that the
  // text version is back afterwards.
  PostMessageBoxFunction* textBox = gEngine.protocol.PostMessageBox;
  OpenSetup();
  FocusRow(u"Security");
  // The answers are written when a box closes, after the call that opened it has returned to the
  // test, so they must outlive the boxes.
  uint8_t outer = kNoButton;
  uint8_t inner = kNoButton;
  RunInsideSetup([&] { gEngine.protocol.PostMessageBox(u"Outer", u"Go on?", MessageBoxType::YesNo, &outer); });
  // F10 must not open the save question while a box waits. Its Cancel button would show up below.
  Key(SCAN_F10);
  RunInsideSetup([&] { gEngine.protocol.PostMessageBox(u"Inner", u"Look.", MessageBoxType::Ok, &inner); });
  EXPECT_FALSE(Shows(u"Cancel"));
  Escape();
  // Escape answers with the second button even though this box has only one.
  EXPECT_EQ(inner, kSecondButton);
  EXPECT_TRUE(Shows(u"Go on?"));
  // The inner box is gone and the outer one answers to its own variable.
  Click(u"Yes");
  EXPECT_EQ(outer, kFirstButton);
  EXPECT_EQ(FocusedText(), u"Security");

  OpenTab(u"Exit");
  OpenForm({u"Discard Changes and Exit"});
  Click(u"Ok");
  fake::Finish();
  // Leaving setup puts the driver's own function back.
  EXPECT_EQ(gEngine.protocol.PostMessageBox, textBox);
}

TEST(Dialogs, TheOptionsPopupAnswersWithTheCallersIndex) {
  OpenSetup();
  // Only entries 0 and 3 are listed. Disabled is thus the second visible row but has index 3, and
  // the caller must get the 3.
  PostMenuEntry entries[] = {{.token = TokenOf(Str::Enabled)},
                             {.token = PostMenuEntry::kHiddenToken},
                             {.token = TokenOf(Str::No), .kind = PostMenuEntryKind::HotKeyOnly},
                             {.token = TokenOf(Str::Disabled)}};
  uint16_t selected = 0;
  // This value is none of the expected answers, so a call that never finishes cannot pass for one.
  EFI_STATUS status = EFI_NOT_READY;
  const auto show = [&](size_t first, uint16_t count) {
    // The popup may still be waiting when show returns, so its arguments are copied and only the
    // test's own variables are captured by reference.
    RunInsideSetup([&, first, count] {
      status =
          gEngine.protocol.ShowPostMenu(gEngine.hiiHandle, TokenOf(Str::Warning), 0, entries + first, count, &selected);
    });
  };

  show(0, 4);
  // Ok does not count as a choice here and answers EFI_UNSUPPORTED. A click on an entry is what
  // chooses it.
  Click(u"Ok");
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  show(0, 4);
  Click(u"Disabled");
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(selected, 3);
  // Entries 1 and 2 are the hidden one and the one for hot keys only. With nothing to list, the
  // call answers without a click and a message is shown.
  show(1, 2);
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_TRUE(Shows(u"No Valid File"));
}

TEST(Dialogs, TheProgressBoxNeverSaysOneHundred) {
  OpenSetup();
  // The first call fills in this handle, and the later ones pass it back to reach the same box.
  void* box = nullptr;
  const auto step = [&](ProgressBoxAction action, size_t percent) {
    RunInsideSetup([&] {
      gEngine.protocol.ShowProgressBox(action, u"Working", u"Please wait.", nullptr, percent, &box, nullptr);
    });
  };
  step(ProgressBoxAction::Open, 0);
  step(ProgressBoxAction::Update, 42);
  EXPECT_TRUE(FindText(u"Progress: 42%"));
  SaveShot("progress");
  // Each further update at 100 adds a dot, up to three, and then starts again with none. The user
  // sees that work goes on although the number stands at 99.
  for (const StringView dots : {u"", u".", u"..", u"...", u""}) {
    step(ProgressBoxAction::Update, 100);
    EXPECT_TRUE(FindText(u"Progress: 99%" + String(dots)));
  }
  step(ProgressBoxAction::Close, 0);
  EXPECT_TRUE(IsShown(PageId::Advanced));
}

// What follows a closed box may keep the loop away for long, so the box goes at once, not at the next pass.
TEST(Dialogs, AClosedProgressBoxIsGoneFromTheScreenAtOnce) {
  OpenSetup();
  // The bare page is the reference. After the close every pixel must be as it was.
  const std::vector<uint32_t> page = fake::Graphics().pixels;
  std::vector<uint32_t> boxed;
  std::vector<uint32_t> closed;
  // All three steps run in one callback, so the loop has no pass between them. The box has to draw
  // and remove itself.
  RunInsideSetup([&] {
    RunProgressBox(ProgressBoxAction::Open, u"Working", u"Please wait.");
    RunProgressBox(ProgressBoxAction::Update, u"Working", u"Please wait.", 42);
    boxed = fake::Graphics().pixels;
    RunProgressBox(ProgressBoxAction::Close);
    closed = fake::Graphics().pixels;
  });
  EXPECT_NE(boxed, page);
  EXPECT_TRUE(closed == page);
}

TEST(Dialogs, TheStringInputBoxChangesTheBufferOnlyOnOk) {
  OpenSetup();
  // Four characters and the terminator of the literal make five units. The box is told of four
  // characters, and the longest text still ends in a terminator.
  char16_t buffer[] = u"ab\0\0";
  for (const StringView button : {u"Cancel", u"Ok"}) {
    // In the second pass this shows that Cancel left the buffer alone.
    EXPECT_EQ(StringView(buffer), u"ab");
    RunInsideSetup([&] { ShowStringInputBox(nullptr, 0, 0, buffer, 4); });
    TypeText(u"cdef");
    SaveShot("string_input");
    Click(button);
  }
  // The typed text is added to "ab", and the limit of four keeps only its "cd".
  EXPECT_EQ(StringView(buffer), u"abcd");
}

// ---- The message box's layout, on every screen and in scripts of every width

struct Screen {
  uint32_t width;
  uint32_t height;
};

struct BoxLayoutCase {
  Screen screen;
  AsciiView language;
};

class MessageBoxLayout : public testing::TestWithParam<BoxLayoutCase> {};

// Both stay at -1 when no band is on the screen.
struct BoxRows {
  int top = -1;
  int bottom = -1;  // the first row below the band
};

// Down the left edge of the screen, where neither text nor button is.
BoxRows BandRows() {
  BoxRows rows;
  const fake::GraphicsDevice& screen = fake::Graphics();
  for (uint32_t y = 0; y < screen.Height(); ++y) {
    if (screen.ColorAt(1, y) != (palette::kPanel & 0xFFFFFF)) continue;
    if (rows.top < 0) rows.top = static_cast<int>(y);
    // The last match wins, so the height is simply bottom minus top.
    rows.bottom = static_cast<int>(y) + 1;
  }
  return rows;
}

struct ShownBox {
  BoxRows band;
  std::vector<ScreenText> texts;  // the title and the text, without the buttons' captions
  std::vector<Rect> buttons;      // of the captions, Ok first
};

// Captions are known by their text alone, so they must be given in the language that is shown. A
// message equal to a caption would count as a button.
ShownBox ReadBox(std::initializer_list<StringView> captions) {
  ShownBox box{BandRows()};
  for (ScreenText& shown : VisibleTexts()) {
    const bool caption = std::find(captions.begin(), captions.end(), StringView(shown.text)) != captions.end();
    // The bounds are copied before the text may be moved away in the next line.
    if (caption) box.buttons.push_back(shown.bounds);
    if (!caption && !shown.text.empty()) box.texts.push_back(std::move(shown));
  }
  return box;
}

// Message boxes have their buttons centred. The options popup and the string input have them at
// the right.
enum class Buttons { Centred, AtTheRight };

// Everything lies in the band, in the screen, and above the buttons, which stand together in the middle of a message
// box and at the right end of a list's column.
void ExpectTidy(const ShownBox& box, const char* what, Buttons buttons = Buttons::Centred) {
  SCOPED_TRACE(what);
  const int width = static_cast<int>(fake::Graphics().Width());
  const int height = static_cast<int>(fake::Graphics().Height());
  ASSERT_GE(box.band.top, 0);
  // The band must not touch the edges of the screen, neither here nor at the bottom.
  EXPECT_GT(box.band.top, 0);
  EXPECT_LT(box.band.bottom, height);
  ASSERT_FALSE(box.buttons.empty());
  const Rect& first = box.buttons.front();
  for (const ScreenText& text : box.texts) {
    SCOPED_TRACE(ToAscii(text.text).substr(0, 60));
    EXPECT_GE(text.bounds.top, box.band.top);
    // No text may reach down into the row of the buttons.
    EXPECT_LE(text.bounds.bottom, first.top);
    EXPECT_GE(text.bounds.left, 0);
    EXPECT_LE(text.bounds.right, width);
  }
  for (const Rect& button : box.buttons) {
    EXPECT_EQ(button.top, first.top);
    EXPECT_LT(button.bottom, box.band.bottom);
  }
  const auto centre = [](const Rect& caption) { return (caption.left + caption.right) / 2; };
  // The middle lies between the centres of the first and the last caption. With one button both
  // are the same.
  const int middle = (centre(box.buttons.front()) + centre(box.buttons.back())) / 2;
  // The tolerance grows with the screen: 12 pixels at a width of 1024 and 8 at 640. It allows for
  // captions of unequal width.
  if (buttons == Buttons::Centred) EXPECT_NEAR(middle, width / 2, width / 100 + 2);
  if (buttons == Buttons::AtTheRight) EXPECT_GT(middle, width / 2);
}

// Returns while the box waits; the box keeps copies of the texts.
void ShowDriverBox(const String& title, const String& text, MessageBoxType type) {
  RunInsideSetup([&] { gEngine.protocol.PostMessageBox(title.c_str(), text.c_str(), type, nullptr); });
}

String Repeated(StringView text, size_t times) {
  String all;
  for (size_t time = 0; time < times; ++time) all += text;
  return all;
}

TEST_P(MessageBoxLayout, FollowsItsTextsAndKeepsThemInTheBand) {
  const auto [screen, language] = GetParam();
  // Mode and language must be set before setup opens, since its pages are laid out and written
  // with them.
  fake::Graphics().SetModes({{screen.width, screen.height}}, 0);
  SetPlatformLanguage(language);
  OpenSetup();
  const Ascii shot = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "-" + Ascii(language) + "-";
  const auto save = [&](const char* name) { SaveShot((shot + name).c_str()); };
  // The captions are looked up after setup has opened, so they are in the language of the case.
  const String ok = GetHiiString(Str::Ok);
  const String cancel = GetHiiString(Str::Cancel);

  RunInsideSetup([] { ShowMessageBox(Str::Error, Str::InvalidPassword); });
  // This smallest box is the measure for the help box below.
  const ShownBox small = ReadBox({ok});
  save("short");
  ExpectTidy(small, "one line");
  ASSERT_EQ(small.buttons.size(), 1u);
  Escape();

  RunInsideSetup([] { ShowMessageBox(Str::HotKeyHelpTitle, Str::HotKeyHelpText, MessageBoxType::OkCancel); });
  const ShownBox help = ReadBox({ok, cancel});
  save("help");
  ExpectTidy(help, "fifteen lines");
  EXPECT_EQ(help.buttons.size(), 2u);
  // The band grows by the text, and keeps its margin under the buttons.
  EXPECT_GT(help.band.bottom - help.band.top, small.band.bottom - small.band.top + 10 * ScaleY(14));
  // Two pixels are allowed for rounding.
  EXPECT_NEAR(help.band.bottom - help.buttons[0].bottom, small.band.bottom - small.buttons[0].bottom, 2);
  Escape();

  // A driver's texts: a name without a blank in it, a title of many words, a paragraph taller than the screen.
  ShowDriverBox(u"Save Failed", u"These settings could not be saved:\n" + Repeated(u"W", 300), MessageBoxType::YesNo);
  save("long-word");
  // 300 letters without a blank are wider than each of the screens, so the word has to be broken
  // to stay inside.
  ExpectTidy(ReadBox({GetHiiString(Str::Yes), GetHiiString(Str::No)}), "a long word");
  Escape();

  const String sentence = u"The value is inconsistent with the settings of the other questions on this form. ";
  // The title comes to 420 characters and the text to 80 sentences, so neither fits even on the
  // largest screen.
  ShowDriverBox(Repeated(u"Inconsistent setting ", 20), Repeated(sentence, 80), MessageBoxType::Ok);
  const ShownBox tall = ReadBox({ok});
  save("very-long");
  ExpectTidy(tall, "taller than the screen");
  // Title and text must each be one block, in this order. The check also guards the two lookups by
  // index that follow.
  ASSERT_EQ(tall.texts.size(), 2u);
  EXPECT_TRUE(tall.texts[1].text.ends_with(u"...")) << "the text is cut short where the screen ends";
  EXPECT_TRUE(tall.texts[0].text.ends_with(u"...")) << "so is the title";
  Escape();
  // With all four boxes closed, the page from before is in front again.
  EXPECT_TRUE(IsShown(PageId::Advanced));
}

INSTANTIATE_TEST_SUITE_P(, MessageBoxLayout,
                         testing::Values(BoxLayoutCase{{1024, 768}, "en-US"}, BoxLayoutCase{{1024, 768}, "de-DE"},
                                         BoxLayoutCase{{1024, 768}, "ru-RU"}, BoxLayoutCase{{1024, 768}, "ja-JP"},
                                         BoxLayoutCase{{640, 480}, "de-DE"}, BoxLayoutCase{{640, 480}, "ja-JP"},
                                         BoxLayoutCase{{1920, 1080}, "ru-RU"}, BoxLayoutCase{{1920, 1080}, "en-US"}));

// The pop-up is as high as its entries, up to ten rows; a long help text is cut short above the list.
TEST(Dialogs, TheOptionsPopupFollowsItsEntries) {
  OpenSetup();
  // All entries have the same caption, so the visible rows can be counted by it.
  std::vector<PostMenuEntry> entries(12, {.token = TokenOf(Str::Enabled)});
  uint16_t selected = 0;
  std::vector<int> heights;
  for (const uint16_t count : {3, 12}) {
    // The popup waits after the call has returned. The entries and the answer therefore live
    // outside the loop, and the count is copied.
    RunInsideSetup([&, count] {
      gEngine.protocol.ShowPostMenu(gEngine.hiiHandle, TokenOf(Str::Warning), TokenOf(Str::HotKeyHelpText),
                                    entries.data(), count, &selected);
    });
    SaveShot(count == 3 ? "options-short" : "options-long");
    const ShownBox box = ReadBox({GetHiiString(Str::Ok), GetHiiString(Str::Cancel)});
    ExpectTidy(box, count == 3 ? "three entries" : "twelve entries", Buttons::AtTheRight);
    heights.push_back(box.band.bottom - box.band.top);
    std::vector<Rect> rows;
    String help;
    for (const ScreenText& text : box.texts) {
      if (text.text == GetHiiString(Str::Enabled)) rows.push_back(text.bounds);
      // The help text is the one that starts with a left arrow. That holds even after its end is
      // cut off.
      if (text.text.starts_with(u"\u2190")) help = text.text;
    }
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(help.ends_with(u"...")) << "the help text is cut short";
    // The last visible row must lie close above the buttons, for three entries as well as for a
    // full list.
    EXPECT_LT(box.buttons[0].top - rows.back().bottom, 40) << "no empty rows under the entries";
    if (count == 3) EXPECT_EQ(rows.size(), 3u);
    Escape();
  }
  // Ten rows against three are seven more, so the difference must exceed the height of six.
  EXPECT_GT(heights[1], heights[0] + 6 * ScaleY(14));
}

// The box and the buttons follow the prompt, short or long, and stay in the band.
TEST(Dialogs, TheStringInputBoxFollowsItsPrompt) {
  OpenSetup();
  std::vector<int> heights;
  // The second prompt repeats one sentence 30 times, enough to wrap over many lines.
  for (const String& prompt : {String(u"Name:"), Repeated(u"Type the name that the drive is to carry. ", 30)}) {
    RunInsideSetup([&] { AskForText(u"Drive name", prompt, u"", 16); });
    SaveShot(heights.empty() ? "string-input-short" : "string-input-long");
    const ShownBox box = ReadBox({GetHiiString(Str::Ok), GetHiiString(Str::Cancel)});
    ExpectTidy(box, "string input", Buttons::AtTheRight);
    heights.push_back(box.band.bottom - box.band.top);
    // The prompt is picked out by how it begins, since its end may be cut off and the title is in
    // the list too.
    const auto shown = std::find_if(box.texts.begin(), box.texts.end(), [](const ScreenText& text) {
      return text.text.starts_with(u"Type the name") || text.text == u"Name:";
    });
    ASSERT_NE(shown, box.texts.end());
    EXPECT_LT(box.buttons[0].top - shown->bounds.bottom, 110) << "no empty room between the prompt and the field";
    Escape();
  }
  // The box must grow with the long prompt by more than four lines.
  EXPECT_GT(heights[1], heights[0] + 4 * ScaleY(14));
}

// Long texts are cut short where the next line of the box begins.
TEST(Dialogs, TheProgressBoxKeepsLongTextsApart) {
  OpenSetup();
  const String title = Repeated(u"Updating the firmware of the drive ", 6);
  const String text = Repeated(u"Do not switch the machine off while this goes on. ", 30);
  // Opening and updating in one callback puts the percentage on the screen before the texts are
  // read.
  RunInsideSetup([&] {
    RunProgressBox(ProgressBoxAction::Open, title, text);
    RunProgressBox(ProgressBoxAction::Update, title, text, 42);
  });
  SaveShot("progress-long");
  std::vector<Rect> shown;
  for (const StringView start : {u"Updating", u"Do not", u"Progress: 42%"}) {
    // The list is kept in a variable because the iterator found in it is used further down.
    const std::vector<ScreenText> texts = VisibleTexts();
    const auto found =
        std::find_if(texts.begin(), texts.end(), [&](const ScreenText& each) { return each.text.starts_with(start); });
    ASSERT_NE(found, texts.end()) << ToAscii(String(start));
    // The title and the text are too long and must end in dots. The progress line is short and
    // must be whole.
    if (start != u"Progress: 42%") EXPECT_TRUE(found->text.ends_with(u"...")) << ToAscii(String(start));
    shown.push_back(found->bounds);
  }
  // The three are stored from top to bottom, so each must end before the next begins.
  EXPECT_LE(shown[0].bottom, shown[1].top);
  EXPECT_LE(shown[1].bottom, shown[2].top);
  const auto [top, bottom] = BandRows();
  EXPECT_GE(shown[0].top, top);
  EXPECT_LE(shown[2].bottom, bottom);
  RunInsideSetup([] { RunProgressBox(ProgressBoxAction::Close); });
}

TEST(DateFields, HoldEachValueToTheCalendar) {
  // The value to keep is read back after storing, and the day is checked after every edit because
  // month and year can change it too.
  struct Edit {
    ItemKind field;
    uint16_t typed;
    uint16_t kept;
    uint8_t day;
  };
  using enum ItemKind;
  // This is the state that StoreDateField and ReadDateField share. The 31st is chosen so that a
  // shorter month has to pull it back.
  gEditedTime = {.Year = 2024, .Month = 1, .Day = 31};
  // The edits build on each other, so their order matters. February 2024 brings the day from 31 to
  // 29, and the year 2097 to 28. It stays 28 in December, as a lost day does not come back. Hour
  // 25 and second 60 become 0, while month 13, day 40, day 0 and the years go to the nearest
  // limit: 12, 31, 1, 2097 and 1998.
  for (const Edit& edit :
       {Edit{Hour, 25, 0, 31}, Edit{Month, 2, 2, 29}, Edit{Year, 2150, 2097, 28}, Edit{Year, 1990, 1998, 28},
        Edit{Month, 13, 12, 28}, Edit{Day, 40, 31, 31}, Edit{Day, 0, 1, 1}, Edit{Second, 60, 0, 1}}) {
    StoreDateField(edit.field, edit.typed);
    EXPECT_EQ(ReadDateField(edit.field), edit.kept);
    EXPECT_EQ(gEditedTime.Day, edit.day);
  }
}

}  // namespace
}  // namespace orvo::test
