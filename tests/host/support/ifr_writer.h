// Raw IFR, for packages that the form compiler would refuse to make.
#pragma once

#include "base/bytes.h"
#include "uefi/hii.h"

namespace orvo::test {

// Begins a platform-setup formset.
class IfrWriter {
 public:
  IfrWriter();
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
