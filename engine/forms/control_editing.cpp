// Gives a control IFR bytes of its own, and edits them.
#include "engine/forms/control_editing.h"

#include <functional>
#include <optional>

#include "engine/forms/conditions.h"
#include "engine/forms/ifr.h"

namespace orvo {
namespace {

using ifr::Opcode;

constexpr Opcode kEnd{EFI_IFR_END_OP, sizeof(Opcode), 0};
// Offsets in the statement and question headers count from behind the opcode header. Help is at 2
// in its header, so it lies at byte 4 of the opcode.
constexpr size_t kStatementOffset = sizeof(Opcode);

// The bytes from `first` up to but not including `end`; both must lie in the same run of opcodes,
// in that order.
ByteSpan Between(const Opcode* first, const Opcode* end) { return {ifr::Address(first), ifr::Address(end)}; }

// Points the control at a copy of the opcodes from its condition to its own opcode, followed by `statement` and by the
// ENDs of the scopes that are open there. Returns the statement's place in the copy.
uint8_t* Rebuild(SetupControl& control, ByteSpan statement) {
  // The copy starts at the condition, or at the opcode itself when there is no condition before
  // it.
  const Opcode* first = control.condition ? std::min(control.condition, control.opcode) : control.opcode;
  ByteWriter writer;
  writer.Append(Between(first, control.opcode)).Append(statement);
  // A question inside a GRAY_OUT_IF inside a SUPPRESS_IF needs two ENDs; with fewer, the copied
  // scopes would run past the end of the buffer.
  for (size_t open = ifr::EnclosingScopes(first, control.opcode).size(); open > 0; --open) writer.Write(kEnd);

  const std::shared_ptr<Bytes> copy(new Bytes(writer.Finish()));
  // An opcode keeps its distance from `first`, so both pointers can be carried over by offset.
  const auto moved = [&](const Opcode* op) { return copy->data() + Between(first, op).size(); };
  uint8_t* opcode = moved(control.opcode);
  if (control.condition) control.condition = ifr::At(moved(control.condition));
  control.opcode = ifr::At(opcode);
  // Comes last, since letting go of the earlier bytes may free them while the old pointers are
  // still in use above.
  control.ifr = copy;
  return opcode;
}

// `op` lies in bytes that CopyControlConditionScope has just made, and that nothing else refers to.
void Patch(const Opcode* op, size_t offset, uint16_t value) {
  StoreAt(MutableByteSpan(const_cast<uint8_t*>(ifr::Address(op)), op->Length), offset, value);
}

void PatchStatement(SetupControl& control, size_t offset, uint16_t value) {
  if (!control.opcode) return;
  // Moves control.opcode, so the pointer may be read for the patch only after this call. A fresh
  // copy for each edit leaves controls that share the earlier bytes unchanged.
  CopyControlConditionScope(control);
  Patch(control.opcode, kStatementOffset + offset, value);
}

// Where the opcode lies in the control's own bytes; nothing when it lies elsewhere.
std::optional<size_t> PlaceInOwnBytes(const SetupControl& control, const Opcode* op) {
  if (!op || !control.ifr) return std::nullopt;
  const uint8_t* at = ifr::Address(op);
  const uint8_t* begin = control.ifr->data();
  // std::less orders unrelated pointers too, which the built-in operator does not promise.
  if (std::less<>{}(at, begin) || !std::less<>{}(at, begin + control.ifr->size())) return std::nullopt;
  return static_cast<size_t>(at - begin);
}

bool IsSamePlace(const SetupControl& a, const Opcode* inA, const SetupControl& b, const Opcode* inB) {
  const std::optional<size_t> placeA = PlaceInOwnBytes(a, inA);
  const std::optional<size_t> placeB = PlaceInOwnBytes(b, inB);
  // Opcodes in own bytes match by offset. If only one lies in its control's own bytes they differ;
  // if neither does, the pointers themselves must be equal.
  return placeA || placeB ? placeA == placeB : inA == inB;
}

}  // namespace

void CopyControlConditionScope(SetupControl& control) {
  if (control.opcode) Rebuild(control, Between(control.opcode, ifr::NextSibling(control.opcode)));
}

void SetPromptToken(SetupControl& control, uint16_t token) {
  control.promptToken = token;
  PatchStatement(control, offsetof(EFI_IFR_STATEMENT_HEADER, Prompt), token);
}

void SetHelpToken(SetupControl& control, uint16_t token) {
  control.helpToken = token;
  PatchStatement(control, offsetof(EFI_IFR_STATEMENT_HEADER, Help), token);
}

void SetQuestionVarOffset(SetupControl& control, uint16_t offset) {
  PatchStatement(control, offsetof(EFI_IFR_QUESTION_HEADER, VarStoreInfo), offset);
}

void SetSpecialConditionValue(SetupControl& control, uint16_t value) {
  // Has to precede the search, so that the comparison found lies in the private copy and not in
  // the template's bytes.
  CopyControlConditionScope(control);
  const Opcode* comparison = FindConditionSpecialVariable(control).comparison;
  if (!comparison || !control.opcode) return;
  const bool isList = comparison->OpCode == EFI_IFR_EQ_ID_VAL_LIST_OP;
  Patch(comparison, isList ? sizeof(EFI_IFR_EQ_ID_VAL_LIST) : offsetof(EFI_IFR_EQ_ID_VAL, Value), value);
}

void ReplaceQuestionOptions(SetupControl& control, std::span<const QuestionOption> options) {
  if (!control.opcode || !ifr::IsQuestion(control.opcode)) return;
  // Read before the rebuild, which drops the old options.
  const OptionValueType value = ValueTypeOf(ifr::FindInside(control.opcode, EFI_IFR_ONE_OF_OPTION_OP));
  // The length covers the value behind the fixed part: 6 bytes and a 16-bit value make 8.
  const Opcode header{EFI_IFR_ONE_OF_OPTION_OP, static_cast<uint8_t>(sizeof(EFI_IFR_ONE_OF_OPTION) + value.width), 0};

  ByteWriter question;
  question.Append(ifr::Tail(control.opcode, 0));
  for (const QuestionOption& option : options) {
    question.Write(EFI_IFR_ONE_OF_OPTION{header, option.token, option.flags, value.type});
    question.Append(NumberAtWidth(option.value, value.width));
  }
  // The END written last closes the question's own scope, so the scope bit must be set even if the
  // question had none; otherwise that END would close the condition around it.
  reinterpret_cast<Opcode*>(Rebuild(control, question.Write(kEnd).View()))->Scope = true;
}

bool IsSameControl(const SetupControl& a, const SetupControl& b) {
  if (a.ifr == b.ifr) return a == b;
  if (!a.ifr || !b.ifr || *a.ifr != *b.ifr) return false;
  if (!IsSamePlace(a, a.opcode, b, b.opcode) || !IsSamePlace(a, a.condition, b, b.condition) ||
      !IsSamePlace(a, a.check, b, b.check)) {
    return false;
  }
  // With the bytes and places found equal, b takes on a's pointers, so that the comparison below
  // is left with the other fields.
  SetupControl aligned = b;
  aligned.ifr = a.ifr;
  aligned.opcode = a.opcode;
  aligned.condition = a.condition;
  aligned.check = a.check;
  return a == aligned;
}

}  // namespace orvo
