// Marks the time in which the engine is calling a driver, so that the driver may use BrowserCallback.
#pragma once

#include <optional>

#include "engine/variables/variable_index.h"
#include "uefi/types.h"

namespace orvo {

// Lives on the stack around the call; contexts nest.
class CallbackContext {
 public:
  // Without a variable, a driver that names no varstore means the first one of its formset.
  explicit CallbackContext(EFI_HII_HANDLE hiiHandle = nullptr, std::optional<VariableIndex> variable = std::nullopt)
      : hiiHandle_(hiiHandle), variable_(variable), outer_(current_) {
    current_ = this;
  }
  ~CallbackContext() { current_ = outer_; }
  CallbackContext(const CallbackContext&) = delete;
  CallbackContext& operator=(const CallbackContext&) = delete;

  // Null outside a call.
  static const CallbackContext* Current() { return current_; }

  EFI_HII_HANDLE HiiHandle() const { return hiiHandle_; }
  std::optional<VariableIndex> Variable() const { return variable_; }

 private:
  static inline const CallbackContext* current_ = nullptr;

  EFI_HII_HANDLE hiiHandle_;
  std::optional<VariableIndex> variable_;
  const CallbackContext* outer_;
};

}  // namespace orvo
