// Shows a date, and edits its day, month and year.
#pragma once

#include "gui/widgets/picker.h"

namespace orvo {

class CDatePicker final : public CPicker {
 public:
  explicit CDatePicker(CViewNode* parent);

 private:
  FieldValues ReadFields(const EFI_TIME& record) const override;
  void WriteFields(const FieldValues& values, EFI_TIME& record) const override;
  FieldRange RangeOf(size_t field, const FieldValues& values) const override;
};

}  // namespace orvo
