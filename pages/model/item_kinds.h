// What a widget can be bound to. The kind decides what the widget shows and which of its reports reach the item.
#pragma once

#include <cstdint>

namespace orvo {

enum class ItemSource : uint32_t { Engine = 0x1000, Graphical = 0x1001 };

// The parts of a form on screen.
enum class EngineKind : uint32_t {
  None = 0,
  Prompt = 0x10000,
  Help = 0x10001,
  Value = 0x10002,
  BoardText = 0x10005,  // A board indicator.
  FormTab = 0x10010,    // The whole page of one form.
  FormBody = 0x10011,   // Its list of rows.
  FormRow = 0x10012,
};

// The items of the pages themselves. Unless said otherwise an item shows its record's token or text, and its handler
// hears of activation, of the focus and the pointer coming and going, and of timer ticks.
enum class ItemKind : uint32_t {
  None = 0,
  FormTitle = 0x10004,  // A button with the title of the page `number`.
  Text = 0x10013,
  Button = 0x10015,
  Decoration = 0x10017,  // A button that never takes the focus.
  TitlePath = 0x10018,   // The titles that lead to the page `number`.
  Timer = 0x10019,
  PointerButton = 0x10026,  // A button for the pointer alone.
  FocusButton = 0x10027,
  HoverButton = 0x10028,
  Chart = 0x10038,
  BootOption = 0x10054,  // The name of the boot option `number`.
  Progress = 0x10121,    // A bar at `number` per cent.
  Question = 0x41001,    // The prompt and the state of `control`. The event's value tells its activations apart.

  // Page roots. A key that no widget used goes to the hot keys, unless the page keeps its keys.
  AdvancedPage = 0x10014,
  EasyPage = 0x1001A,
  Page = 0x1001B,            // Escape returns to the current page.
  FavouritesPage = 0x1001C,  // Likewise, but without hot keys.
  FrontPage = 0x10037,
  BootOrderPage = 0x10050,  // Escape asks whether to save.
  BbsMenuPage = 0x10071,    // Likewise.
  Dialog = 0x10100,         // Escape ends the dialog.
  ToolPage = 0x41006,       // No hot keys: the handler gets Key, and Dismissed for Escape.
  CapturePage = 0x41008,    // The handler gets Dismissed for Escape.

  // Lists of `lines`. The handler gets Fill before they are shown, and Activated with the chosen line as the value.
  List = 0x1001E,           // Escape ends the dialog.
  BrowserList = 0x10029,    // It starts at line `number`. The handler gets Dismissed for Escape.
  SelectionList = 0x1002A,  // Like List, but it starts at line `number`.

  // Values that live in the record. Activated follows each change.
  TextField = 0x1001F,      // `text`, of at most `maximum` characters.
  SecretField = 0x1003A,    // The same in a password box.
  NumberField = 0x1003B,    // `number`, from 0 to `maximum`.
  SectionOrder = 0x10031,   // `order`, in a strip whose tiles are dragged.
  BootOrder = 0x10053,      // The same.
  Choice = 0x41002,         // `number` picks one of `lines`.
  Switch = 0x41003,         // `number` is 0 or 1.
  CheckBox = 0x41004,       // The same.
  PasswordField = 0x10141,  // Empty, and `maximum` long. The handler gets each Character, or Backspace.

  // The fields of gEditedTime. The handler gets EditStarted, then Activated after each change.
  Year = 0x10020,
  Month = 0x10021,
  Day = 0x10022,
  Hour = 0x10023,
  Minute = 0x10024,
  Second = 0x10025,
};

}  // namespace orvo
