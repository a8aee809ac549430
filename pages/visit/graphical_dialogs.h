// The graphical boxes that the engine and other drivers get while the graphical setup runs.
#pragma once

#include "engine/engine.h"

namespace orvo {

// For as long as it lives, the message box, the menu and the progress box are the graphical ones, and the POST
// progress bar draws nothing; then the text ones are back.
class GraphicalDialogs {
 public:
  GraphicalDialogs();

 private:
  PostDialogsTakeover takeover_;
};

}  // namespace orvo
