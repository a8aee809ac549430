// What the parts of a question's row show.
#pragma once

#include "engine/setup_data/records.h"
#include "pages/model/item.h"

namespace orvo {

String GetPromptText(const SetupControl& control);
String GetHelpText(const SetupControl& control);
// The help text as last read, which is read again once the question's prompt has been: a driver that changes its
// texts has the browser read them again by a callback's answer, a refresh or a form update (UEFI 2.10, chapter 35),
// and each of those reads the prompts of the rows on screen, as do a language change and a return to the form.
const String& KeptHelpText(const SetupControl& control);

Bytes GetQuestionDisplayValue(ItemDescriptor& item);
ValueOptions BuildQuestionOptions(ItemDescriptor& item);
bool IsQuestionInteractive(const ItemDescriptor& item);

}  // namespace orvo
