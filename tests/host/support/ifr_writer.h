// Raw IFR, for packages that the form compiler would refuse to make.
#pragma once

#include "base/bytes.h"
#include "uefi/hii.h"

namespace orvo::test {

// Pieces of IFR laid out by hand: an opcode is its header and its body; one with a scope holds the others up to its
// END.
Bytes Cat(std::initializer_list<Bytes> parts);
Bytes Op(uint8_t code, ByteSpan body = {});
Bytes Scoped(uint8_t code, ByteSpan body, std::initializer_list<Bytes> inside);
Bytes Scoped(uint8_t code, std::initializer_list<Bytes> inside);
Bytes U8(uint8_t value);
Bytes U16Body(uint16_t value);
Bytes Ref(uint16_t questionId);  // QUESTION_REF1
// A question's header, stored at `offset` of varstore `varStoreId` (0 for none).
Bytes QuestionHeader(uint16_t prompt, uint16_t help, uint16_t questionId, uint16_t varStoreId = 0, uint16_t offset = 0);

// Begins a platform-setup formset.
class IfrWriter {
 public:
  explicit IfrWriter(uint16_t titleToken = 0, uint16_t helpToken = 0);
  IfrWriter& Raw(ByteSpan opcodes);
  IfrWriter& Form(uint16_t formId);
  IfrWriter& End();

  // Closes the formset and puts the package header in front.
  Bytes Package();

 private:
  ByteWriter code_;
};

EFI_HII_HANDLE AddFormsPackage(ByteSpan package);

// A Device Path to Text protocol that knows only "VenHw(GUID)".
void InstallVendorPathText();

}  // namespace orvo::test
