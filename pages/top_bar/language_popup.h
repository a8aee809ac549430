// The list of languages that drops down from the language button of the top bar.
#pragma once

#include "pages/model/item.h"

namespace orvo {

void OnLanguageButton(ItemDescriptor& button, const ItemEvent& event);

}  // namespace orvo
