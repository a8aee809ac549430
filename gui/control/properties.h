// Property sheets, written for a 1024 x 768 screen, and the property lists that are built from them for the real one.
//
//   constexpr Property kCaption[] = {Font(13), TextColor(palette::kTextMuted)};
//   constexpr PropertySheetRow kSheet[] = {
//       {Item::Title, {At(208, 46), Size(816, 20), Style(kCaption), Set(PropertyId::TextX, 8)}},
//   };
#pragma once

#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "gui/canvas/color.h"
#include "gui/control/property_id.h"
#include "gui/view/image_ref.h"

namespace orvo {

// A number, colour, flag or enumerator, as the 32 bits that a sheet stores.
struct SheetNumber {
  uint32_t bits;

  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  constexpr SheetNumber(T value) : bits(static_cast<uint32_t>(value)) {}
};

// One entry of a sheet: one property, a pair of them, or a shared style. Made by the functions below.
struct Property {
  struct Group {
    const Property* first;
    size_t count;
  };

  PropertyId id = PropertyId::None;
  PropertyId secondId = PropertyId::None;
  union {
    uint32_t numbers[2];
    EFI_GUID guid;
    const void* record;
    Group style;
  };
};

// The properties of the widget with one item id.
struct PropertySheetRow {
  SheetNumber itemId;
  std::initializer_list<Property> properties;
};

using PropertySheet = std::span<const PropertySheetRow>;

// One property as a widget gets it, scaled to the screen.
class PropertyRecord {
 public:
  PropertyRecord(PropertyId property, uint32_t number) : id(property), number_(number) {}
  PropertyRecord(PropertyId property, const EFI_GUID& guid) : id(property), guid_(guid) {}
  PropertyRecord(PropertyId property, const void* record) : id(property), record_(record) {}

  int Int() const { return static_cast<int>(number_); }
  bool Flag() const { return number_ != 0; }
  Color Argb() const { return number_; }
  ImageId Image() const { return static_cast<ImageId>(number_); }
  template <typename Enum>
  Enum As() const {
    return static_cast<Enum>(number_);
  }
  const EFI_GUID& Guid() const { return guid_; }
  template <typename T>
  const T* Record() const {
    return static_cast<const T*>(record_);
  }

  PropertyId id;

  bool operator==(const PropertyRecord&) const = default;

 private:
  uint32_t number_ = 0;
  EFI_GUID guid_{};
  const void* record_ = nullptr;
};

// Applied in order: a later record wins.
using PropertyList = std::vector<PropertyRecord>;

// Scales the lengths and leaves out properties with an unknown id.
PropertyList BuildPropertyList(std::span<const Property> properties);
inline PropertyList BuildPropertyList(std::initializer_list<Property> properties) {
  return BuildPropertyList(std::span(properties.begin(), properties.size()));
}
// The same onto the end of a list, for values that are known only at run time.
void AppendProperties(PropertyList& list, std::initializer_list<Property> properties);

// The first row for that item, or null.
const PropertySheetRow* FindSheetRow(PropertySheet sheet, SheetNumber itemId);
// The record that counts, or null.
const PropertyRecord* FindProperty(const PropertyList& list, PropertyId id);

// ---- Any property

constexpr Property Set(PropertyId id, SheetNumber value) { return {.id = id, .numbers = {value.bits, 0}}; }
constexpr Property Set(PropertyId id, const EFI_GUID& guid) { return {.id = id, .guid = guid}; }
// The record must last until the list is applied.
constexpr Property SetRecord(PropertyId id, const void* record) { return {.id = id, .record = record}; }
constexpr Property Enable(PropertyId flag) { return Set(flag, true); }
constexpr Property SetPair(PropertyId id, SheetNumber value, PropertyId secondId, SheetNumber secondValue) {
  return {.id = id, .secondId = secondId, .numbers = {value.bits, secondValue.bits}};
}
// All properties of a shared array, in this place. Styles may contain styles.
constexpr Property Style(std::span<const Property> style) {
  return {.id = PropertyId::SharedStyle, .style = {style.data(), style.size()}};
}

// ---- Geometry

constexpr Property At(int x, int y) { return SetPair(PropertyId::X, x, PropertyId::Y, y); }
constexpr Property Size(int width, int height) { return SetPair(PropertyId::Width, width, PropertyId::Height, height); }
constexpr Property Width(int width) { return Set(PropertyId::Width, width); }
constexpr Property Height(int height) { return Set(PropertyId::Height, height); }
constexpr Property Margins(int x, int y) { return SetPair(PropertyId::MarginX, x, PropertyId::MarginY, y); }
constexpr Property AutoHeight(bool on = true) { return Set(PropertyId::AutoHeight, on); }
constexpr Property AutoWidth(bool on = true) { return Set(PropertyId::AutoWidth, on); }
constexpr Property AutoSize(bool on = true) { return Set(PropertyId::AutoSize, on); }
constexpr Property LayoutMargins(int x, int y) {
  return SetPair(PropertyId::LayoutMarginX, x, PropertyId::LayoutMarginY, y);
}
constexpr Property LayoutSpacing(int x, int y) {
  return SetPair(PropertyId::LayoutSpacingX, x, PropertyId::LayoutSpacingY, y);
}
constexpr Property ListSpacing(int start, int between) {
  return SetPair(PropertyId::ListStart, start, PropertyId::ListSpacing, between);
}

// ---- Text

constexpr Property Font(int size) { return Set(PropertyId::FontSize, size); }
constexpr Property TextX(int x) { return Set(PropertyId::TextX, x); }
// A TextAlign, an Alignment, a VerticalAlign or a TextMode, as the widget wants it.
constexpr Property HAlign(SheetNumber alignment) { return Set(PropertyId::HorizontalAlign, alignment); }
constexpr Property VAlign(SheetNumber alignment) { return Set(PropertyId::VerticalAlign, alignment); }
constexpr Property Wrapping(SheetNumber labelTextMode) { return VAlign(labelTextMode); }

// ---- Colours and pictures, for the normal look or another one

enum class Look : uint8_t { Normal, Focused, Disabled, Hovered, HoveredFocused };

inline constexpr Look kAllLooks[] = {Look::Normal, Look::Focused, Look::Disabled, Look::Hovered, Look::HoveredFocused};

template <typename T>
struct PerLook {
  T normal{};
  T focused{};
  T disabled{};
  T hovered{};
  T hoveredFocused{};

  constexpr T& operator[](Look look) { return this->*Member(look); }
  constexpr const T& operator[](Look look) const { return this->*Member(look); }

 private:
  static constexpr T PerLook::*Member(Look look) {
    constexpr T PerLook::*kMembers[] = {&PerLook::normal, &PerLook::focused, &PerLook::disabled, &PerLook::hovered,
                                        &PerLook::hoveredFocused};
    return kMembers[static_cast<size_t>(look)];
  }
};

// Which property sets what for which look. No property sets a disabled image.
namespace look_property {
using enum PropertyId;
using Ids = PerLook<PropertyId>;
inline constexpr Ids kText{TextColor, TextColorFocused, TextColorDisabled, TextColorHovered, TextColorHoveredFocused};
inline constexpr Ids kBackground{Background, BackgroundFocused, BackgroundDisabled, BackgroundHovered,
                                 BackgroundHoveredFocused};
inline constexpr Ids kBorder{Border, BorderFocused, BorderDisabled, BorderHovered, BorderHoveredFocused};
inline constexpr Ids kFill{Fill, FillFocused, FillDisabled, FillHovered, FillHoveredFocused};
inline constexpr Ids kImage{Image, ImageFocused, None, ImageHovered, ImageHoveredFocused};
inline constexpr Ids kImagePackage{ImagePackage, ImagePackageFocused, None, ImagePackageHovered,
                                   ImagePackageHoveredFocused};
inline constexpr Ids kImageFile{ImageFile, ImageFileFocused, None, ImageFileHovered, ImageFileHoveredFocused};
inline constexpr Ids kIcon{Icon, IconFocused, IconDisabled, IconHovered, IconHoveredFocused};
inline constexpr Ids kIconPackage{IconPackage, IconPackageFocused, IconPackageDisabled, IconPackageHovered,
                                  IconPackageHoveredFocused};
}  // namespace look_property

constexpr Property TextColor(Color color, Look look = Look::Normal) { return Set(look_property::kText[look], color); }
// Covers the whole node.
constexpr Property Background(Color color, Look look = Look::Normal) {
  return Set(look_property::kBackground[look], color);
}
// Of the widget's box, which is drawn with DrawBorder and DrawFill.
constexpr Property Border(Color color, Look look = Look::Normal) { return Set(look_property::kBorder[look], color); }
constexpr Property Fill(Color color, Look look = Look::Normal) { return Set(look_property::kFill[look], color); }
constexpr Property DrawBorder(bool on = true) { return Set(PropertyId::DrawBorder, on); }
constexpr Property DrawFill(bool on = true) { return Set(PropertyId::DrawFill, on); }
constexpr Property DrawShadow(bool on = true) { return Set(PropertyId::DrawShadow, on); }
constexpr Property Image(ImageId image, Look look = Look::Normal) { return Set(look_property::kImage[look], image); }
constexpr Property Icon(ImageId icon, Look look = Look::Normal) { return Set(look_property::kIcon[look], icon); }

constexpr Property Interactive(bool on = true) { return Set(PropertyId::Interactive, on); }

// The three properties that can name one picture.
struct ImageProperties {
  PropertyId file;
  PropertyId package;
  PropertyId resource;

  // Stores the record in `image` when it is one of the three.
  bool Apply(const PropertyRecord& record, ImageRef& image) const;
};

}  // namespace orvo
