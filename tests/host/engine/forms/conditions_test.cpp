// Expressions, the conditions around controls, and the checks.
#include "engine/forms/conditions.h"

#include "base/format.h"
#include "engine/exit/exit_actions.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/control_editing.h"
#include "engine/passwords/passwords.h"
#include "generated/forms/companion.h"
#include "tests/fake/collation.h"
#include "tests/host/engine/forms/forms_fixture.h"
#include "tests/host/support/ifr_writer.h"

namespace orvo::test {
namespace {

using FormsConditions = FormsTest;
using State = ControlConditionState;

// The prompt of each text control on the page is the expected outcome of the expression around it:
// "true", "false" or the name of an error status. A further case on the form is therefore picked
// up here without a change to the test.
TEST_F(FormsConditions, EveryExpressionGivesWhatItsTextSays) {
  FormSetDriver companion(companion_forms::kForms);
  companion.Install();
  InstallVendorPathText();
  fake::InstallCollation();
  Enter();
  size_t evaluated = 0;
  for (const SetupControl* control : Page(Form::Expressions).controls) {
    if (control->type != SetupControlType::Text) continue;
    ExpressionValue result;
    const EFI_STATUS status = EvaluateExpression(*control, control->condition, result);
    // The number is read only after a successful evaluation. A failure is compared by its status
    // name, and a non-zero number counts as "true".
    const Ascii outcome = EFI_ERROR(status) ? GetStatusName(status) : result.number ? "true" : "false";
    EXPECT_EQ(outcome, ToAscii(Prompt(*control))) << "at position " << control->ordinal;
    // A condition that fails to evaluate has to leave its control usable, just as a false one
    // does.
    EXPECT_EQ(EvaluateControlCondition(*control), outcome == "true" ? State::GrayedOut : State::Normal);
    ++evaluated;
  }
  // Without this, a page that lost its text controls would pass with nothing compared.
  EXPECT_GT(evaluated, 40u);
}

TEST_F(FormsConditions, OnlyEnclosingScopesCountAndHidingWins) {
  Enter();
  // The fields are gray, hide and the expected state. Hiding alone leaves WideShown as it was,
  // while hiding together with graying gives Suppressed and not GrayedOut.
  const std::tuple<bool, bool, State> cases[] = {{false, false, State::Normal},
                                                 {false, true, State::Normal},
                                                 {true, false, State::GrayedOut},
                                                 {true, true, State::Suppressed}};
  for (const auto& [gray, hide, state] : cases) {
    // Edits last from one case to the next, so both questions are set again in every round.
    Edit(Question::WideGray, gray);
    Edit(Question::WideHide, hide);
    EXPECT_EQ(EvaluateControlCondition(Control(Question::WideShown)), state) << gray << hide;
    EXPECT_EQ(EvaluateControlCondition(Control(Question::Onwards)), hide ? State::Suppressed : State::Normal);
    // Options have conditions of their own: WideMode offers three, and loses one while WideHide is
    // set.
    EXPECT_EQ(GetQuestionOptions(Control(Question::WideMode)).options.size(), hide ? 2u : 3u);
  }
}

TEST_F(FormsConditions, AnAccessAttributeOverridesTheConditions) {
  Enter();
  Edit(Question::WideHide, true);
  // The attribute is set on a copy, so that the loaded control keeps its own.
  SetupControl control = Control(Question::Onwards);
  control.access = AccessAttribute::GrayedForUser;
  // WideHide is on and would suppress this control, but the attribute decides alone: Normal at the
  // level the test starts with, GrayedOut once the level is User.
  EXPECT_EQ(EvaluateControlCondition(control), State::Normal);
  SetAccessLevel(AccessLevel::User);
  EXPECT_EQ(EvaluateControlCondition(control), State::GrayedOut);
}

TEST_F(FormsConditions, ChecksShowTheirErrorAndStopTheSave) {
  Enter();
  // Collects the message boxes, whose order is compared at the end.
  MessageBoxRecorder boxes;
  Edit(Question::WideLabel, TextAtWidth(u"", 16));
  EXPECT_FALSE(CheckPageInconsistency(Page(Form::Kinds))) << "an empty text is not checked";
  Edit(Question::WideLabel, TextAtWidth(u"ab", 16));
  EXPECT_TRUE(CheckPageInconsistency(Page(Form::Kinds)));
  Edit(Question::SmallLevel, 13);
  EXPECT_TRUE(CheckPageInconsistency(Page(Form::Basics)));
  // Level 13 breaks the inconsistency check but not the submit check, so this call adds no box.
  EXPECT_FALSE(CheckNoSubmit());
  Edit(Question::SmallLevel, 14);
  // Level 14 is the reverse case: the save itself runs the submit check, is refused, and has
  // routed nothing to the driver by then.
  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Refused);
  EXPECT_THAT(sample.routed, IsEmpty());

  // One box each for the label, level 13 and level 14. The checks that found nothing showed none.
  // This asserts because the lines below index the list.
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[1].title + u": " + boxes.shown[1].body, u"Inconsistency error: Level 13 is unlucky.");
  EXPECT_EQ(boxes.shown[2].title + u": " + boxes.shown[2].body, u"Submit error: Level 14 cannot be stored.");
}

TEST_F(FormsConditions, AMappedQuestionReadsAndWritesThroughItsExpressions) {
  Enter();
  // Byte offsets within the variable that holds WideMode, each read or written one byte wide.
  constexpr size_t kRaw = 64, kMirror = 65;
  const VariableIndex wide = Control(Question::WideMode).variable;
  // The last raw value has no pair, and so leaves the question as it was.
  for (const auto& [raw, speed, mirror] : {std::tuple{1, 100u, 5u}, {2, 200u, 1u}, {3, 200u, 1u}}) {
    SetVariableNumber(wide, raw, kRaw, 1);
    // The returned state is not needed. Evaluating the control is the step between writing the raw
    // byte and reading the results: raw 1 gives speed 100 and mirror 5, raw 2 gives 200 and 1.
    EvaluateControlCondition(Control(Question::Speed));
    EXPECT_EQ(Value(Question::Speed), speed);
    EXPECT_EQ(GetVariableNumber(wide, kMirror, 1), mirror);
  }
}

TEST_F(FormsConditions, ACopyOfATemplateIsEditedWithoutTheTemplate) {
  Enter();
  const SetupControl& original =
      Find([](const SetupControl& each) { return each.variable == VariableIndex::BootOrder; });
  const SpecialCondition special = FindConditionSpecialVariable(original);
  EXPECT_EQ(special.variable, VariableIndex::BootOptionCount);
  EXPECT_EQ(special.record->kind, SpecialVariableKind::BootOrder);

  // The copied struct still refers to the template's opcode bytes, so the setters below must give
  // the copy bytes of its own before they change anything.
  SetupControl copy = original;
  SetSpecialConditionValue(copy, 2);
  SetQuestionVarOffset(copy, 4);
  SetPromptToken(copy, 77);
  ReplaceQuestionOptions(copy, std::vector<QuestionOption>{{5, 0x1234}, {6, 7}});
  EXPECT_EQ(GetSpecialConditionValue(copy), 2);
  EXPECT_EQ(GetQuestionVarOffset(copy), 4u);
  EXPECT_EQ(GetPromptToken(copy.opcode), 77);
  EXPECT_EQ(ScanQuestionOptions(copy).at(0).value, 0x1234u);
  SetVariableNumber(VariableIndex::BootOptionCount, 2);
  // The copy carries the value 2 and the count is now 2, which is enough to suppress it.
  EXPECT_EQ(EvaluateControlCondition(copy), State::Suppressed);

  // The template still has its marker and its single option after all the edits to the copy.
  EXPECT_EQ(GetSpecialConditionValue(original), kSpecialTemplate);
  EXPECT_EQ(ScanQuestionOptions(original).size(), 1u);
  // A control under an ordinary condition answers with a value of its own, distinct from that of a
  // template.
  EXPECT_EQ(GetSpecialConditionValue(Control(Question::WideShown)), kNotSpecial);
}

TEST_F(FormsConditions, CopiesMadeAlikeAreTheSameUntilOneIsEditedOtherwise) {
  Enter();
  const SetupControl& original =
      Find([](const SetupControl& each) { return each.variable == VariableIndex::BootOrder; });
  // The entry sets both the condition value and the offset: entry 1 gives offset 2, entry 2 gives
  // offset 4.
  const auto copyOf = [&](uint16_t entry, std::vector<QuestionOption> options) {
    SetupControl copy = original;
    SetSpecialConditionValue(copy, entry);
    SetQuestionVarOffset(copy, entry * 2);
    ReplaceQuestionOptions(copy, options);
    return copy;
  };
  const std::vector<QuestionOption> options{{5, 0x1234}, {6, 7}};
  const SetupControl copy = copyOf(1, options);
  EXPECT_TRUE(IsSameControl(original, original));
  EXPECT_TRUE(IsSameControl(copy, copyOf(1, options))) << "bytes of their own, alike";
  // The two packages are different objects, so sameness has to come from comparing contents and
  // not pointers.
  EXPECT_NE(copy.ifr, copyOf(1, options).ifr);

  // The third row keeps both option values and changes only the first member of the second option,
  // from 6 to 8, which must be enough to tell the controls apart.
  const std::pair<const char*, SetupControl> others[] = {
      {"the template", original},
      {"another entry", copyOf(2, options)},
      {"another option", copyOf(1, {{5, 0x1234}, {8, 7}})},
      {"fewer options", copyOf(1, {{5, 0x1234}})},
  };
  for (const auto& [what, other] : others) EXPECT_FALSE(IsSameControl(copy, other)) << what;
  SetupControl renumbered = copy;
  // The number is a field of the control and not part of its opcode bytes, so it has to be
  // compared separately.
  renumbered.subNumber = 3;
  EXPECT_FALSE(IsSameControl(copy, renumbered));
}

}  // namespace
}  // namespace orvo::test
