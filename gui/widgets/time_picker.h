// Shows a time, and edits its hour, minute and second.
#pragma once

#include "gui/widgets/picker.h"

namespace orvo {

class CTimePicker final : public CPicker {
 public:
  explicit CTimePicker(CViewNode* parent);

 private:
  FieldValues ReadFields(const EFI_TIME& record) const override;
  void WriteFields(const FieldValues& values, EFI_TIME& record) const override;
  FieldRange RangeOf(size_t field, const FieldValues& values) const override;
};

}  // namespace orvo
