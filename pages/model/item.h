// The item behind a widget: a part of one of the engine's forms, or something of a page's own.
#pragma once

#include <memory>
#include <vector>

#include "base/bytes.h"
#include "base/strings.h"
#include "engine/setup_data/records.h"
#include "generated/string_ids.h"
#include "gui/control/control.h"
#include "pages/model/item_kinds.h"

namespace orvo {

struct ItemDescriptor;
struct LayoutNode;

enum class ItemAction {
  Activated,
  Dismissed,
  Fill,
  FocusGained,
  FocusLost,
  PointerEntered,
  PointerLeft,
  EditStarted,
  Character,
  Backspace,
  Key,   // The input manager holds the key.
  Tick,  // Only while the item's page is the shown one.
};

struct ItemEvent {
  ItemAction action = ItemAction::Activated;
  size_t value = 0;  // The chosen line, or the character.
};

// A page's reaction to an item. A function that takes no event is called for activation only.
class RowHandler {
 public:
  constexpr RowHandler() = default;
  constexpr RowHandler(void (*command)()) : command_(command) {}
  constexpr RowHandler(void (*itemCommand)(ItemDescriptor&)) : itemCommand_(itemCommand) {}
  constexpr RowHandler(void (*listener)(ItemDescriptor&, const ItemEvent&)) : listener_(listener) {}

  explicit operator bool() const { return command_ || itemCommand_ || listener_; }

  bool operator==(const RowHandler&) const = default;

  void operator()(ItemDescriptor& item, const ItemEvent& event = {}) const {
    if (listener_) return listener_(item, event);
    if (event.action != ItemAction::Activated) return;
    if (itemCommand_) return itemCommand_(item);
    if (command_) command_();
  }

 private:
  void (*command_)() = nullptr;
  void (*itemCommand_)(ItemDescriptor&) = nullptr;
  void (*listener_)(ItemDescriptor&, const ItemEvent&) = nullptr;
};

// What a graphical item shows and holds. ItemKind tells which fields each kind uses; the others are the page's to use.
struct HandlerRecord {
  Str token{};
  String text;  // Shown when there is no token.
  RowHandler handler;
  uint32_t number = 0;
  uint16_t maximum = 0;
  StringView refused;  // Characters that a text field keeps out.
  std::vector<String> lines;
  std::vector<uint16_t> order;

  bool operator==(const HandlerRecord&) const = default;
};

struct ItemDescriptor : BoundItem {
  LayoutNode& node;
  ItemSource source = ItemSource::Graphical;
  ItemKind kind = ItemKind::None;
  EngineKind engineKind = EngineKind::None;
  // An engine item's follows from its conditions. A graphical item's is the page's to set.
  ControlState state = ControlState::Normal;
  HandlerRecord record;

  SetupControl* control = nullptr;
  std::unique_ptr<SetupControl> generatedControl;  // Of a row that was made from a template.
  SetupPage* page = nullptr;                       // Of a form's tab and body.
  std::vector<uint64_t> optionVector;              // The values of the options on offer.
  Bytes displayData;                               // What the widget was last given.

  // In ticks of the page timer; zero for an item that is not re-read.
  uint8_t refreshCountdown = 0;
  uint8_t refreshReload = 0;
};

// The item that a widget hands back; null for a widget that is bound to none.
inline ItemDescriptor* ItemOf(BoundItem* bound) { return static_cast<ItemDescriptor*>(bound); }

}  // namespace orvo
