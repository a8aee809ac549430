// What the parts of a question's row show.
#pragma once

#include "engine/setup_data/records.h"
#include "pages/model/item.h"

namespace orvo {

String GetPromptText(const SetupControl& control);
String GetHelpText(const SetupControl& control);

Bytes GetQuestionDisplayValue(ItemDescriptor& item);
ValueOptions BuildQuestionOptions(ItemDescriptor& item);
bool IsQuestionInteractive(const ItemDescriptor& item);

}  // namespace orvo
