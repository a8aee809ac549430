// Walking IFR byte code. A package is checked once, with IsWellFormedFormsPackage; after that every scope is known to
// close and the walks need no limit. Fields are read through Read, which never looks past its opcode.
#pragma once

#include <algorithm>

#include "base/bytes.h"
#include "uefi/hii_ifr.h"

namespace orvo::ifr {

using Opcode = EFI_IFR_OP_HEADER;

inline const uint8_t* Address(const Opcode* op) { return reinterpret_cast<const uint8_t*>(op); }
inline const Opcode* At(const uint8_t* address) { return reinterpret_cast<const Opcode*>(address); }

// The opcode's bytes from `offset` on.
inline ByteSpan Tail(const Opcode* op, size_t offset) {
  return ByteSpan(Address(op), op->Length).subspan(std::min<size_t>(offset, op->Length));
}

// A copy of the T at `offset`; what lies beyond the opcode's length reads as zero.
template <typename T>
T Read(const Opcode* op, size_t offset = 0) {
  T value{};
  CopyBytes(AsMutableBytes(value), Tail(op, offset));
  return value;
}

// The little-endian number of `width` bytes (at most 8 count) at `offset`.
uint64_t ReadNumber(const Opcode* op, size_t offset, size_t width);

// The byte that follows an expression opcode's header: a format, a flag or a rule id.
inline uint8_t Operand8(const Opcode* op) { return Read<uint8_t>(op, sizeof(Opcode)); }
inline uint16_t Operand16(const Opcode* op) { return Read<uint16_t>(op, sizeof(Opcode)); }

inline const Opcode* Next(const Opcode* op) { return At(Address(op) + op->Length); }

// The END that closes the opcode's scope; the opcode itself when it opens none.
const Opcode* ScopeEnd(const Opcode* op);

// The first opcode after `op` and its scope.
inline const Opcode* NextSibling(const Opcode* op) { return Next(ScopeEnd(op)); }

// Every opcode inside a scope, at any depth, without the closing END: `for (const Opcode* op : Inside(form))`.
class Inside {
 public:
  struct Iterator {
    const Opcode* op;
    const Opcode* operator*() const { return op; }
    void operator++() { op = Next(op); }
    bool operator==(const Iterator&) const = default;
  };

  explicit Inside(const Opcode* scope) : first_(scope->Scope ? Next(scope) : scope), end_(ScopeEnd(scope)) {}
  Iterator begin() const { return {first_}; }
  Iterator end() const { return {end_}; }

 private:
  const Opcode* first_;
  const Opcode* end_;
};

// The first opcode with this code inside the scope, at any depth, or null.
const Opcode* FindInside(const Opcode* scope, uint8_t code);

// The scopes from `first` on that are still open at `target`, outermost first.
std::vector<const Opcode*> EnclosingScopes(const Opcode* first, const Opcode* target);

// Whether the opcode begins with a question header.
bool IsQuestion(const Opcode* op);
// SUPPRESS_IF, GRAY_OUT_IF or DISABLE_IF.
bool IsVisibilityCondition(const Opcode* op);
// INCONSISTENT_IF or NO_SUBMIT_IF.
bool IsCheck(const Opcode* op);
inline bool IsForm(const Opcode* op) { return op->OpCode == EFI_IFR_FORM_OP || op->OpCode == EFI_IFR_FORM_MAP_OP; }

// The opcodes of the expression that a condition, a check, a VALUE, READ, WRITE or RULE opens with: postfix from the
// opcode after it to the first one that cannot be part of it (the END of a VALUE, the first statement of a condition).
// Both layouts are read: plain postfix, and the one of the common form compilers, where the first opcode of a longer
// expression opens a scope around the rest. A MAP comes with its scope and stands for it.
std::vector<const Opcode*> ExpressionOf(const Opcode* container);
bool IsExpression(const Opcode* op);

// The question header; all zero for a null opcode or one that is no question.
EFI_IFR_QUESTION_HEADER QuestionHeader(const Opcode* op);

// The width of a value of an IFR type; 0 for the types without a fixed one.
size_t TypeWidth(uint8_t type);

// Whether `package` (with its 4-byte header) is one FORM_SET whose opcodes all fit and whose scopes all close.
bool IsWellFormedFormsPackage(ByteSpan package);

// The forms of a formset, in order.
std::vector<const Opcode*> FormsOf(const Opcode* formSet);

// The FORM_SET of a well-formed package.
const Opcode* FormSetOf(ByteSpan package);

}  // namespace orvo::ifr
