// Forms laid out by hand as UEFI 2.10 defines them: an expression is postfix inside the scope of the opcode that holds
// it, either plain or, as the common form compilers emit it, with its first opcode opening a scope around the rest.
// Built by hand, so that the engine is measured against the standard and not against our own form compiler.
#include "base/nvram.h"
#include "engine/exit/exit_actions.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/conditions.h"
#include "engine/forms/page_commit.h"
#include "tests/host/engine/forms/forms_fixture.h"
#include "tests/host/support/ifr_writer.h"

namespace orvo::test {
namespace {

using State = ControlConditionState;

constexpr EFI_GUID kFormSetGuid = "6B2E9D14-70A3-4C5F-8B61-D4F03A27C9E5"_guid;  // IfrWriter's
constexpr uint16_t kVarStoreId = 1;
constexpr uint8_t kScopeBit = 0x80;
constexpr uint16_t kPlatformDefaults = 0x4000;

// The strings of the package, tokens 1 and up.
enum Token : uint16_t { kPrompt = 1, kHelp, kFiveRefused, kSixInconsistent, kNever, kSevenRefused, kText, kCharset };
const std::vector<String> kTexts = {
    u"Prompt", u"Help", u"Five is refused", u"Six does not fit", u"Never", u"Seven is refused", u"a5z!", u"az09"};

enum Id : uint16_t { kShown = 1, kGrayed, kDisabled, kSuppressed, kComputed, kDefaults, kMapped = 10, kNested };

Bytes Text() { return Op(EFI_IFR_TEXT_OP, ByteWriter().U16(kPrompt).U16(kHelp).U16(0).Finish()); }

// A one-byte NUMERIC, without storage unless a varstore is named.
Bytes Numeric(uint16_t questionId, std::initializer_list<Bytes> inside, uint16_t varStoreId = 0, uint16_t offset = 0) {
  const Bytes body = ByteWriter()
                         .Append(QuestionHeader(kPrompt, kHelp, questionId, varStoreId, offset))
                         .U8(0)  // one byte; then its minimum, maximum and step
                         .U8(0)
                         .U8(0xFF)
                         .U8(1)
                         .Finish();
  return Scoped(EFI_IFR_NUMERIC_OP, body, inside);
}

// A DEFAULT of one byte for the default class `defaultId`.
Bytes DefaultOf(uint16_t defaultId, uint8_t value) {
  return Op(EFI_IFR_DEFAULT_OP, ByteWriter().U16(defaultId).U8(EFI_IFR_TYPE_NUM_SIZE_8).U8(value).Finish());
}

Bytes VarStoreAccess(uint8_t code, uint16_t offset) {
  return Op(code, ByteWriter().U16(kVarStoreId).U16(offset).U8(EFI_IFR_TYPE_NUM_SIZE_8).Finish());
}

// The layout of the common form compilers: the first opcode of a longer expression opens a scope around the rest.
Bytes ScopedFirst(std::initializer_list<Bytes> expression) {
  Bytes all = Cat(expression);
  all[1] |= kScopeBit;
  return Cat({all, Op(EFI_IFR_END_OP)});
}

// A TEXT that is grayed out when the expression holds.
Bytes GrayedWhen(std::initializer_list<Bytes> expression) {
  return Scoped(EFI_IFR_GRAY_OUT_IF_OP, {Cat(expression), Text()});
}

Bytes Package() {
  const Bytes varStore =
      Op(EFI_IFR_VARSTORE_EFI_OP,
         ByteWriter().U16(kVarStoreId).Write(kFormSetGuid).U32(kStored).U16(4).TerminatedAscii("Std").Finish());
  const Bytes form = Cat({
      // Checks wherever their questions stand.
      Scoped(EFI_IFR_SUPPRESS_IF_OP,
             {Op(EFI_IFR_FALSE_OP), Numeric(kShown, {Scoped(EFI_IFR_NO_SUBMIT_IF_OP, U16Body(kFiveRefused),
                                                            {Op(EFI_IFR_THIS_OP), U8(5), Op(EFI_IFR_EQUAL_OP)})})}),
      Scoped(EFI_IFR_GRAY_OUT_IF_OP,
             {Op(EFI_IFR_TRUE_OP), Numeric(kGrayed, {Scoped(EFI_IFR_INCONSISTENT_IF_OP, U16Body(kSixInconsistent),
                                                            {Op(EFI_IFR_THIS_OP), U8(6), Op(EFI_IFR_EQUAL_OP)})})}),
      Scoped(EFI_IFR_DISABLE_IF_OP,
             {Op(EFI_IFR_TRUE_OP),
              Numeric(kDisabled, {Scoped(EFI_IFR_NO_SUBMIT_IF_OP, U16Body(kNever), {Op(EFI_IFR_TRUE_OP)})})}),
      Scoped(EFI_IFR_SUPPRESS_IF_OP,
             {Op(EFI_IFR_TRUE_OP), Numeric(kSuppressed, {Scoped(EFI_IFR_NO_SUBMIT_IF_OP, U16Body(kSevenRefused),
                                                                {Op(EFI_IFR_THIS_OP), U8(7), Op(EFI_IFR_EQUAL_OP)})})}),
      // Checks inside their question's scope, under conditions of their own: 8 is inconsistent, 9 only where a
      // SUPPRESS_IF that holds takes the check out, 10 under a GRAY_OUT_IF, which changes nothing for a check.
      Numeric(kNested, {Scoped(EFI_IFR_SUPPRESS_IF_OP,
                               {Op(EFI_IFR_FALSE_OP), Scoped(EFI_IFR_INCONSISTENT_IF_OP, U16Body(kSixInconsistent),
                                                             {Op(EFI_IFR_THIS_OP), U8(8), Op(EFI_IFR_EQUAL_OP)})}),
                        Scoped(EFI_IFR_SUPPRESS_IF_OP,
                               {Op(EFI_IFR_TRUE_OP), Scoped(EFI_IFR_INCONSISTENT_IF_OP, U16Body(kSixInconsistent),
                                                            {Op(EFI_IFR_THIS_OP), U8(9), Op(EFI_IFR_EQUAL_OP)})}),
                        Scoped(EFI_IFR_GRAY_OUT_IF_OP,
                               {Op(EFI_IFR_TRUE_OP), Scoped(EFI_IFR_INCONSISTENT_IF_OP, U16Body(kSixInconsistent),
                                                            {Op(EFI_IFR_THIS_OP), U8(10), Op(EFI_IFR_EQUAL_OP)})})}),
      // Expressions of several opcodes in every place they can stand.
      Scoped(EFI_IFR_RULE_OP, Bytes{1}, {Ref(kShown), U8(9), Op(EFI_IFR_EQUAL_OP)}),
      GrayedWhen({Op(EFI_IFR_RULE_REF_OP, Bytes{1})}),
      GrayedWhen({Op(EFI_IFR_ONES_OP), U8(0), Op(EFI_IFR_GREATER_THAN_OP)}),
      GrayedWhen({Op(EFI_IFR_TRUE_OP), U8(1), U8(2), Op(EFI_IFR_CONDITIONAL_OP), U8(1), Op(EFI_IFR_EQUAL_OP)}),
      GrayedWhen({Op(EFI_IFR_STRING_REF1_OP, U16Body(kText)), Op(EFI_IFR_STRING_REF1_OP, U16Body(kCharset)), U8(0),
                  Op(EFI_IFR_SPAN_OP, Bytes{1}), U8(3), Op(EFI_IFR_EQUAL_OP)}),
      GrayedWhen({ScopedFirst({Op(EFI_IFR_FALSE_OP), Op(EFI_IFR_TRUE_OP), Op(EFI_IFR_OR_OP)})}),
      Numeric(kComputed, {Scoped(EFI_IFR_DEFAULT_OP, ByteWriter().U16(0).U8(EFI_IFR_TYPE_OTHER).Finish(),
                                 {Scoped(EFI_IFR_VALUE_OP, {Ref(kShown), U8(2), Op(EFI_IFR_ADD_OP)})})}),
      // The default classes: standard, manufacturing, the option flag's bit that is no class, and the platform's.
      Numeric(kDefaults,
              {DefaultOf(EFI_HII_DEFAULT_CLASS_STANDARD, 3), DefaultOf(EFI_HII_DEFAULT_CLASS_MANUFACTURING, 4),
               DefaultOf(EFI_IFR_OPTION_DEFAULT_MFG, 5), DefaultOf(kPlatformDefaults, 6)}),
  });
  const Bytes standardMethod = ByteWriter().U16(kPrompt).Write(EFI_HII_STANDARD_FORM_GUID).Finish();
  const Bytes map =
      Scoped(EFI_IFR_FORM_MAP_OP, Cat({U16Body(2), standardMethod}),
             {Numeric(kMapped, {Scoped(EFI_IFR_READ_OP, {VarStoreAccess(EFI_IFR_GET_OP, 0), U8(1), Op(EFI_IFR_ADD_OP)}),
                                Scoped(EFI_IFR_WRITE_OP, {Op(EFI_IFR_THIS_OP), U8(2), Op(EFI_IFR_MULTIPLY_OP),
                                                          VarStoreAccess(EFI_IFR_SET_OP, 1)})})});
  return IfrWriter().Raw(varStore).Form(1).Raw(form).End().Raw(map).Package();
}

class StandardIfr : public FormsTest {
 protected:
  StandardIfr() {
    WriteVariable(u"Std", kFormSetGuid, kStored, Bytes{3, 0, 0, 0});
    const Bytes packages = Cat({Package(), fake::MakeStringPackage("en-US", kTexts)});
    handle_ = fake::AddPackageList(fake::MakePackageList(kFormSetGuid, packages));
    Enter();
  }

  SetupControl& Question(Id id) const {
    return Find(
        [&](const SetupControl& each) { return each.hiiHandle == handle_ && each.questionId == id && each.opcode; });
  }
  const SetupPage& Form() const { return *GetPageRecord(Question(kShown).pageNumber); }

  void Set(Id id, uint8_t value) const { WriteQuestionBytes(Question(id), Bytes{value}); }

  std::vector<State> TextStates() const {
    std::vector<State> states;
    for (const SetupControl* control : Form().controls) {
      if (control->type == SetupControlType::Text) states.push_back(EvaluateControlCondition(*control));
    }
    return states;
  }

  EFI_HII_HANDLE handle_ = nullptr;
};

TEST_F(StandardIfr, ChecksHoldWhereverTheirQuestionsStand) {
  MessageBoxRecorder boxes;
  EXPECT_FALSE(CheckNoSubmit()) << "a disabled question is not part of the form";
  EXPECT_FALSE(CheckPageInconsistency(Form()));

  const std::tuple<Id, uint8_t, String> refusals[] = {{kShown, 5, u"Five is refused"},
                                                      {kSuppressed, 7, u"Seven is refused"}};
  for (const auto& [id, value, text] : refusals) {
    Set(id, value);
    EXPECT_TRUE(CheckNoSubmit());
    EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Refused);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().body, text);
    Set(id, 0);
  }

  Set(kGrayed, 6);
  EXPECT_FALSE(CheckQuestionInconsistency(Question(kShown))) << "only a question's own checks";
  EXPECT_TRUE(CheckQuestionInconsistency(Question(kGrayed)));
  EXPECT_TRUE(CheckPageInconsistency(Form()));
  EXPECT_EQ(boxes.shown.back().body, u"Six does not fit");
  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Refused) << "an inconsistent form is not saved either";
  Set(kGrayed, 0);
  EXPECT_NE(SaveChangesWithoutPrompt(), SaveResult::Refused);
}

TEST_F(StandardIfr, AConditionInsideTheQuestionTakesACheckOutOnlyWhileItHoldsAndSuppresses) {
  const MessageBoxRecorder boxes;
  const std::pair<uint8_t, bool> cases[] = {{8, true}, {9, false}, {10, true}, {0, false}};
  for (const auto& [value, inconsistent] : cases) {
    Set(kNested, value);
    EXPECT_EQ(CheckQuestionInconsistency(Question(kNested)), inconsistent) << int{value};
  }
}

TEST_F(StandardIfr, ExpressionsOfSeveralOpcodesAreEvaluatedWhole) {
  EXPECT_THAT(TextStates(),
              ElementsAre(State::Normal, State::GrayedOut, State::GrayedOut, State::GrayedOut, State::GrayedOut))
      << "a rule, an unsigned comparison, CONDITIONAL's order, SPAN outside every range, and the compilers' layout";
  Set(kShown, 9);
  EXPECT_EQ(TextStates().front(), State::GrayedOut);
  EXPECT_EQ(EvaluateDefaultExpression(Question(kComputed)), Bytes{11});

  const SetupControl& mapped = Question(kMapped);
  EvaluateControlCondition(mapped);
  EXPECT_EQ(ReadQuestionNumber(mapped), 4u) << "READ gives get(raw) + 1";
  EXPECT_THAT(FindCachedVariable(u"Std", kFormSetGuid), ElementsAre(3, 8, 0, 0)) << "WRITE puts this * 2 there";
}

TEST_F(StandardIfr, DefaultsAreReadByTheirDefaultClass) {
  const SetupControl& question = Question(kDefaults);
  EXPECT_EQ(question.standardDefault, Bytes{3});
  EXPECT_EQ(question.manufacturingDefault, Bytes{4});
  for (const auto& [store, value] : {std::pair{kPlatformDefaults, 6}, std::pair{EFI_HII_DEFAULT_CLASS_MANUFACTURING, 4},
                                     std::pair{uint16_t{EFI_IFR_OPTION_DEFAULT_MFG}, 5}}) {
    ApplyDefaultStore(question, store);
    EXPECT_EQ(ReadQuestionNumber(question), static_cast<uint64_t>(value)) << "store " << store;
  }
}

}  // namespace
}  // namespace orvo::test
