// The fields of a question, as every presentation reads them. A null opcode, or one without the field, gives 0.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/strings.h"
#include "uefi/hii.h"
#include "uefi/hii_ifr.h"

namespace orvo {

struct SetupControl;

// A TEXT with this prompt is shown as a line.
inline constexpr StringView kSeparatorPrompt = u":--:";

uint16_t GetPromptToken(const EFI_IFR_OP_HEADER* opcode);  // questions and reset buttons; not TEXT or SUBTITLE
uint16_t GetHelpToken(const EFI_IFR_OP_HEADER* opcode);
uint16_t GetTitleToken(const EFI_IFR_OP_HEADER* opcode);  // FORM, SUBTITLE and FORM_SET
uint16_t GetTextTwoToken(const EFI_IFR_OP_HEADER* opcode);

// The limits of a NUMERIC, or the lengths in characters of a PASSWORD or STRING.
uint64_t GetQuestionMinimum(const EFI_IFR_OP_HEADER* opcode);
uint64_t GetQuestionMaximum(const EFI_IFR_OP_HEADER* opcode);
uint64_t GetQuestionStep(const EFI_IFR_OP_HEADER* opcode);
// One of the EFI_IFR_DISPLAY_ values of a NUMERIC or ONE_OF.
uint8_t GetQuestionDisplay(const EFI_IFR_OP_HEADER* opcode);

// The EFI_IFR_TYPE_ of the value that the question's driver is shown; UNDEFINED for anything but a question.
uint8_t GetQuestionValueType(const EFI_IFR_OP_HEADER* opcode);
// The bytes that the question stores; 0 for an ORDERED_LIST (see GetStoredWidth).
size_t GetQuestionWidth(const EFI_IFR_OP_HEADER* opcode);
// The MaxContainers of an ORDERED_LIST.
size_t GetOrderedListCapacity(const EFI_IFR_OP_HEADER* opcode);

// Where the question's value begins in the variable `control.variable`.
size_t GetQuestionVarOffset(const SetupControl& control);
// Like GetQuestionWidth, but 2 for a TEXT and the number of entries for an ORDERED_LIST.
size_t GetControlValueWidth(const SetupControl& control);
// Like GetQuestionWidth, but the bytes of all the entries for an ORDERED_LIST.
size_t GetStoredWidth(const SetupControl& control);

struct QuestionOption {
  uint16_t token;
  uint64_t value;
  uint8_t flags = 0;  // those of ONE_OF_OPTION
};

struct QuestionOptions {
  EFI_HII_HANDLE hiiHandle;  // the package that holds the tokens
  std::vector<QuestionOption> options;
  bool hasCallback;
  uint16_t questionId;  // only with a callback
};

// A check box has "Disabled" and "Enabled"; any other question its options that are not suppressed.
QuestionOptions GetQuestionOptions(const SetupControl& control);
std::vector<QuestionOption> ScanQuestionOptions(const SetupControl& control);

struct OptionValueType {
  uint8_t type;
  size_t width;
};
OptionValueType ValueTypeOf(const EFI_IFR_OP_HEADER* option);
// That of the first option that is not suppressed.
OptionValueType GetOptionValueType(const SetupControl& control);

// The question's cached value; bytes that the cache does not hold read as zero.
Bytes ReadQuestionBytes(const SetupControl& control, size_t width);
uint64_t ReadQuestionNumber(const SetupControl& control);
String ReadQuestionText(const SetupControl& control);

// SetVariableValue at the question's place.
EFI_STATUS WriteQuestionBytes(const SetupControl& control, ByteSpan value);

// A value as a question of that width stores it: cut, or filled with zeros.
Bytes TextAtWidth(StringView text, size_t width);
Bytes NumberAtWidth(uint64_t number, size_t width);

// The position of the first question of the page with this id.
std::optional<size_t> FindPageControlByQuestionId(uint16_t pageNumber, uint16_t questionId);

}  // namespace orvo
