// One live formset, as the parser knows it.
#pragma once

#include "engine/forms/parser/forms_package.h"

namespace orvo {

// The place of a question without storage, in the formset's private variable, which only the cache holds.
struct PrivateSlot {
  uint16_t questionId;
  uint16_t offset;
  size_t width;
  bool operator==(const PrivateSlot&) const = default;
};

struct FormSetEntry {
  EFI_HII_HANDLE hiiHandle = nullptr;
  FormsPackage package;
  FormSetGuidRecord identity;
  bool parsed = false;

  std::optional<VariableIndex> firstVarStore;
  std::optional<VariableIndex> privateVariable;
  std::vector<PrivateSlot> privateSlots;  // Sorted by question id.
  // The private variable as the form and its driver last gave it, and the questions without storage that the user has
  // edited since the visit began: those keep their values when the driver updates its forms.
  Bytes privateBaseline;
  std::vector<uint16_t> editedPrivateQuestions;

  void SetPackage(FormsPackage newPackage) {
    package = std::move(newPackage);
    identity = ReadFormSetClass(*package);
    parsed = false;
  }
  bool operator==(const FormSetEntry&) const = default;
};

}  // namespace orvo
