// DATE and TIME questions: three fields, of which one is selected. Each change is written to the store at once.
#pragma once

#include <array>

#include "text/browser/controls/question_control.h"
#include "uefi/system_table.h"

namespace orvo {

class DateTimeControl : public QuestionControl {
 public:
  struct EditRules {
    bool commitsTyping = true;  // Otherwise only plus and minus change the value.
    bool pointerHitsWholeRow = false;
  };

  using QuestionControl::QuestionControl;

  // Starts at the first field.
  bool SetFocus(bool focused) override;
  bool Edit(ActionRecord& action, EditRules rules);

 protected:
  struct Field {
    unsigned lowest;
    unsigned highest;
    size_t digits;
  };
  static constexpr size_t kFieldCount = 3;
  using Values = std::array<unsigned, kFieldCount>;

  // The fields in the order in which they are shown, and what stands before and between them.
  virtual const Field& FieldAt(size_t index) const = 0;
  virtual Values ValuesOf(const EFI_TIME& time) const = 0;
  virtual void Apply(const Values& values, EFI_TIME& time) const = 0;
  virtual String Lead(const EFI_TIME& time) const = 0;
  virtual char16_t Separator() const = 0;
  // Makes a stepped value acceptable to a store that has refused it. False when there is nothing left to try.
  virtual bool Retry(Values&, bool /*up*/) const { return false; }

  std::optional<String> ValueText() override;
  void DrawFields();

 private:
  EFI_TIME Read() const;
  bool Write(const Values& values) const;
  String FormatField(size_t index, unsigned value) const;
  void TypeDigit(char16_t digit);
  void Step(bool up);
  void CommitEdit();

  size_t selected_ = 0;
  String typed_;  // What the selected field shows while it is edited.
};

class DateControl : public DateTimeControl {
 public:
  static TextMethodTable<DateControl> methods;
  static constexpr TextMethodTable<DateControl> kDefaultMethods();

  using DateTimeControl::DateTimeControl;

  void Draw() override { methods.draw(*this); }
  bool HandleAction(ActionRecord& action) override { return methods.handleAction(*this, action); }

 protected:
  const Field& FieldAt(size_t index) const override;
  Values ValuesOf(const EFI_TIME& time) const override { return {time.Month, time.Day, time.Year}; }
  void Apply(const Values& values, EFI_TIME& time) const override;
  String Lead(const EFI_TIME& time) const override;
  char16_t Separator() const override { return u'/'; }
  bool Retry(Values& values, bool up) const override;
};

class TimeControl : public DateTimeControl {
 public:
  static TextMethodTable<TimeControl> methods;
  static constexpr TextMethodTable<TimeControl> kDefaultMethods();

  using DateTimeControl::DateTimeControl;

  void Draw() override { methods.draw(*this); }
  bool HandleAction(ActionRecord& action) override { return methods.handleAction(*this, action); }

 protected:
  const Field& FieldAt(size_t index) const override;
  Values ValuesOf(const EFI_TIME& time) const override { return {time.Hour, time.Minute, time.Second}; }
  void Apply(const Values& values, EFI_TIME& time) const override;
  String Lead(const EFI_TIME&) const override { return u"["; }
  char16_t Separator() const override { return u':'; }
};

// This board's handler of kHookSetupControlsLoaded. From then on dates and numerics are not drawn, numerics cannot be
// edited, a date takes no typed value, and a pointer may activate a date or a time anywhere in its row.
void PatchTextDateTimeSlots();
// Takes the patch away again, as at power-on.
void UnpatchTextDateTimeSlots();

}  // namespace orvo
