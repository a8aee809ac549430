// The checks of another driver's form in the graphical setup: an INCONSISTENT_IF holds on every editor, before the
// form is left and before a save; a NO_SUBMIT_IF on every road that saves. The form is laid out by hand as UEFI 2.10
// defines it, each question inside a condition scope, so that the setup is measured against the standard and not
// against our own form compiler.
#include "base/load_option.h"
#include "base/nvram.h"
#include "tests/host/support/boot_options.h"
#include "tests/host/support/ifr_writer.h"
#include "tests/host/support/setup_session.h"
#include "uefi/hii_ifr.h"

namespace orvo::test {
namespace {

constexpr EFI_GUID kFormSetGuid = "6B2E9D14-70A3-4C5F-8B61-D4F03A27C9E5"_guid;  // IfrWriter's
constexpr uint16_t kVarStoreId = 1;
constexpr const char16_t* kVarStoreName = u"Checks";

// The strings of the package, tokens 1 and up.
enum Token : uint16_t {
  kTitle = 1,
  kHelp,
  kLevel,
  kTurbo,
  kMode,
  kOff,
  kOn,
  kAuto,
  kName,
  kKey,
  kServiceDay,
  kServiceTime,
  kLimit,
  kFifteen,
  kTurboNeedsLevel,
  kNoAuto,
  kShortName,
  kShortKey,
  kDayTaken,
  kTimeTaken,
  kNineRefused,
};
// The place in this list makes the token: the first text is kTitle, 1, and the last of the 21 is
// kNineRefused. A new text goes into the list and the enum at the same place, or the prompts and
// errors after it shift by one.
const std::vector<String> kTexts = {u"Checked Device",
                                    u"Settings that their driver checks.",
                                    u"Level",
                                    u"Turbo",
                                    u"Mode",
                                    u"Off",
                                    u"On",
                                    u"Auto",
                                    u"Name",
                                    u"Key",
                                    u"Service Day",
                                    u"Service Time",
                                    u"Limit",
                                    u"Fifteen does not fit.",
                                    u"Turbo needs a level of 50 or more.",
                                    u"Auto is not for this device.",
                                    u"A name has three letters or more.",
                                    u"A key has three characters or more.",
                                    u"That day is taken.",
                                    u"That time is taken.",
                                    u"Nine cannot be stored."};

// Ids start at 1, as 0 is no valid question id in IFR. kLevelId is also an operand: Turbo's check
// reads the level through it.
enum Id : uint16_t { kLevelId = 1, kTurboId, kModeId, kNameId, kKeyId, kDayId, kTimeId, kLimitId };

// Where the questions keep their values in the varstore.
#pragma pack(push, 1)
struct Stored {
  uint8_t level;
  uint8_t turbo;
  uint8_t mode;
  uint8_t limit;
  char16_t name[8];
  char16_t key[4];
  EFI_HII_DATE day;
  EFI_HII_TIME time;
  uint8_t padding;
};
#pragma pack(pop)
// These offsets go into the question headers: 4 single bytes, then 8 * 2 for the name make 20, 4 *
// 2 for the key make 28, 4 for the date make 32, and 3 for the time with one of padding make 36.
static_assert(offsetof(Stored, name) == 4 && offsetof(Stored, key) == 20 && offsetof(Stored, day) == 28);
static_assert(offsetof(Stored, time) == 32 && sizeof(Stored) == 36);

// A date or time as a number: the bytes of its value, the first the lowest, as a browser compares them.
constexpr uint32_t kTakenDay = 2024 | 3 << 16 | 15 << 24;  // 2024-03-15
constexpr uint32_t kTakenTime = 12 | 20 << 8 | 30 << 16;   // 12:20:30

constexpr uint16_t kStandardDefaults = 0;  // UEFI 2.10, EFI_HII_DEFAULT_CLASS_STANDARD

Bytes U32(uint32_t value) { return Op(EFI_IFR_UINT32_OP, ByteWriter().U32(value).Finish()); }

// The opcode carries the token of its error text and opens a scope for the expression. The
// condition describes the bad case: when it is true, the value is refused and the text shown.
Bytes Check(uint8_t code, Token error, std::initializer_list<Bytes> expression) {
  return Scoped(code, U16Body(error), expression);
}
Bytes Inconsistent(Token error, std::initializer_list<Bytes> expression) {
  return Check(EFI_IFR_INCONSISTENT_IF_OP, error, expression);
}
// IFR expressions are postfix: the question's own value and the constant go on the stack, and
// EQUAL replaces them with the result.
Bytes ThisIs(Bytes constant) { return Cat({Op(EFI_IFR_THIS_OP), constant, Op(EFI_IFR_EQUAL_OP)}); }
// Compares the number of characters, so for a length of 3, "ab" gives 2 < 3 and is refused, and
// "abc" passes.
Bytes ShorterThan(uint8_t length) {
  return Cat({Op(EFI_IFR_THIS_OP), Op(EFI_IFR_LENGTH_OP), U8(length), Op(EFI_IFR_LESS_THAN_OP)});
}

Bytes Header(Token prompt, Id id, size_t offset) {
  return QuestionHeader(prompt, kHelp, id, kVarStoreId, static_cast<uint16_t>(offset));
}

// One byte from 0 to 100, in steps of five.
Bytes Numeric(Token prompt, Id id, size_t offset, std::initializer_list<Bytes> inside) {
  const Bytes body =
      ByteWriter().Append(Header(prompt, id, offset)).U8(EFI_IFR_TYPE_NUM_SIZE_8).U8(0).U8(100).U8(5).Finish();
  return Scoped(EFI_IFR_NUMERIC_OP, body, inside);
}

Bytes Option(Token text, uint8_t value) {
  return Op(EFI_IFR_ONE_OF_OPTION_OP, ByteWriter().U16(text).U8(0).U8(EFI_IFR_TYPE_NUM_SIZE_8).U8(value).Finish());
}

// A standard default for a one-byte question.
Bytes Default(uint8_t value) {
  return Op(EFI_IFR_DEFAULT_OP, ByteWriter().U16(kStandardDefaults).U8(EFI_IFR_TYPE_NUM_SIZE_8).U8(value).Finish());
}

Bytes Questions() {
  // The conditions are constantly false, so no row is hidden, grayed or disabled by them. They are
  // there for their scopes: a check has to be found however deep its question is nested.
  const Bytes falseCondition = Op(EFI_IFR_FALSE_OP);
  const auto within = [&](uint8_t condition, std::initializer_list<Bytes> inside) {
    return Scoped(condition, {falseCondition, Cat(inside)});
  };
  // Turbo's check reads this, level, 50, LESS_THAN, AND: with Turbo on and a level of 10, 10 < 50
  // makes both sides true and the change is refused, while a level of 50 passes. It alone depends
  // on a second question. Limit carries NO_SUBMIT_IF instead, which counts at a save and not while
  // editing.
  return Cat({
      within(EFI_IFR_SUPPRESS_IF_OP,
             {within(EFI_IFR_GRAY_OUT_IF_OP, {Numeric(kLevel, kLevelId, offsetof(Stored, level),
                                                      {Default(15), Inconsistent(kFifteen, {ThisIs(U8(15))})})})}),
      within(EFI_IFR_GRAY_OUT_IF_OP,
             {Scoped(EFI_IFR_CHECKBOX_OP, Cat({Header(kTurbo, kTurboId, offsetof(Stored, turbo)), Bytes{0}}),
                     {Inconsistent(kTurboNeedsLevel, {Op(EFI_IFR_THIS_OP), Ref(kLevelId), U8(50),
                                                      Op(EFI_IFR_LESS_THAN_OP), Op(EFI_IFR_AND_OP)})})}),
      within(EFI_IFR_DISABLE_IF_OP,
             {Scoped(EFI_IFR_ONE_OF_OP, Cat({Header(kMode, kModeId, offsetof(Stored, mode)), Bytes{0, 0, 2, 1}}),
                     {Option(kOff, 0), Option(kOn, 1), Option(kAuto, 2), Inconsistent(kNoAuto, {ThisIs(U8(2))})})}),
      within(EFI_IFR_SUPPRESS_IF_OP,
             {Scoped(EFI_IFR_STRING_OP, Cat({Header(kName, kNameId, offsetof(Stored, name)), Bytes{0, 8, 0}}),
                     {Inconsistent(kShortName, {ShorterThan(3)})})}),
      within(EFI_IFR_GRAY_OUT_IF_OP,
             {Scoped(EFI_IFR_PASSWORD_OP,
                     Cat({Header(kKey, kKeyId, offsetof(Stored, key)), ByteWriter().U16(1).U16(4).Finish()}),
                     {Inconsistent(kShortKey, {ShorterThan(3)})})}),
      within(EFI_IFR_DISABLE_IF_OP,
             {Scoped(EFI_IFR_DATE_OP, Cat({Header(kServiceDay, kDayId, offsetof(Stored, day)), Bytes{0}}),
                     {Inconsistent(kDayTaken, {ThisIs(U32(kTakenDay))})})}),
      within(EFI_IFR_SUPPRESS_IF_OP,
             {Scoped(EFI_IFR_TIME_OP, Cat({Header(kServiceTime, kTimeId, offsetof(Stored, time)), Bytes{0}}),
                     {Inconsistent(kTimeTaken, {ThisIs(U32(kTakenTime))})})}),
      within(
          EFI_IFR_GRAY_OUT_IF_OP,
          {within(EFI_IFR_SUPPRESS_IF_OP, {Numeric(kLimit, kLimitId, offsetof(Stored, limit),
                                                   {Check(EFI_IFR_NO_SUBMIT_IF_OP, kNineRefused, {ThisIs(U8(9))})})})}),
  });
}

// The varstore comes before the form, whose questions name it by kVarStoreId. Its name, GUID and
// size must agree with the variable that the fixture writes: "Checks" here is kVarStoreName in
// ASCII, and the size is the 36 bytes of Stored.
Bytes Package() {
  const Bytes varStore = Op(EFI_IFR_VARSTORE_EFI_OP, ByteWriter()
                                                         .U16(kVarStoreId)
                                                         .Write(kFormSetGuid)
                                                         .U32(kStored)
                                                         .U16(sizeof(Stored))
                                                         .TerminatedAscii("Checks")
                                                         .Finish());
  const Bytes form = Scoped(EFI_IFR_FORM_OP, ByteWriter().U16(1).U16(kTitle).Finish(), {Questions()});
  return IfrWriter(kTitle, kHelp).Raw(varStore).Raw(form).Package();
}

class DriverChecks : public testing::Test {
 protected:
  DriverChecks() {
    PrepareBoard();
    // Start values within reach of a refusal: level 10 + 5 is 15, day 13 + 2 is 15, hour 10 + 2 is
    // 12, and a level below 50 rules out Turbo. The fields left out are zero.
    Stored stored{.level = 10, .name = u"unit", .day = {2024, 3, 13}, .time = {10, 20, 30}};
    WriteVariable(kVarStoreName, kFormSetGuid, kStored, AsBytes(stored));
    // Forms and strings travel in one package list, because a token is looked up among the strings
    // of the same list.
    const Bytes packages = Cat({Package(), fake::MakeStringPackage("en-US", kTexts)});
    fake::AddPackageList(fake::MakePackageList(kFormSetGuid, packages));
  }

  static Bytes Saved() { return ReadVariable(kVarStoreName, kFormSetGuid).value(); }

  // Reads the whole variable, changes it and writes it back, so the other fields keep their
  // values. The tests call it before the setup opens.
  static void Change(const std::function<void(Stored&)>& change) {
    Stored stored = *LoadAt<Stored>(Saved());
    change(stored);
    WriteVariable(kVarStoreName, kFormSetGuid, kStored, AsBytes(stored));
  }

  static void OpenCheckedForm() {
    OpenSetup();
    OpenTab(u"Advanced");
    OpenForm({u"Checked Device"});
  }

  // The driver's text is up; Enter closes its box.
  static testing::AssertionResult Refuses(StringView text) {
    testing::AssertionResult shown = Shows(text);
    // Without the box, Enter would act on whatever has the focus and spoil the steps that follow.
    if (shown) Enter();
    return shown;
  }
};

TEST_F(DriverChecks, EveryEditorTakesBackWhatTheFormFindsInconsistent) {
  Stored expected = *LoadAt<Stored>(Saved());
  OpenCheckedForm();
  const auto typing = [](StringView prompt, StringView text) {
    return [=] {
      FocusRow(prompt);
      TypeText(text);
    };
  };
  // The pickers open on their first field, the day or the hour, and the first step selects it.
  const auto stepping = [](StringView prompt, int steps) {
    return [=] {
      FocusRow(prompt);
      Enter();
      // The first Enter opens the picker and the last accepts it; with two steps the day goes 13,
      // 14, 15.
      for (int step = 0; step < steps; ++step) Key(SCAN_UP);
      Enter();
    };
  };
  // The name loses three of the four letters of "unit", and one is too few. The key is typed
  // twice, the second time to confirm it, and "ab" has two characters where three are needed.
  const struct {
    StringView prompt;
    std::function<void()> edit;
    StringView error;
  } edits[] = {
      {u"Level", typing(u"Level", u"+"), u"Fifteen does not fit."},  // a step of five, taken at once
      {u"Turbo", [] { Click(u"On"); }, u"Turbo needs a level of 50 or more."},
      {u"Mode",
       [] {
         Click(u"Off");
         Click(u"Auto");
       },
       u"Auto is not for this device."},
      {u"Name", typing(u"Name", u"\b\b\b\r"), u"A name has three letters or more."},
      {u"Key", typing(u"Key", u"\rab\rab\r\r"), u"A key has three characters or more."},
      {u"Service Day", stepping(u"Service Day", 2), u"That day is taken."},
      {u"Service Time", stepping(u"Service Time", 2), u"That time is taken."},
  };
  for (const auto& [prompt, edit, error] : edits) {
    const String shown = RowValue(prompt);
    edit();
    EXPECT_TRUE(Refuses(error)) << ToAscii(String(prompt));
    EXPECT_EQ(RowValue(prompt), shown);
  }

  // One step reaches 14 and 11, which are allowed. Had a refused 15 or 12 been kept, the step
  // would start from there and the row would not show 03/14.
  stepping(u"Service Day", 1)();
  stepping(u"Service Time", 1)();
  EXPECT_EQ(RowValue(u"Service Day"), u"03/14/2024");
  OpenTab(u"Exit");
  OpenForm({u"Save Changes"});
  Click(u"Ok");
  expected.day.Day = 14;
  expected.time.Hour = 11;
  EXPECT_EQ(Saved(), ToBytes(AsBytes(expected))) << "only the day and the time that fit were stored";
}

TEST_F(DriverChecks, AnInconsistentFormIsNotLeftByAnotherTabNorSaved) {
  // Three units are copied, the third being the terminator, so the name reads as "ab" although the
  // t of "unit" still follows.
  Change([](Stored& stored) { std::copy_n(u"ab", 3, stored.name); });
  const Bytes before = Saved();
  OpenCheckedForm();
  const std::function<void()> waysOut[] = {
      [] { Key(SCAN_RIGHT); },
      [] { Click(u"Boot"); },
      [] { Escape(); },
      [] {
        Click(u"Save & Exit");
        Click(u"Ok");
      },
      [] {
        Key(SCAN_F10);
        Click(u"Ok");
      },
  };
  // A refused way out leaves tab and form as they were, so the next way starts from the same
  // place.
  for (size_t way = 0; way < std::size(waysOut); ++way) {
    waysOut[way]();
    EXPECT_TRUE(Refuses(u"A name has three letters or more.")) << way;
    EXPECT_EQ(CurrentTabTitle(), u"Advanced") << way;
    EXPECT_TRUE(Shows(u"Advanced\\Checked Device")) << way;
  }
  EXPECT_EQ(fake::CurrentOutcome(), fake::Outcome::Running);
  EXPECT_EQ(Saved(), before);

  // The repair proves the cause: with "abc" the same key that was refused first now reaches the
  // next tab.
  Click(u"ab");
  TypeText(u"c\r");
  Key(SCAN_RIGHT);
  EXPECT_EQ(CurrentTabTitle(), u"Monitor");
}

TEST_F(DriverChecks, DefaultsThatDoNotFitAreNamedAtOnce) {
  OpenCheckedForm();
  // The level's own default, 15, is the value its check refuses, so loading defaults runs straight
  // into it.
  Key(SCAN_F5);
  Click(u"Ok");
  EXPECT_TRUE(Refuses(u"Fifteen does not fit."));
  EXPECT_EQ(RowValue(u"Level"), u"15") << "the driver's default stands, and the form keeps the user";
  // The level is moved off 15 first; otherwise the second road to the defaults would change
  // nothing here.
  FocusRow(u"Level");
  TypeText(u"20\r");
  Click(u"Optimized Defaults(F5)");
  Click(u"Ok");
  EXPECT_TRUE(Refuses(u"Fifteen does not fit."));
}

TEST_F(DriverChecks, AValueThatMayNotBeSubmittedIsNotSavedOnAnyRoad) {
  // Limit is set in the variable, so the form opens with a 9 in it. NO_SUBMIT_IF does not hold the
  // user on the form, only a save, which is why the first road can go to the Exit tab.
  Change([](Stored& stored) { stored.limit = 9; });
  AddBootOption(1);
  AddBootOption(2);
  WriteOrder(kBootOrderName, {1, 2});
  const Bytes before = Saved();
  OpenCheckedForm();
  // From the Exit tab, through the advanced page's buttons and the easy page, to the boot order page.
  const std::function<void()> saves[] = {
      [] {
        OpenTab(u"Exit");
        OpenForm({u"Save Changes and Exit"});
        Click(u"Ok");
      },
      [] {
        Key(SCAN_F10);
        Click(u"Ok");
      },
      [] {
        Click(u"Save & Exit");
        Click(u"Ok");
      },
      [] {
        Key(SCAN_F7);
        Click(u"Save & Exit(F10)");
        Click(u"Ok");
      },
      [] {
        Key(SCAN_F7);
        Escape();
        Click(u"Ok");
        Click(u"Boot Order");
        const Point first = *FindText(u"Option 1");
        const Point second = *FindText(u"Option 2");
        fake::Drag(first.x, first.y, second.x, second.y);
        Settle();
        Escape();
        Click(u"Ok");
      },
  };
  // The order of the roads is fixed: a road starts on the page where the one before it was
  // refused.
  for (size_t road = 0; road < std::size(saves); ++road) {
    saves[road]();
    EXPECT_TRUE(Refuses(u"Nine cannot be stored.")) << road;
    EXPECT_EQ(fake::CurrentOutcome(), fake::Outcome::Running) << road;
  }
  EXPECT_EQ(Saved(), before);
  // The boot order is not the driver's variable, but the refused save must leave it alone too,
  // even after the drag.
  EXPECT_EQ(ReadOrder(kBootOrderName), (OptionOrder{1, 2}));
}

}  // namespace
}  // namespace orvo::test
