// What the parser makes of forms packages, sound and malformed.
#include "engine/forms/conditions.h"
#include "engine/forms/formsets.h"
#include "engine/forms/ifr.h"
#include "engine/forms/parser/forms_package.h"
#include "generated/forms/companion.h"
#include "tests/host/engine/forms/forms_fixture.h"
#include "tests/host/support/ifr_writer.h"

namespace orvo::test {
namespace {

using FormsParser = FormsTest;
using Type = SetupControlType;

// Parents are derived from the REFs between forms, so several of the sample's links are awkward on
// purpose: a way back, a form reached twice and a circle.
TEST_F(FormsParser, ArrangesFormsAsATreeOfPages) {
  Enter();
  const SetupPage& first = Page(Form::Basics);
  EXPECT_TRUE(first.dynamic && first.notATab);
  EXPECT_EQ(GetHiiString(first.hiiHandle, first.titleToken), u"Sample Device");
  EXPECT_EQ(FormSetOf(first), (FormSetGuidRecord{sample_forms::kForms.formSetGuid, 2, 3}));
  EXPECT_EQ(first.parentPage, kRootPage) << "a way back does not give the first form a parent";
  EXPECT_EQ(Page(Form::Kinds).parentPage, Page(Form::Links).pageNumber) << "the last REF counts";
  EXPECT_EQ(Page(Form::Dialog).parentPage, first.pageNumber) << "a circle is broken";
  EXPECT_EQ(Page(Form::Circle).parentPage, Page(Form::Dialog).pageNumber);
  EXPECT_TRUE(Page(Form::Mapped).standardFormMap);
  EXPECT_TRUE(Page(Form::Dialog).modal && !Page(Form::Dialog).standardFormMap);
  // The first page of the formset is reached through a control appended to the root page.
  EXPECT_EQ(GetPageRecord(kRootPage)->controls.back()->destinationPage, first.pageNumber);
}

TEST_F(FormsParser, MakesAControlOfEachStatementAndCheck) {
  Enter();
  std::vector<Type> types;
  for (const SetupControl* control : Page(Form::Kinds).controls) {
    // Ordinals start at 0 and have no gaps, so the number of types gathered so far is the ordinal
    // expected next.
    EXPECT_EQ(control->ordinal, types.size());
    types.push_back(control->type);
  }
  // Each check takes a place of its own among the controls, at its position in the form.
  EXPECT_THAT(types, ElementsAre(Type::Subtitle, Type::Text, Type::OneOf, Type::Numeric, Type::Numeric, Type::String,
                                 Type::InconsistentIf, Type::Password, Type::OrderedList, Type::Date,
                                 Type::InconsistentIf, Type::Time, Type::Date, Type::Time, Type::Numeric, Type::Action,
                                 Type::Action, Type::ResetButton, Type::Ref));
  // Index 17 is the ResetButton in the list above. Its opcode has the default id where a question
  // has its question id, so that field must not be taken for one.
  EXPECT_EQ(Page(Form::Kinds).controls[17]->questionId, 0) << "a default store is no question id";
  EXPECT_EQ(Control(Question::WideHide).type, Type::MarkedCheckbox);
  EXPECT_TRUE(Control(Question::WideMode).resetRequired && Control(Question::WideSerial).readOnly);
  EXPECT_TRUE(Control(Question::WideLimit).readOnly && Control(Question::WideLater).readOnly);
  EXPECT_FALSE(Control(Question::WideShown).readOnly);
  EXPECT_EQ(Control(Question::WidePolled).refresh, 255);
  EXPECT_EQ(Control(Question::Today).refresh, 5);
  EXPECT_EQ(Control(Question::Periodic).refresh, 1);
  EXPECT_EQ(GetHiiString(sample.HiiHandle(), Control(Question::SmallPort).devicePathToken), u"PciRoot(0x0)");

  const ifr::Opcode* count = Control(Question::WideCount).opcode;
  // Minimum, maximum and step, in that order.
  EXPECT_THAT((std::array{GetQuestionMinimum(count), GetQuestionMaximum(count), GetQuestionStep(count)}),
              ElementsAre(1, 100000, 5));
}

TEST_F(FormsParser, ReadsDefaultsAsTheQuestionsStoreThem) {
  Enter();
  // Defaults are bytes with the lowest first, at the width of the question: 2, 1 is the two-byte
  // number 0x0102.
  EXPECT_THAT(Control(Question::WideMode).standardDefault, ElementsAre(2, 1));
  EXPECT_THAT(Control(Question::WideMode).manufacturingDefault, ElementsAre(4, 3));
  EXPECT_THAT(Control(Question::WideMode).storeDefaults, IsEmpty());
  EXPECT_EQ(Control(Question::WideCount).storeDefaults.size(), 3u);
  EXPECT_THAT(Control(Question::WideCount).manufacturingDefault, ElementsAre(8, 0, 0, 0));
  EXPECT_EQ(Control(Question::WideLabel).standardDefault, TextAtWidth(u"node", 16));
  // Three two-byte entries, 3, 1 and 2, in the order of the list.
  EXPECT_THAT(Control(Question::WideOrder).standardDefault, ElementsAre(3, 0, 1, 0, 2, 0));
  EXPECT_TRUE(Control(Question::WideComputed).defaultByExpression);
  // A question without a default is told by a width of zero.
  EXPECT_EQ(Control(Question::SmallFast).DefaultWidth(), 0u);
}

TEST_F(FormsParser, ResolvesEveryKindOfRef) {
  // The companion and the device path text must be there before Enter, because the destinations
  // are compared as the load left them.
  FormSetDriver companion(companion_forms::kForms);
  companion.Install();
  InstallVendorPathText();
  Enter();
  const uint16_t own = Page(Form::Links).pageNumber;
  const uint16_t second = Page(companion, 2).pageNumber;
  // The fields are the REF, its destination page and its target question, where 0 means none. A
  // missing formset leads to a page of the sample's own, while a missing device or a wrong value
  // leads back to the page holding the REF.
  const std::tuple<Question, uint16_t, uint16_t> expected[] = {
      {Question::ToQuestion, Page(Form::Kinds).pageNumber, uint16_t(Question::WideCount)},
      {Question::ToOwn, own, 0},
      {Question::ToNowhere, kNoPage, 0},
      {Question::ToFormSet, second, 0},
      {Question::ToMissingFormSet, Page(Form::Storage).pageNumber, 0},
      {Question::ToDevice, second, 0},
      {Question::ToMissingDevice, own, 0},
      {Question::ToValue, Page(companion, 1).pageNumber, 7},
      {Question::ToWrongValue, own, 0},
  };
  for (const auto& [id, page, question] : expected) {
    EXPECT_EQ(Control(id).destinationPage, page) << ToAscii(Prompt(Control(id)));
    EXPECT_EQ(Control(id).targetQuestionId, question) << ToAscii(Prompt(Control(id)));
  }
  // Parents cross formsets too: this page hangs below the one whose REFs lead to it.
  EXPECT_EQ(Page(companion, 2).parentPage, own);
}

TEST_F(FormsParser, KeepsTheVarStoresOfTwoLikeDevicesApart) {
  // The twin has the same forms under another handle, so the handle is all that tells its
  // questions from the sample's.
  SampleDriver twin;
  twin.Install();
  Enter();
  for (const Question id : {Question::SmallFast, Question::NamedLang, Question::NamedHost, Question::Loose}) {
    EXPECT_NE(Control(sample, id).variable, Control(twin, id).variable);
  }
  // The exception: for this question both devices refer to one and the same variable.
  EXPECT_EQ(Control(sample, Question::DirectFirst).variable, Control(twin, Question::DirectFirst).variable);
  EXPECT_EQ(GetVariableRecord(Control(Question::NamedHost).variable)->name, u"Host");
  // The named value has a variable record to itself, so the question begins at its first byte.
  EXPECT_EQ(GetQuestionVarOffset(Control(Question::NamedHost)), 0u);
}

TEST_F(FormsParser, PassesOverMalformedAndForeignPackages) {
  Enter();
  const size_t pages = CurrentSetupData().pages.size();
  // Wraps the given bytes in an otherwise sound form, so that a rejection is due to those bytes.
  const auto form = [](ByteSpan inside) { return IfrWriter().Form(1).Raw(inside).End().Package(); };
  Bytes otherClass = form({});
  // Flips one bit of the class GUID in the formset opcode, which comes directly after the package
  // header. The package stays well formed but is of another class.
  otherClass[sizeof(EFI_HII_PACKAGE_HEADER) + offsetof(EFI_IFR_FORM_SET, ClassGuid)] ^= 1;
  // The second byte of an opcode holds its length in the low seven bits and the scope flag in the
  // top bit. Length 0 would never advance, 0x7F claims 127 bytes and runs past the end, and 0x82
  // is two bytes that open a scope.
  for (const Bytes& package : {
           form(Bytes{EFI_IFR_TEXT_OP, 0}),
           form(Bytes{EFI_IFR_TEXT_OP, 0x7F}),
           form(Bytes{EFI_IFR_SUPPRESS_IF_OP, 0x82}),
           form(Bytes{EFI_IFR_END_OP, 0x82}),
           IfrWriter().Raw(Bytes{EFI_IFR_FORM_MAP_OP, 4, 1, 0}).Package(),
           otherClass,
       }) {
    AddFormsPackage(package);
  }
  Enter();
  // All the packages were added before this one load, and together they must not leave a single
  // page.
  EXPECT_EQ(CurrentSetupData().pages.size(), pages);

  // The numeric has its two-byte header and nothing after it. It still becomes a control, and its
  // maximum reads as 0 instead of being taken from the bytes that follow.
  AddFormsPackage(form(Bytes{EFI_IFR_NUMERIC_OP, 2}));
  Enter();
  EXPECT_EQ(GetQuestionMaximum(CurrentSetupData().pages.back()->controls.at(0)->opcode), 0u) << "cut short, but there";
}

TEST_F(FormsParser, BindsStaticPagesWhileTheirFormSetIsUnchanged) {
  Enter();
  // A copy, because the state is loaded again below while its opcode, condition and prompt are
  // still needed. It brings the package along for the offsets.
  const SetupControl live = Control(Question::WideShown);
  const FormsPackage package = live.ifr;

  auto& blob = const_cast<StaticSetupData&>(GetStaticSetupData());
  blob.records.formSets.push_back(FormSetOf(Page(Form::Basics)));
  // The size of the package is recorded beside the formset's identity, and both lists have to stay
  // in step as they share an index.
  blob.formSetSizes.push_back(package->size());
  const auto formSet = static_cast<uint16_t>(blob.records.formSets.size() - 1);
  SetupPage& top = blob.records.AddPage({.formSetIndex = formSet, .formId = uint16_t(Form::Basics)});
  // Form 3 is the Conditions form, which holds WideShown. The page numbers given here belong to
  // the static records and are translated on loading.
  SetupPage& inner = blob.records.AddPage({.formSetIndex = formSet, .formId = 3, .parentPage = top.pageNumber});
  blob.records.AddControl(top, {.type = Type::Ref, .destinationPage = inner.pageNumber});
  blob.records.AddControl(inner, {.type = Type::Numeric,
                                  .questionId = live.questionId,
                                  .opcodeOffset = ifr::Address(live.opcode) - package->data(),
                                  .conditionOffset = ifr::Address(live.condition) - ifr::Address(live.opcode)});
  Enter();
  // A single control shows that the page came from the static record, since parsing the form gives
  // more.
  ASSERT_EQ(Page(Form::Basics).controls.size(), 1u);
  EXPECT_FALSE(Page(Form::Basics).dynamic);
  EXPECT_EQ(Page(Form::Basics).controls[0]->destinationPage, Page(Form::Conditions).pageNumber);
  EXPECT_EQ(Page(Form::Conditions).parentPage, Page(Form::Basics).pageNumber);
  // The record had no prompt and no condition bytes, so both are found through the offsets in the
  // live package.
  EXPECT_EQ(GetPromptToken(Control(Question::WideShown).opcode), live.promptToken);
  EXPECT_EQ(Control(Question::WideShown).condition->OpCode, EFI_IFR_GRAY_OUT_IF_OP);

  // One byte of difference in size is enough for the static pages to be dropped in favour of
  // parsing.
  ++blob.formSetSizes.back();
  Enter();
  EXPECT_GT(Page(Form::Basics).controls.size(), 1u) << "a changed formset is parsed instead";
}

}  // namespace
}  // namespace orvo::test
