// Evaluates the condition scopes around a control.
#include "engine/forms/conditions.h"

#include "engine/engine.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/ifr.h"
#include "engine/forms/question.h"
#include "engine/forms/question_index.h"
#include "engine/passwords/passwords.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"

namespace orvo {
namespace {

using ifr::Opcode;
using State = ControlConditionState;

// The state that a scope imposes once its expression is true. Normal also stands for an opcode
// that is no condition, so StateOfScope returns before it tries to evaluate such a scope, and
// FindFirstCheck uses the same mapping to pick checks by kind without evaluating them.
State StateWhenTrue(const Opcode* scope) {
  switch (scope->OpCode) {
    case EFI_IFR_SUPPRESS_IF_OP:
    case EFI_IFR_DISABLE_IF_OP: return State::Suppressed;
    case EFI_IFR_GRAY_OUT_IF_OP: return State::GrayedOut;
    case EFI_IFR_INCONSISTENT_IF_OP: return State::Inconsistent;
    case EFI_IFR_NO_SUBMIT_IF_OP: return State::NoSubmit;
    case EFI_IFR_WARNING_IF_OP: return State::Warning;
    default: return State::Normal;
  }
}

// An expression that cannot be evaluated counts as false.
State StateOfScope(const SetupControl& control, const Opcode* scope) {
  const State state = StateWhenTrue(scope);
  ExpressionValue result;
  if (state == State::Normal || EFI_ERROR(EvaluateExpression(control, scope, result))) return State::Normal;
  return result.number != 0 ? state : State::Normal;
}

// Used in place of the IFR scopes when the control's access attribute is not Default. The
// attribute restricts the User level alone; at other levels the control is Normal, whatever its
// conditions say.
State StateByAccess(AccessAttribute access) {
  if (GetAccessLevel() != AccessLevel::User) return State::Normal;
  if (access == AccessAttribute::GrayedForUser) return State::GrayedOut;
  return access == AccessAttribute::HiddenFromUser ? State::Suppressed : State::Normal;
}

// The question of a standard form map gets its value from a READ expression, and passes it on in a WRITE expression.
void RunMapExpressions(const SetupControl& control) {
  for (const Opcode* op : ifr::Inside(control.opcode)) {
    const Opcode* next = ifr::Next(op);
    if (op->OpCode == EFI_IFR_READ_OP) {
      const ExpressionValue value = EvaluateMapExpression(op, control);
      const size_t width = std::min(GetQuestionWidth(control.opcode), sizeof(value.number));
      // A result that is not arithmetic leaves the cached value as it was.
      if (value.IsArithmetic()) WriteQuestionBytes(control, NumberAtWidth(value.number, width));
    } else if (op->OpCode == EFI_IFR_WRITE_OP) {
      EvaluateMapExpression(op, control);
    } else if (op->OpCode == EFI_IFR_DEFAULT_OP && next->OpCode == EFI_IFR_VALUE_OP) {
      // The returned value is dropped: the default is not stored in the question from here.
      EvaluateMapExpression(next, control);
    }
  }
}

// The parser puts a question's checks right after it.
const SetupControl* OwnerOfCheck(const SetupControl& check) {
  const SetupPage* page = GetPageRecord(check.pageNumber);
  // Proves that the check is the page's own record at that place. For a copy, or an ordinal past
  // the end, the walk below would start from the wrong neighbours.
  if (!page || check.ordinal >= page->controls.size() || page->controls[check.ordinal] != &check) return nullptr;
  // Visits the places before the check, nearest first: ordinal 3 gives 2, 1, 0, and ordinal 0
  // gives none.
  for (size_t position = check.ordinal; position-- > 0;) {
    const SetupControl* control = page->controls[position];
    // Other checks are skipped, since one question can have several. The first control that is no
    // check settles it: if its question ID differs, the check has no owner and the walk does not
    // go further back.
    if (!control->check) return control->opcode && control->questionId == check.questionId ? control : nullptr;
  }
  return nullptr;
}

// A DISABLE_IF that holds takes what it encloses out of the form, checks and all (UEFI 2.10).
bool IsDisabled(const SetupControl& question) {
  for (const Opcode* scope : ifr::EnclosingScopes(question.condition, question.opcode)) {
    // SUPPRESS_IF maps to Suppressed as well, so the opcode has to be tested too; a question that
    // is merely hidden keeps its checks.
    if (scope->OpCode == EFI_IFR_DISABLE_IF_OP && StateOfScope(question, scope) == State::Suppressed) return true;
  }
  return false;
}

// A check holds by its own expression, whether or not its question is shown or may be changed. Inside the question, a
// SUPPRESS_IF or DISABLE_IF that holds takes the check out; a GRAY_OUT_IF around it changes nothing.
State StateOfCheck(const SetupControl& check) {
  const SetupControl* question = OwnerOfCheck(check);
  // Normal means here that the check does not fail. A check without an owner skips this test and
  // is still evaluated.
  if (question && IsDisabled(*question)) return State::Normal;
  for (const Opcode* scope : ifr::EnclosingScopes(check.condition, check.check)) {
    if (StateOfScope(check, scope) == State::Suppressed) return State::Normal;
  }
  return StateOfScope(check, check.check);
}

void ShowCheckError(const SetupControl& check, Str title) {
  // Also reads the error of a NO_SUBMIT_IF, whose string token lies at the same place. The token
  // belongs to the check's own formset, whereas the title is one of the engine's strings.
  const uint16_t error = ifr::Read<EFI_IFR_INCONSISTENT_IF>(check.check).Error;
  ShowEngineMessageBox(GetHiiString(title), GetHiiString(check.hiiHandle, error));
}

// Returns the first check in page order that is of the wanted kind, concerns the caller and fails.
// The evaluation comes last because it runs expressions; the tests before it only look at the
// records.
template <typename Predicate>
const SetupControl* FindFirstCheck(const SetupPage& page, State failure, Predicate concerns) {
  for (const SetupControl* control : page.controls) {
    if (!control->check || StateWhenTrue(control->check) != failure || !concerns(*control)) continue;
    if (EvaluateControlCondition(*control) == failure) return control;
  }
  return nullptr;
}

// Shows one message at most: later checks of the page that fail too stay unreported until the
// first one is put right.
template <typename Predicate>
bool ReportFirstCheck(const SetupPage& page, State failure, Str title, Predicate concerns) {
  const SetupControl* check = FindFirstCheck(page, failure, concerns);
  if (check) ShowCheckError(*check, title);
  return check != nullptr;
}

bool ReportFirstCheck(const SetupPage& page, State failure, Str title) {
  return ReportFirstCheck(page, failure, title, [](const SetupControl&) { return true; });
}

// Stops at the first page whose visitor answers true, so CheckInconsistency and CheckNoSubmit show
// a single error even when several pages fail. Page numbers run from 0 to the first one without a
// record; a page without a HII handle is passed over.
template <typename Visitor>
bool AnyLivePage(Visitor visit) {
  for (size_t number = 0; const SetupPage* page = GetPageRecord(number); ++number) {
    if (page->hiiHandle && visit(*page)) return true;
  }
  return false;
}

// The comparison with constants that a SUPPRESS_IF or GRAY_OUT_IF begins with, or null.
const Opcode* LeadingComparison(const Opcode* condition) {
  // Without the scope bit the next opcode would not lie inside the condition, and a comparison
  // found there would belong to something else.
  if (!condition || !condition->Scope) return nullptr;
  if (condition->OpCode != EFI_IFR_SUPPRESS_IF_OP && condition->OpCode != EFI_IFR_GRAY_OUT_IF_OP) return nullptr;
  const Opcode* op = ifr::Next(condition);
  // A NOT is stepped over, and the caller is not told: the comparison's constant counts the same
  // either way.
  if (op->OpCode == EFI_IFR_NOT_OP) op = ifr::Next(op);
  return op->OpCode == EFI_IFR_EQ_ID_VAL_OP || op->OpCode == EFI_IFR_EQ_ID_VAL_LIST_OP ? op : nullptr;
}

// A question that cannot be found counts as one of the Setup variable; FindSpecialVariable then
// decides whether that is special.
VariableIndex GetConditionQuestionVarIndex(const SetupControl& control, const Opcode* comparison) {
  const SetupControl* question = FindQuestion(control.pageNumber, ifr::Operand16(comparison));
  return question ? question->variable : VariableIndex::Setup;
}

uint16_t ComparedValue(const Opcode* comparison) {
  if (comparison->OpCode == EFI_IFR_EQ_ID_VAL_OP) return ifr::Read<EFI_IFR_EQ_ID_VAL>(comparison).Value;
  // The first value of the list, right behind the fixed part: a list of 3, 5, 7 gives 3.
  // SetSpecialConditionValue writes to the same place.
  return ifr::Read<uint16_t>(comparison, sizeof(EFI_IFR_EQ_ID_VAL_LIST));
}

}  // namespace

State EvaluateControlCondition(const SetupControl& control) {
  // Must come first: a READ expression may change the cached value that the conditions below
  // compare.
  if (control.hasReadWriteMap && control.opcode) RunMapExpressions(control);
  // Checks come before the access attribute, so an attribute that hides or grays a control has no
  // say in whether a check holds.
  if (control.check) return StateOfCheck(control);
  if (control.access != AccessAttribute::Default) return StateByAccess(control.access);
  return EvaluateConditionAt(control, control.condition, control.opcode);
}

State EvaluateConditionAt(const SetupControl& control, const Opcode* condition, const Opcode* opcode) {
  const std::vector<const Opcode*> scopes = ifr::EnclosingScopes(condition, opcode);
  State state = State::Normal;
  // The scopes are listed from the outermost in, so this walks outwards from the innermost and
  // ends as soon as one suppresses.
  for (auto scope = scopes.rbegin(); scope != scopes.rend() && state != State::Suppressed; ++scope) {
    const State outer = StateOfScope(control, *scope);
    // An outer scope that does not hold must not clear a gray-out found further in. A GRAY_OUT_IF
    // that holds inside a SUPPRESS_IF that does not stays GrayedOut; if the SUPPRESS_IF holds too,
    // the result is Suppressed.
    if (state != State::GrayedOut || outer != State::Normal) state = outer;
  }
  return state;
}

bool CheckPageInconsistency(const SetupPage& page) {
  return ReportFirstCheck(page, State::Inconsistent, Str::InconsistencyError);
}

bool IsPageInconsistent(const SetupPage& page) {
  return FindFirstCheck(page, State::Inconsistent, [](const SetupControl&) { return true; }) != nullptr;
}

bool CheckQuestionInconsistency(const SetupControl& question) {
  const SetupPage* page = GetPageRecord(question.pageNumber);
  // Owners are matched by opcode, so a control without one can own no check.
  if (!page || !question.opcode) return false;
  // The question may be an editor's copy of the page's record.
  return ReportFirstCheck(*page, State::Inconsistent, Str::InconsistencyError, [&](const SetupControl& check) {
    const SetupControl* owner = OwnerOfCheck(check);
    return owner && owner->opcode == question.opcode;
  });
}

// Matches checks to the question as CheckQuestionInconsistency does, but shows nothing itself: the
// caller gets the text and the timeout.
std::optional<QuestionWarning> FindQuestionWarning(const SetupControl& question) {
  const SetupPage* page = GetPageRecord(question.pageNumber);
  if (!page || !question.opcode) return std::nullopt;
  const SetupControl* warning = FindFirstCheck(*page, State::Warning, [&](const SetupControl& check) {
    const SetupControl* owner = OwnerOfCheck(check);
    return owner && owner->opcode == question.opcode;
  });
  if (!warning) return std::nullopt;
  const auto opcode = ifr::Read<EFI_IFR_WARNING_IF>(warning->check);
  return QuestionWarning{GetHiiString(warning->hiiHandle, opcode.Warning), opcode.TimeOut};
}

bool CheckInconsistency() {
  return AnyLivePage([](const SetupPage& page) { return CheckPageInconsistency(page); });
}

bool CheckPageNoSubmit(const SetupPage& page) { return ReportFirstCheck(page, State::NoSubmit, Str::SubmitError); }

bool CheckNoSubmit() { return AnyLivePage(CheckPageNoSubmit); }

Bytes EvaluateDefaultExpression(const SetupControl& control) {
  // Takes the first DEFAULT whatever default store it names. A plain constant has no VALUE inside
  // it and gives an empty result, as does an expression that fails.
  const Opcode* firstDefault = control.opcode ? ifr::FindInside(control.opcode, EFI_IFR_DEFAULT_OP) : nullptr;
  const Opcode* value = firstDefault ? ifr::FindInside(firstDefault, EFI_IFR_VALUE_OP) : nullptr;
  ExpressionValue result;
  if (!value || EFI_ERROR(EvaluateExpression(control, value, result))) return {};
  const size_t width = GetControlValueWidth(control);
  return result.text ? TextAtWidth(*result.text, width) : NumberAtWidth(result.number, width);
}

SpecialCondition FindConditionSpecialVariable(const SetupControl& control) {
  // Runs from the outermost scope inwards, so the outermost match wins. A comparison with an
  // ordinary variable does not end the search.
  for (const Opcode* scope : ifr::EnclosingScopes(control.condition, control.opcode)) {
    const Opcode* comparison = LeadingComparison(scope);
    if (!comparison) continue;
    const VariableIndex variable = GetConditionQuestionVarIndex(control, comparison);
    if (const SpecialVariable* record = FindSpecialVariable(variable)) {
      return {ComparedValue(comparison), record, variable, comparison};
    }
  }
  // The default-made record: its value is kNotSpecial and its pointers are null.
  return {};
}

// The wider signed result keeps -1 apart from each 16-bit constant, 0xFFFF included. The EQ_ID_VAL
// may stand anywhere in the expression, unlike in LeadingComparison, but if the innermost
// SUPPRESS_IF has none, those further out are not tried.
int32_t GetSuppressCompareValue(const SetupControl& control) {
  const std::vector<const Opcode*> scopes = ifr::EnclosingScopes(control.condition, control.opcode);
  const auto innermost = std::find_if(scopes.rbegin(), scopes.rend(),
                                      [](const Opcode* scope) { return scope->OpCode == EFI_IFR_SUPPRESS_IF_OP; });
  if (innermost == scopes.rend()) return -1;
  for (const Opcode* op : ifr::ExpressionOf(*innermost)) {
    if (op->OpCode == EFI_IFR_EQ_ID_VAL_OP) return ComparedValue(op);
  }
  return -1;
}

}  // namespace orvo
