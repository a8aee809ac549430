// A node of the tree that makes up the screen: a rectangle placed relative to its origin (normally its parent), with
// children drawn over it in order, an optional owner that draws its content and takes its events, and an optional
// layout manager that places the children. Every setter repaints what it affects.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "gui/view/cache_surface.h"
#include "gui/view/change_listener.h"
#include "gui/view/element.h"
#include "gui/view/image_ref.h"
#include "gui/view/layout_manager.h"

namespace orvo {

enum class Alignment : uint8_t {
  Start = 0,  // at the margin
  Center = 1,
  End = 2,
  None = 3,
};

class CViewNode {
 public:
  // Walks the children from the first to the last (topmost): `for (CViewNode* child : node->Children())`.
  struct ChildRange {
    CViewNode* node;

    ChildRange begin() const { return *this; }
    ChildRange end() const { return {nullptr}; }
    CViewNode* operator*() const { return node; }
    void operator++() { node = node->next_; }
    bool operator==(const ChildRange&) const = default;
  };

  // A root, which belongs to whoever made it.
  CViewNode() = default;
  ~CViewNode();
  CViewNode(const CViewNode&) = delete;
  CViewNode& operator=(const CViewNode&) = delete;

  // ---- The tree

  // Appends a bare node, which inherits the text colour. The layout manager is not told (see NotifyChildAdded).
  CViewNode* AddNode();
  // Appends an element: T(this, arguments...).
  template <typename T, typename... Arguments>
  T* Add(Arguments&&... arguments) {
    return new T(this, std::forward<Arguments>(arguments)...);
  }
  CViewNode* AddChild(std::unique_ptr<CViewNode> child);
  void NotifyChildAdded(CViewNode* child);

  // Takes the subtree off the screen and out of the focus list, timers and pointer state. It is deleted by
  // DeleteRemovedNodes, so a widget's handler may remove that very widget.
  void RemoveChild(CViewNode* child);
  // The same for this node. A root is taken over from whoever made it.
  void Remove();
  bool IsRemoved() const { return removed_; }
  // Called by the outermost event loop between two passes.
  static void DeleteRemovedNodes();

  CViewNode* GetParent() const { return parent_; }
  CViewNode* GetFirstChild() const { return first_; }
  CViewNode* GetLastChild() const { return last_; }
  CViewNode* GetNextSibling() const { return next_; }
  CViewNode* GetPrevSibling() const { return previous_; }
  ChildRange Children() const { return {first_}; }
  // True for the node itself too.
  bool IsInside(const CViewNode* ancestor) const;
  CViewNode* FindById(int id);

  void BringToFront();
  void SendToBack();
  void MoveChildToEnd(CViewNode* child);
  void MoveChildToStart(CViewNode* child);
  // Relinks the listed children in that order, in front of those not listed. Entries that are no children are skipped.
  void ReorderChildren(std::span<CViewNode* const> order);

  // ---- The owner

  CElement* GetOwner() const { return owner_.get(); }
  // The owner when it is exactly a T, which has a kClassInfo.
  template <typename T>
  T* GetOwnerAs() const {
    return owner_ && owner_->IsKindOf(T::kClassInfo) ? static_cast<T*>(owner_.get()) : nullptr;
  }
  CControl* GetControl() const { return owner_ ? owner_->AsControl() : nullptr; }
  // The nearest ancestor that has an owner.
  CViewNode* GetOwnedAncestor() const;

  void NotifyOwner(Notice notice);
  void NotifyOwnerAncestor(Notice notice);
  void BroadcastNotify(Notice notice);

  // These five go to the owner, or without one to the parent.
  void PointerDown(const PointerEvent& event);
  void PointerUp(const PointerEvent& event);
  void PointerUpElsewhere(const PointerEvent& event);
  void PointerEnter(const PointerEvent& event);
  void PointerLeave(const PointerEvent& event);
  // These go to the owner only.
  void Click(const PointerEvent& event);
  void ThirdButton(const PointerEvent& event);
  void Drag(const PointerEvent& event);
  bool DispatchKey(SetupAction action);
  void FocusIn();
  void FocusOut();
  void OnTimer(uint32_t argument);
  // Offers a key to the ancestors, from the parent up, until one consumes it.
  bool DispatchKeyToAncestors(SetupAction action);

  // ---- Geometry

  int GetX() const { return x_; }
  int GetY() const { return y_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);

  int GetAbsoluteX() const { return absolute_.x; }
  int GetAbsoluteY() const { return absolute_.y; }
  int GetRelativeX(const CViewNode* other) const { return other->absolute_.x - absolute_.x; }
  int GetRelativeY(const CViewNode* other) const { return other->absolute_.y - absolute_.y; }
  // On the screen.
  Rect GetBounds() const { return Rect::At(absolute_.x, absolute_.y, width_, height_); }
  bool ContainsPoint(int x, int y) const { return GetBounds().Contains(x, y); }
  bool IsOnScreen() const;
  CViewNode* HitTest(int x, int y, bool acceptingOnly);

  CViewNode* GetOrigin() const { return origin_; }
  void SetOrigin(CViewNode* origin);
  // The origin given to children added later, unless they keep theirs. It lies in this node's subtree.
  CViewNode* GetChildOrigin() const { return childOrigin_; }
  void SetChildOrigin(CViewNode* origin) { childOrigin_ = origin; }
  bool GetKeepOrigin() const { return keepOrigin_; }
  void SetKeepOrigin(bool keep) { keepOrigin_ = keep; }

  Alignment GetHorizontalAlignment() const { return horizontalAlignment_; }
  Alignment GetVerticalAlignment() const { return verticalAlignment_; }
  void SetHorizontalAlignment(Alignment alignment);
  void SetVerticalAlignment(Alignment alignment);
  int GetMarginX() const { return margin_.x; }
  int GetMarginY() const { return margin_.y; }
  void SetMarginX(int margin) { margin_.x = margin; }
  void SetMarginY(int margin) { margin_.y = margin; }

  // The node sizes itself to its visible children, or a text object's node to its text.
  bool GetAutoSize() const { return autoSize_; }
  bool GetAutoWidth() const { return autoWidth_; }
  bool GetAutoHeight() const { return autoHeight_; }
  void SetAutoSize(bool on) { autoSize_ = on; }
  void SetAutoWidth(bool on) { autoWidth_ = on; }
  void SetAutoHeight(bool on) { autoHeight_ = on; }
  void SetSizePadding(int left, int right) { sizePadding_ = left + right; }
  void SizeToChildren();

  // A fixed node's moves do not lay the parent out again, and placing layouts leave it where it is.
  bool GetNoParentRelayout() const { return noParentRelayout_; }
  void SetNoParentRelayout(bool fixed) { noParentRelayout_ = fixed; }

  CViewNode* GetClippingAncestor() const;
  void ScrollIntoView();
  void SetScrollIntoViewOnResize(bool on) { scrollIntoViewOnResize_ = on; }

  // ---- Layout and listeners

  // Gives the node a layout manager, T(arguments...), which arranges it at once.
  template <typename T, typename... Arguments>
  T* SetLayout(Arguments&&... arguments) {
    T* layout = new T(std::forward<Arguments>(arguments)...);
    layout_.reset(layout);
    Arrange();
    return layout;
  }
  CLayoutManager* GetLayout() const { return layout_.get(); }
  // Runs the layout manager.
  void Arrange();
  // Makes the changes, then arranges once, however often they ask for it: n children added cost n steps, not n².
  void ArrangeOnceAfter(const std::function<void()>& changes);
  // The same, and tells the listeners.
  void Relayout();

  // The listener ends with the node, so it may refer to the node's ancestors and their owners.
  CChangeListener* AddListener(NodeChange mask, std::function<void()> onNotify);
  void RemoveListener(CChangeListener* listener);
  void NotifyListeners(NodeChange change);

  // ---- Input and focus

  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible);
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsInteractive() const { return interactive_; }
  void SetInteractive(bool interactive) { interactive_ = interactive; }
  bool AcceptsPointer() const { return acceptsPointer_; }
  void SetAcceptsPointer(bool accepts) { acceptsPointer_ = accepts; }
  // While this node has the focus, its keys go to the next entry of the focus list.
  bool GetKeyToNext() const { return keyToNext_; }
  void SetKeyToNext(bool on) { keyToNext_ = on; }

  // From `start` (which may be null) over its later or earlier siblings, entering each at its current child.
  static CViewNode* FindNextFocusable(CViewNode* start);
  static CViewNode* FindPrevFocusable(CViewNode* start);

  // The descendant through which the focus last came; forgotten when that node is removed.
  CViewNode* GetCurrentChild() const { return currentChild_; }
  void SetCurrentChild(CViewNode* descendant);

  // A node that tracks the highlight keeps the far end of its chain of current children highlighted.
  bool GetTracksHighlight() const { return tracksHighlight_; }
  void SetTracksHighlight(bool on) { tracksHighlight_ = on; }
  bool IsHighlighted() const { return highlighted_; }
  CViewNode* GetHighlightedNode() const { return highlightedNode_; }
  void UpdateHighlightPath();

  // ---- Appearance

  // 0 draws no background.
  Color GetBackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color);
  Color GetTextColor() const { return textColor_; }
  void SetTextColor(Color color);
  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  uint8_t GetEffectiveAlpha() const;

  // The image is stretched to the node, and drawn only while ShowImage is set. One that fails to load is replaced by
  // the placeholder.
  void SetImage(const ImageRef& image);
  void SetImageById(const EFI_GUID& guid, ImageId id) { SetImage({id, guid}); }
  void SetImageByPath(const char* path);
  // Pixels of the node's size, cached under `name`.
  void SetImageFromPixels(std::span<const uint8_t> pixels, const EFI_GUID& name);
  const Bitmap* GetImage() const { return image_; }
  bool GetShowImage() const { return showImage_; }
  void SetShowImage(bool show);
  // SetShowImage(true) and SetImage.
  void ShowImage(const ImageRef& image);

  // Read by CWidget::OnDraw.
  bool GetDrawShadow() const { return drawShadow_; }
  bool GetDrawBorder() const { return drawBorder_; }
  bool GetDrawFill() const { return drawFill_; }
  void SetDrawShadow(bool on) { SetDrawFlag(drawShadow_, on); }
  void SetDrawBorder(bool on) { SetDrawFlag(drawBorder_, on); }
  void SetDrawFill(bool on) { SetDrawFlag(drawFill_, on); }

  // Read by CTextObject::OnDraw.
  bool GetShadow() const { return shadow_; }
  void SetShadow(bool on);
  int GetShadowSize() const { return shadowSize_; }
  void SetShadowSize(int size);
  BlurStyle GetShadowBlurStyle() const { return shadowBlurStyle_; }
  void SetShadowBlurStyle(BlurStyle style) { shadowBlurStyle_ = style; }

  // Children are cut off at the node's edges, and not hit beyond them.
  bool GetClip() const { return clip_; }
  void SetClip(bool clip);

  // The subtree is painted turned about the pivot, which is relative to the node.
  int GetRotation() const { return rotation_; }
  void SetRotation(int degrees);
  void SetPivotX(int x);
  void SetPivotY(int y);

  float GetScale() const { return scale_; }
  void SetScale(float scale);
  void SetColorMatrix(const ColorMatrix& matrix);
  void SetUseColorMatrix(bool use);
  // Blurs all that is painted before this node.
  void SetBlurBackdrop(bool blur);
  // Keeps the whole subtree composed in one bitmap.
  void SetUseLayer(bool use);
  // Keeps what lies beneath the node, for a node that often paints parts of itself again over an unchanging ground.
  void SetKeepBackdrop(bool keep);

  // Only a drawable node is drawn. Colours, ShowImage and the three Draw flags make it so.
  bool IsDrawable() const { return drawable_; }
  void SetDrawable(bool drawable);
  // The owner promises to cover every pixel.
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // The owner draws over what it drew before.
  void SetKeepContent(bool keep) { keepContent_ = keep; }
  // The cache's pixels, for an owner that writes them itself.
  std::span<Pixel> GetPixels();

  // ---- Rendering

  // The owner must draw again.
  void Invalidate();
  // The owner must draw again inside `area`, in the node's own coordinates; what it drew elsewhere stays. Its drawing
  // must give each pixel the same colour whatever the clip, as the canvas's operations do. The areas of several calls
  // are drawn in one go, and sent to the screen each by itself.
  void InvalidateArea(const Rect& area);
  // The area of the subtree must be composed again.
  void InvalidateRect();
  bool IsContentDirty() const { return contentDirty_; }
  // Frees the caches of the subtree; they come back when needed.
  void DropCaches();
  bool IsCulled() const;
  // The render step: turns the invalidations in the subtree into dirty rectangles.
  void RenderCache();

 private:
  friend class CElement;
  friend class CScreenCompositor;
  friend class TreePainter;

  struct Listener {
    std::unique_ptr<CChangeListener> listener;
    NodeChange mask;
  };

  void Link(CViewNode* child, CViewNode* before);
  void Unlink(CViewNode* child);
  void Restack(CViewNode* child, CViewNode* before);
  // Marks the subtree as removed; tells whether one of its nodes is the origin of a node that is not its child.
  bool Retire();
  void ReplaceRemovedOrigins();

  void Move(int& coordinate, int value, NodeChange change, void (CElement::*onChanged)());
  void Resize(int& length, int value, NodeChange change, void (CElement::*onChanged)());
  void AnnounceGeometry(bool changed, NodeChange change, void (CElement::*onChanged)());
  void AdoptOrigin(CViewNode* origin);
  void UpdateAbsolutePosition();
  void ApplyAlignment();
  void OnChildGeometryChanged(bool relayout);
  static CViewNode* FindFocusable(CViewNode* start, CViewNode* CViewNode::*step, CViewNode* CViewNode::*entry);

  void SetDrawFlag(bool& flag, bool on);
  // Stores a value that changes what the node itself shows.
  template <typename T>
  void Redraw(T& field, T value) {
    if (std::exchange(field, value) != value) Invalidate();
  }
  // Stores a value that changes how the subtree is composed, and repaints its area before and after.
  template <typename T>
  void Recompose(T& field, T value) {
    if (field == value) return;
    InvalidateRect();
    field = value;
    InvalidateRect();
  }
  PointF AbsolutePivot() const;
  // What must be drawn again, in the node's coordinates, once its cache is dirty.
  Rect StaleArea() const;
  // An area together with where the node's rotation takes it.
  Rect Turned(const Rect& area) const;
  // What the subtree can paint on, in screen coordinates before the ancestors' clips and rotations.
  Rect PaintedExtent() const;
  void RequestRender();
  void DropLayersUp();
  void DropOwnCaches();

  CViewNode* parent_ = nullptr;
  CViewNode* first_ = nullptr;
  CViewNode* last_ = nullptr;
  CViewNode* next_ = nullptr;
  CViewNode* previous_ = nullptr;
  CViewNode* origin_ = nullptr;
  CViewNode* childOrigin_ = nullptr;
  CViewNode* currentChild_ = nullptr;
  CViewNode* highlightedNode_ = nullptr;
  std::unique_ptr<CElement> owner_;
  std::unique_ptr<CLayoutManager> layout_;
  std::vector<Listener> listeners_;

  int id_ = 0;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  Point absolute_;
  Point margin_;
  Point pivot_;
  int rotation_ = 0;
  int sizePadding_ = 0;
  int shadowSize_ = 0;
  float scale_ = 1;
  Color backgroundColor_ = 0;
  Color textColor_ = 0;
  BlurStyle shadowBlurStyle_ = BlurStyle::Normal;
  Alignment horizontalAlignment_ = Alignment::None;
  Alignment verticalAlignment_ = Alignment::None;
  uint8_t alpha_ = kOpaqueAlpha;

  const Bitmap* image_ = nullptr;
  std::unique_ptr<ColorMatrix> colorMatrix_;
  CCacheSurface cache_;
  std::unique_ptr<Bitmap> layer_;  // null while it is not valid

  bool visible_ = true;
  bool enabled_ = false;
  bool interactive_ = false;
  bool acceptsPointer_ = false;
  bool keyToNext_ = false;
  bool keepOrigin_ = false;
  bool noParentRelayout_ = false;
  bool autoSize_ = false;
  bool autoWidth_ = false;
  bool autoHeight_ = false;
  bool scrollIntoViewOnResize_ = false;
  bool tracksHighlight_ = false;
  bool highlighted_ = false;
  bool clip_ = false;
  bool showImage_ = false;
  bool drawShadow_ = false;
  bool drawBorder_ = true;
  bool drawFill_ = true;
  bool shadow_ = false;
  bool useColorMatrix_ = false;
  bool blurBackdrop_ = false;
  bool useLayer_ = false;
  bool keepBackdrop_ = false;
  bool drawable_ = false;
  bool opaque_ = false;
  bool keepContent_ = false;

  bool contentDirty_ = true;      // the cache is out of date
  std::vector<Rect> staleAreas_;  // the parts of it that are, in the node's coordinates; none for all of it
  bool renderPending_ = false;    // invalidated since the last render step
  bool renderBelow_ = false;      // this node or a descendant is
  bool servesAsOrigin_ = false;   // of a node other than its children
  bool arranging_ = false;
  bool arrangeAgain_ = false;
  bool resizeAfterArrange_ = false;
  bool removed_ = false;
};

inline bool IsLive(const CViewNode* node) { return node && !node->IsRemoved(); }

// The node from which the current FocusEntered notice comes: a control sets it when it takes the focus, and each
// container on the way up records it as its current child and puts its own node in its place.
CViewNode* LastFocusedNode();
void SetLastFocusedNode(CViewNode* node);

// Deletes the removed nodes and forgets the last focused one, as at power-on.
void ResetViewNodeState();

}  // namespace orvo
