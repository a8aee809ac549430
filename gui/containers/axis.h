// Node geometry along one axis, so that rows and columns share their code.
#pragma once

#include "gui/input/gestures.h"
#include "gui/view/screen_metrics.h"
#include "gui/view/view_node.h"

namespace orvo {

constexpr Axis Across(Axis axis) { return axis == Axis::X ? Axis::Y : Axis::X; }
constexpr int Along(Point point, Axis axis) { return axis == Axis::X ? point.x : point.y; }
inline int ScaleAlong(int length, Axis axis) { return axis == Axis::X ? ScaleX(length) : ScaleY(length); }

inline Point PositionOf(const CViewNode* node) { return {node->GetX(), node->GetY()}; }
inline int PositionOf(const CViewNode* node, Axis axis) { return Along(PositionOf(node), axis); }
inline int LengthOf(const CViewNode* node, Axis axis) { return axis == Axis::X ? node->GetWidth() : node->GetHeight(); }

// The two edges, on the screen.
inline int StartOf(const CViewNode* node, Axis axis) {
  return axis == Axis::X ? node->GetAbsoluteX() : node->GetAbsoluteY();
}
inline int EndOf(const CViewNode* node, Axis axis) { return StartOf(node, axis) + LengthOf(node, axis); }

// These leave a node alone that already has the value, which saves a repaint and a round of notifications.
inline void MoveAlong(CViewNode* node, Axis axis, int position) {
  if (PositionOf(node, axis) == position) return;
  axis == Axis::X ? node->SetX(position) : node->SetY(position);
}
inline void MoveTo(CViewNode* node, Point position) {
  MoveAlong(node, Axis::X, position.x);
  MoveAlong(node, Axis::Y, position.y);
}
inline void ResizeAlong(CViewNode* node, Axis axis, int length) {
  if (LengthOf(node, axis) == length) return;
  axis == Axis::X ? node->SetWidth(length) : node->SetHeight(length);
}

}  // namespace orvo
