// Walking and checking IFR byte code.
#include "engine/forms/ifr.h"

#include "uefi/hii.h"

namespace orvo::ifr {
namespace {

// How an opcode changes the number of open scopes.
int DepthChange(const Opcode* op) { return op->OpCode == EFI_IFR_END_OP ? -1 : op->Scope; }

}  // namespace

uint64_t ReadNumber(const Opcode* op, size_t offset, size_t width) {
  const ByteSpan bytes = Tail(op, offset);
  return LoadUnsigned(bytes.first(std::min(width, bytes.size())));
}

const Opcode* ScopeEnd(const Opcode* op) {
  for (int depth = op->Scope; depth > 0; depth += DepthChange(op)) op = Next(op);
  return op;
}

const Opcode* FindInside(const Opcode* scope, uint8_t code) {
  for (const Opcode* op : Inside(scope)) {
    if (op->OpCode == code) return op;
  }
  return nullptr;
}

std::vector<const Opcode*> EnclosingScopes(const Opcode* first, const Opcode* target) {
  std::vector<const Opcode*> open;
  for (const Opcode* op = first; op && op < target; op = Next(op)) {
    if (op->Scope) open.push_back(op);
    if (op->OpCode == EFI_IFR_END_OP && !open.empty()) open.pop_back();
  }
  return open;
}

bool IsQuestion(const Opcode* op) {
  switch (op->OpCode) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_CHECKBOX_OP:
    case EFI_IFR_NUMERIC_OP:
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_ACTION_OP:
    case EFI_IFR_REF_OP:
    case EFI_IFR_DATE_OP:
    case EFI_IFR_TIME_OP:
    case EFI_IFR_STRING_OP:
    case EFI_IFR_ORDERED_LIST_OP: return true;
    default: return false;
  }
}

bool IsVisibilityCondition(const Opcode* op) {
  return op->OpCode == EFI_IFR_SUPPRESS_IF_OP || op->OpCode == EFI_IFR_GRAY_OUT_IF_OP ||
         op->OpCode == EFI_IFR_DISABLE_IF_OP;
}

bool IsCheck(const Opcode* op) {
  return op->OpCode == EFI_IFR_INCONSISTENT_IF_OP || op->OpCode == EFI_IFR_NO_SUBMIT_IF_OP ||
         op->OpCode == EFI_IFR_WARNING_IF_OP;
}

bool IsExpression(const Opcode* op) {
  const auto between = [op](uint8_t first, uint8_t last) { return first <= op->OpCode && op->OpCode <= last; };
  return between(EFI_IFR_EQ_ID_VAL_OP, EFI_IFR_NOT_OP) || between(EFI_IFR_TO_LOWER_OP, EFI_IFR_MAP_OP) ||
         between(EFI_IFR_EQUAL_OP, EFI_IFR_SPAN_OP) || op->OpCode == EFI_IFR_VERSION_OP ||
         op->OpCode == EFI_IFR_MATCH_OP || op->OpCode == EFI_IFR_GET_OP || op->OpCode == EFI_IFR_SET_OP ||
         op->OpCode == EFI_IFR_CATENATE_OP;
}

// A MAP's scope holds its pairs, which belong to it. Any other expression opcode that opens a scope holds the rest of
// the expression, up to the END that closes it.
std::vector<const Opcode*> ExpressionOf(const Opcode* container) {
  std::vector<const Opcode*> expression;
  if (!container->Scope && !IsExpression(Next(container))) return expression;
  int open = 0;
  for (const Opcode* op = Next(container);;) {
    if (op->OpCode == EFI_IFR_END_OP && open > 0) {
      --open;
      op = Next(op);
      continue;
    }
    if (!IsExpression(op)) return expression;
    expression.push_back(op);
    if (op->OpCode == EFI_IFR_MAP_OP) {
      op = NextSibling(op);
      continue;
    }
    open += op->Scope;
    op = Next(op);
  }
}

EFI_IFR_QUESTION_HEADER QuestionHeader(const Opcode* op) {
  return op && IsQuestion(op) ? Read<EFI_IFR_QUESTION_HEADER>(op, sizeof(Opcode)) : EFI_IFR_QUESTION_HEADER{};
}

size_t TypeWidth(uint8_t type) {
  switch (type) {
    case EFI_IFR_TYPE_BOOLEAN: return sizeof(bool);
    case EFI_IFR_TYPE_TIME: return sizeof(EFI_HII_TIME);
    case EFI_IFR_TYPE_DATE: return sizeof(EFI_HII_DATE);
    case EFI_IFR_TYPE_STRING: return sizeof(EFI_STRING_ID);
    case EFI_IFR_TYPE_REF: return sizeof(EFI_HII_REF);
    default: return type <= EFI_IFR_TYPE_NUM_SIZE_64 ? size_t{1} << type : 0;
  }
}

bool IsWellFormedFormsPackage(ByteSpan package) {
  ByteReader reader(package);
  if (reader.Read<EFI_HII_PACKAGE_HEADER>().Type != EFI_HII_PACKAGE_FORMS) return false;
  const std::optional<Opcode> first = LoadAt<Opcode>(reader.Rest());
  if (!first || first->OpCode != EFI_IFR_FORM_SET_OP || !first->Scope) return false;

  // Nothing after the END of the first FORM_SET is ever looked at.
  int depth = 0;
  do {
    const auto op = reader.Read<Opcode>();
    if (op.Length < sizeof(Opcode) || (op.OpCode == EFI_IFR_END_OP && op.Scope)) return false;
    reader.Skip(op.Length - sizeof(Opcode));
    depth += DepthChange(&op);
  } while (depth > 0);
  return reader.Ok();
}

std::vector<const Opcode*> FormsOf(const Opcode* formSet) {
  std::vector<const Opcode*> forms;
  const Opcode* end = ScopeEnd(formSet);
  for (const Opcode* op = Next(formSet); op < end; op = IsForm(op) ? NextSibling(op) : Next(op)) {
    if (IsForm(op)) forms.push_back(op);
  }
  return forms;
}

const Opcode* FormSetOf(ByteSpan package) { return At(package.data() + sizeof(EFI_HII_PACKAGE_HEADER)); }

}  // namespace orvo::ifr
