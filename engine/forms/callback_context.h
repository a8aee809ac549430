// Marks the time in which the engine is calling a driver, so that the driver may use BrowserCallback.
#pragma once

#include <optional>
#include <utility>

#include "base/bytes.h"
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

  // What a store that the cache did not hold yet gave the browser's copy during this call. A driver asks for the copy
  // to learn its size, then to take it, and again to hand it back: one read of the store serves them all.
  const Bytes* StoreCopy(VariableIndex index) const {
    return storeCopy_ && storeCopy_->first == index ? &storeCopy_->second : nullptr;
  }
  void KeepStoreCopy(VariableIndex index, const Bytes& bytes) const { storeCopy_.emplace(index, bytes); }

 private:
  static inline const CallbackContext* current_ = nullptr;

  EFI_HII_HANDLE hiiHandle_;
  std::optional<VariableIndex> variable_;
  const CallbackContext* outer_;
  mutable std::optional<std::pair<VariableIndex, Bytes>> storeCopy_;
};

}  // namespace orvo
