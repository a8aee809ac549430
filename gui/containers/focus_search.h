// How containers find the control that gets the focus next.
#pragma once

#include <optional>

#include "gui/view/view_node.h"

namespace orvo {

enum class Direction { Backward, Forward };

// Left and Up go backward, Right and Down forward.
std::optional<Direction> DirectionOf(SetupAction action);
// The key that a control turned into this notice, or None.
SetupAction KeyOf(Notice notice);

// Up and Down, the page keys, Home and End.
bool IsVerticalMove(Notice notice);
constexpr bool IsHorizontalMove(Notice notice) { return notice == Notice::MoveLeft || notice == Notice::MoveRight; }

// The child of `host` that holds `descendant`, or null.
CViewNode* ChildHolding(const CViewNode* host, CViewNode* descendant);

// From the first child of `host` forward, or from the last one backward.
CViewNode* FindFocusableFromEnd(const CViewNode* host, Direction direction);
// Among the children of `host` beyond the one that holds `current`; from the end when none does.
CViewNode* FindFocusableBeyond(const CViewNode* host, CViewNode* current, Direction direction);
// The same, but going round once.
CViewNode* FindFocusableAround(const CViewNode* host, CViewNode* current, Direction direction);

// False for null, and for a node that cannot take the focus now, such as one of a form that is fading out.
bool GiveFocus(CViewNode* node);
// Makes the containers around a node remember it, as if it had held the focus for a moment.
void PassFocusThrough(CViewNode* node);

}  // namespace orvo
