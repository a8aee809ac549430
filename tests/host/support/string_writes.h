// Counts the HII string writes that a test causes.
#pragma once

#include <utility>

#include "base/protocols.h"
#include "uefi/hii_string.h"

namespace orvo::test {

// Counts the writes to existing tokens, while it lives.
class SetStringCounter {
 public:
  // Replaces the function in the shared protocol instance, so writes by any caller of that
  // instance are counted. Only one counter may live at a time, since Count finds it through a
  // single static pointer.
  SetStringCounter() : protocol_(Locate<EFI_HII_STRING_PROTOCOL>()), original_(protocol_->SetString) {
    counting_ = this;
    protocol_->SetString = Count;
  }
  ~SetStringCounter() {
    protocol_->SetString = original_;
    counting_ = nullptr;
  }
  SetStringCounter(const SetStringCounter&) = delete;
  SetStringCounter& operator=(const SetStringCounter&) = delete;

  // Returns the writes since the last call and starts again from zero.
  size_t TakeWrites() { return std::exchange(writes_, 0); }

 private:
  static EFI_STATUS EFIAPI Count(const EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE handle, EFI_STRING_ID token,
                                 const char* language, const char16_t* text, const EFI_FONT_INFO* font) {
    // Counted before the call is passed on, so a write that fails counts too.
    ++counting_->writes_;
    return counting_->original_(self, handle, token, language, text, font);
  }

  static inline SetStringCounter* counting_ = nullptr;
  EFI_HII_STRING_PROTOCOL* protocol_;
  decltype(EFI_HII_STRING_PROTOCOL::SetString) original_;
  size_t writes_ = 0;
};

}  // namespace orvo::test
