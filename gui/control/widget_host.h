// What the widgets need from the pages that show them. The composition root fills it in; the defaults suit widgets on
// their own. Whatever shows widgets over the wired pages for a while takes the table over with a WidgetHostTakeover.
#pragma once

#include <cstdint>
#include <optional>

#include "base/takeover.h"
#include "gui/control/widget_event.h"

namespace orvo {

struct WidgetHost {
  // An edit box refused a number: tell the user, then show the current page again with this item focused.
  void (*showRangeError)(BoundItem* item) = [](BoundItem*) {};
  // An edit box refused a text shorter than `minimum` characters: the same, naming the minimum.
  void (*showTextTooShort)(BoundItem* item, size_t minimum) = [](BoundItem*, size_t) {};
  // Whether Enter hands the text of this password box to its callback. Other boxes report single characters only.
  bool (*takesPasswordText)(BoundItem* item) = [](BoundItem*) { return false; };
  // The entry of a strip's order that this tile stands for, such as a boot option's number. Without an answer the
  // tiles stand for the entries by position.
  std::optional<uint16_t> (*tileId)(BoundItem* item) = [](BoundItem*) { return std::optional<uint16_t>(); };
};

inline constinit WidgetHost gWidgetHost;

// For as long as it lives, `host` answers the widgets in place of the wired one, which then gets its table back.
using WidgetHostTakeover = Takeover<gWidgetHost>;

}  // namespace orvo
