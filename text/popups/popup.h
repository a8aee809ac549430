// A framed box in the middle of the character screen: the base of every text pop-up.
#pragma once

#include <vector>

#include "text/popups/control_base.h"
#include "text/screen/screen_buffer.h"

namespace orvo {

class TextPopup : public TextControlBase {
 public:
  enum class Layout {
    Shadowed,  // The title stands in the top edge of the frame.
    Banded,    // The title and the legend have bands of their own above and below the box.
  };

  // Starts in the pop-up colours.
  explicit TextPopup(Layout layout = Layout::Shadowed);

  void SetTitle(StringView title) { title_ = title; }
  void SetLegend(StringView legend) { legend_ = legend; }

  // Cuts the box to the screen and centres it. Draw does this too.
  void Center();
  void Draw() override;

 protected:
  // " text " in the middle of a row, within the frame.
  void DrawPopupLine(StringView text, size_t row) const;

  String title_;
  String legend_;

 private:
  size_t TitleBand() const;
  size_t LegendBand() const;
  void DrawBands() const;

  Layout layout_;
};

// Keeps what a pop-up covers, and brings it back when the pop-up goes.
class CoveredScreen {
 public:
  CoveredScreen() = default;
  ~CoveredScreen();

  // Takes the pop-up off the screen buffer, so that it can be drawn in another size.
  void Uncover() const;

 private:
  SavedTextScreen saved_ = SaveTextScreen();
};

}  // namespace orvo
