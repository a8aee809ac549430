// Puts widgets on the screen without the setup's pages: it binds controls as a page would.
#pragma once

#include "gui/control/control.h"
#include "gui/control/value_text.h"
#include "gui/theme/styles.h"

namespace orvo::stage {

struct Value {
  ValueType type = ValueType::None;
  Bytes data;
  ValueOptions options;
};

Value Text(StringView text);
Value TypedText(ValueType type, uint16_t minimumLength, uint16_t maximumLength, StringView text = {});
Value Number(ValueType type, int64_t value, int64_t minimum, int64_t maximum, uint64_t step = 1,
             std::optional<DisplayBase> base = std::nullopt);
Value Choice(std::vector<String> entries, uint16_t index = 0);
// "Option 1" and so on.
std::vector<String> NumberedOptions(int count);

using Properties = std::initializer_list<Property>;
using Handler = std::function<void(WidgetAction, EventValue)>;

// A control with a handler is interactive, unless its properties say otherwise.
void Bind(CControl* control, Properties properties, Value value, Handler handler);

template <typename T>
T* Add(CViewNode* host, Properties properties, Value value = {}, Handler handler = {}) {
  T* control = host->Add<T>();
  Bind(control, properties, std::move(value), std::move(handler));
  return control;
}

template <typename T>
T* Add(CControl* container, Properties properties, Value value = {}, Handler handler = {}) {
  return Add<T>(container->GetChildHost(), properties, std::move(value), std::move(handler));
}

}  // namespace orvo::stage
