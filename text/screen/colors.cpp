// The hook through which a board changes the text colours.
#include "text/screen/colors.h"

#include "engine/hooks/hooks.h"

namespace orvo {

TextColorSettings GetSetupColors() {
  TextColorSettings colors;
  CallHook(kHookGetColors, GetSetupColorsDefault, colors);
  return colors;
}

void GetSetupColorsDefault(TextColorSettings& colors) { colors = gDefaultTextColors; }

}  // namespace orvo
