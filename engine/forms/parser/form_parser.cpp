// The walk over one form.
#include "engine/forms/parser/form_parser.h"

#include <utility>

#include "engine/forms/parser/limits.h"
#include "engine/forms/parser/question_details.h"
#include "engine/forms/question.h"
#include "engine/forms/refresh_events.h"
#include "engine/setup_data/setup_data.h"

namespace orvo {
namespace {

using ifr::Opcode;
using Type = SetupControlType;

std::optional<Type> ControlTypeOf(const Opcode* op) {
  // clang-format off
  switch (op->OpCode) {
    case EFI_IFR_SUBTITLE_OP:        return Type::Subtitle;
    case EFI_IFR_TEXT_OP:            return Type::Text;
    case EFI_IFR_ONE_OF_OP:          return Type::OneOf;
    case EFI_IFR_CHECKBOX_OP:        return GetCheckboxControlType(op);
    case EFI_IFR_NUMERIC_OP:         return Type::Numeric;
    case EFI_IFR_PASSWORD_OP:        return Type::Password;
    case EFI_IFR_ACTION_OP:          return Type::Action;
    case EFI_IFR_RESET_BUTTON_OP:    return Type::ResetButton;
    case EFI_IFR_REF_OP:             return Type::Ref;
    case EFI_IFR_NO_SUBMIT_IF_OP:    return Type::NoSubmitIf;
    case EFI_IFR_INCONSISTENT_IF_OP: return Type::InconsistentIf;
    case EFI_IFR_WARNING_IF_OP:      return Type::WarningIf;
    case EFI_IFR_RULE_OP:            return Type::Rule;
    case EFI_IFR_DATE_OP:            return Type::Date;
    case EFI_IFR_TIME_OP:            return Type::Time;
    case EFI_IFR_STRING_OP:          return Type::String;
    case EFI_IFR_ORDERED_LIST_OP:    return Type::OrderedList;
    case EFI_IFR_LOCKED_OP:
    case EFI_IFR_MODAL_TAG_OP:       return Type::None;
    default:                         return std::nullopt;
  }
  // clang-format on
}

bool HoldsMapExpression(const Opcode* question) {
  return ifr::FindInside(question, EFI_IFR_MAP_OP) || ifr::FindInside(question, EFI_IFR_READ_OP) ||
         ifr::FindInside(question, EFI_IFR_WRITE_OP);
}

// Follows a walk and tells the outermost condition that is open.
class OutermostCondition {
 public:
  const Opcode* At(const Opcode* op) {
    if (condition_ && op > end_) condition_ = nullptr;
    if (!condition_ && (ifr::IsVisibilityCondition(op) || ifr::IsCheck(op))) {
      condition_ = op;
      end_ = ifr::ScopeEnd(op);
    }
    return condition_;
  }

 private:
  const Opcode* condition_ = nullptr;
  const Opcode* end_ = nullptr;
};

class FormParser {
 public:
  FormParser(FormSetParse& formSet, SetupPage& page)
      : formSet_(formSet), page_(page), oldControls_(std::exchange(page.controls, {})) {}

  void Parse(const Opcode* form, const Opcode* formSetCondition) {
    OutermostCondition open;
    const Opcode* end = ifr::ScopeEnd(form);
    for (const Opcode* op = ifr::Next(form); op < end;) {
      const Opcode* condition = open.At(op);
      const std::optional<Type> type = ControlTypeOf(op);
      if (type) AddStatement(op, *type, formSetCondition ? formSetCondition : condition);
      // The statements in a subtitle's scope belong to the page like any others.
      op = !type || type == Type::Subtitle || type == Type::None ? ifr::Next(op) : ifr::NextSibling(op);
    }
  }

 private:
  SetupControl NewControl(const Opcode* op, Type type, const Opcode* condition) const {
    SetupControl control{.hiiHandle = formSet_.entry.hiiHandle, .type = type};
    (ifr::IsCheck(op) ? control.check : control.opcode) = op;
    control.condition = condition;
    control.ifr = formSet_.entry.package;
    control.readOnly = locked_;
    control.helpToken = GetHelpToken(op);
    control.promptToken = type == Type::Text || type == Type::Subtitle ? ifr::Operand16(op) : GetPromptToken(op);
    control.questionId = ifr::IsCheck(op) ? lastQuestionId_ : ifr::QuestionHeader(op).QuestionId;
    return control;
  }

  void AddStatement(const Opcode* op, Type type, const Opcode* condition) {
    locked_ |= op->OpCode == EFI_IFR_LOCKED_OP;
    page_.modal |= op->OpCode == EFI_IFR_MODAL_TAG_OP;
    SetupControl control = NewControl(op, type, condition);
    if (ifr::IsQuestion(op)) return AddQuestion(std::move(control));
    if (type == Type::Rule) {
      control.questionId = ifr::Operand8(op);
      control.condition = op->Scope ? ifr::Next(op) : nullptr;
    }
    Append(std::move(control));
  }

  void AddQuestion(SetupControl question) {
    const Opcode* op = question.opcode;
    ReadQuestionDetails(question);
    formSet_.varStores.Bind(question);
    question.hasReadWriteMap = page_.standardFormMap && HoldsMapExpression(op);
    if (question.type == Type::Ref) {
      const auto ref = ifr::Read<EFI_IFR_REF4>(op);
      question.destinationPage = ref.FormId == 0 ? page_.pageNumber : formSet_.pages.GetFormPageNumber(ref.FormId);
      question.targetQuestionId = ref.QuestionId;
    }
    lastQuestionId_ = question.questionId;
    RegisterRefreshEvent(Append(std::move(question)));

    // The checks of a question hold whether or not it is shown.
    OutermostCondition open;
    for (const Opcode* inner : ifr::Inside(op)) {
      const Opcode* condition = open.At(inner);
      if (ifr::IsCheck(inner)) Append(NewControl(inner, *ControlTypeOf(inner), condition));
    }
  }

  SetupControl& Append(SetupControl control) {
    const size_t position = page_.controls.size();
    control.pageNumber = page_.pageNumber;
    control.ordinal = static_cast<uint16_t>(position);
    if (position + 1 == kMaxControlsPerPage) ReportParserLimit(u"Reached VKS Maximum supported Controls");
    if (position >= oldControls_.size()) return CurrentSetupData().AddControl(page_, std::move(control));
    page_.controls.push_back(oldControls_[position]);
    return *page_.controls.back() = std::move(control);
  }

  FormSetParse& formSet_;
  SetupPage& page_;
  std::vector<SetupControl*> oldControls_;
  bool locked_ = false;
  uint16_t lastQuestionId_ = 0;
};

}  // namespace

void ParseFormControls(FormSetParse& formSet, const Opcode* form, const Opcode* condition, SetupPage& page) {
  FormParser(formSet, page).Parse(form, condition);
}

}  // namespace orvo
