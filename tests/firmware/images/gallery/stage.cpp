// Sample values, and the order in which a control is bound.
#include "tests/firmware/images/gallery/stage.h"

#include "base/format.h"

namespace orvo::stage {

Value Text(StringView text) { return {ValueType::String, TextBytes(text)}; }

Value TypedText(ValueType type, uint16_t minimumLength, uint16_t maximumLength, StringView text) {
  return {type, TextBytes(text), {ValueStyle::TextLimits, minimumLength, maximumLength}};
}

Value Number(ValueType type, int64_t value, int64_t minimum, int64_t maximum, uint64_t step,
             std::optional<DisplayBase> base) {
  const bool isSigned = IsSigned(type);
  return {type,
          ToBytes(AsBytes(value).first(IntegerWidth(type))),
          {.style = isSigned ? ValueStyle::Signed64Range : ValueStyle::Unsigned64Range,
           .minimum = static_cast<uint64_t>(minimum),
           .maximum = static_cast<uint64_t>(maximum),
           .step = step,
           .base = base.value_or(isSigned ? DisplayBase::SignedDecimal : DisplayBase::UnsignedDecimal)}};
}

Value Choice(std::vector<String> entries, uint16_t index) {
  return {ValueType::Option, ValueBytes(index), {.style = ValueStyle::OptionList, .entries = std::move(entries)}};
}

std::vector<String> NumberedOptions(int count) {
  std::vector<String> options;
  for (int number = 1; number <= count; ++number) options.push_back(Format(u"Option %d", number));
  return options;
}

void Bind(CControl* control, Properties properties, Value value, Handler handler) {
  control->SetInteractive(static_cast<bool>(handler));
  control->ApplyProperties(BuildPropertyList(properties));
  if (value.options.style != ValueStyle::None) {
    control->SetValueStyle(value.options.style);
    control->SetOptions(std::move(value.options));
  }
  control->SetValueType(value.type);
  control->SetData(std::move(value.data));
  if (handler) control->BindAsPart(std::move(handler));
  control->SetState(ControlState::Normal);
  control->UpdateFocusRegistration();
}

}  // namespace orvo::stage
