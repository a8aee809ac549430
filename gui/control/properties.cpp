// Builds property lists. The table here alone decides how wide a value is and whether it is scaled to the screen.
#include "gui/control/properties.h"

#include <algorithm>

#include "gui/view/screen_metrics.h"

namespace orvo {
namespace {

enum class Encoding { Unknown, ScaledX, ScaledY, ScaledFont, Number32, Number16, Number8, Record, Guid };

struct IdRange {
  PropertyId first;
  PropertyId last;
  Encoding encoding;
};

namespace table {
using enum PropertyId;
using enum Encoding;

constexpr IdRange One(PropertyId id, Encoding encoding) { return {id, id, encoding}; }

// In the order of the ids.
constexpr IdRange kEncodings[] = {
    One(X, ScaledX),
    One(Y, ScaledY),
    One(Width, ScaledX),
    One(Height, ScaledY),
    {TextColor, Background, Number32},
    One(FontKey, Guid),
    One(FontSize, ScaledFont),
    One(HorizontalAlign, Number8),
    One(ImageFile, Guid),
    {TextColorFocused, TextColorHoveredFocused, Number32},
    One(MarginX, ScaledX),
    One(MarginY, ScaledY),
    {ImageFileFocused, ImageFileHoveredFocused, Guid},
    {VerticalAlign, AutoSize, Number8},
    {TextX, RightInset, ScaledX},
    One(Interactive, Number8),
    {BackgroundFocused, ListSpacing, Number32},
    {Expandable, TextHostAutoSize, Number8},
    {IconSize, TextWidthLimit, ScaledX},
    {IconPlacement, AutoCommit, Number8},
    One(FanRecord, Record),
    {GraphWidth, GraphOriginY, ScaledX},
    One(TracksHighlight, Number8),
    {ImagePackage, ImagePackageHoveredFocused, Guid},
    {Image, ImageHoveredFocused, Number16},
    {IconPackage, IconPackageDisabled, Guid},
    {Icon, IconDisabled, Number16},
    One(PreviewSettings, Record),
    One(ActivateOnMove, Number8),
    One(CurveColor, Number32),
    {ListAutoHeight, DrawShadow, Number8},
    {TextBackground, TextBackgroundFocused, Number32},
    {ToggleLabels, ReportHover, Number8},
    {FixedHeight, LabelY, ScaledX},
    {ClipChildren, TextAutoHeight, Number8},
    One(PlacementMode, Number32),
    One(DismissOnOutsideRelease, Number8),
    {OnFile, OffFileHoveredFocused, Guid},
    One(ButtonHeight, ScaledY),
    One(ButtonWidth, ScaledX),
    {DialFile, SecondNeedleFile, Guid},
    {StartAngle, EndAngle, Number32},
    {UpFile, DownFileFocused, Guid},
    One(FieldWidth, ScaledX),
    One(FieldHeight, ScaledY),
    {SetFile, CancelFileFocused, Guid},
    {OnPackage, OffPackageFocused, Guid},
    {OnImage, OffImageFocused, Number16},
    {UpPackage, CancelPackageFocused, Guid},
    {UpImage, CancelImageFocused, Number16},
    {ExpandedIcon, ItemIconHovered, Number16},
    {Border, TextColorHighlighted, Number32},
};
}  // namespace table

Encoding EncodingOf(PropertyId id) {
  const auto* range = std::partition_point(std::begin(table::kEncodings), std::end(table::kEncodings),
                                           [id](const IdRange& candidate) { return candidate.last < id; });
  return range != std::end(table::kEncodings) && range->first <= id ? range->encoding : Encoding::Unknown;
}

void AppendNumber(PropertyList& list, PropertyId id, uint32_t bits) {
  const Encoding encoding = EncodingOf(id);
  if (encoding == Encoding::Unknown) return;
  if (encoding == Encoding::ScaledX) bits = ScaleX(static_cast<int>(bits));
  if (encoding == Encoding::ScaledY) bits = ScaleY(static_cast<int>(bits));
  if (encoding == Encoding::ScaledFont) bits = ScaleFont(static_cast<int>(bits));
  if (encoding == Encoding::Number16) bits = static_cast<uint16_t>(bits);
  if (encoding == Encoding::Number8) bits = static_cast<uint8_t>(bits);
  list.emplace_back(id, bits);
}

void Append(PropertyList& list, std::span<const Property> properties) {
  for (const Property& property : properties) {
    const Encoding encoding = EncodingOf(property.id);
    if (property.id == PropertyId::SharedStyle) {
      Append(list, {property.style.first, property.style.count});
    } else if (encoding == Encoding::Guid) {
      list.emplace_back(property.id, property.guid);
    } else if (encoding == Encoding::Record) {
      list.emplace_back(property.id, property.record);
    } else {
      AppendNumber(list, property.id, property.numbers[0]);
      AppendNumber(list, property.secondId, property.numbers[1]);
    }
  }
}

}  // namespace

PropertyList BuildPropertyList(std::span<const Property> properties) {
  PropertyList list;
  Append(list, properties);
  return list;
}

void AppendProperties(PropertyList& list, std::initializer_list<Property> properties) {
  Append(list, {properties.begin(), properties.size()});
}

const PropertySheetRow* FindSheetRow(PropertySheet sheet, SheetNumber itemId) {
  const auto row =
      std::find_if(sheet.begin(), sheet.end(), [&](auto& entry) { return entry.itemId.bits == itemId.bits; });
  return row == sheet.end() ? nullptr : &*row;
}

const PropertyRecord* FindProperty(const PropertyList& list, PropertyId id) {
  const auto record = std::find_if(list.rbegin(), list.rend(), [id](auto& entry) { return entry.id == id; });
  return record == list.rend() ? nullptr : &*record;
}

bool ImageProperties::Apply(const PropertyRecord& record, ImageRef& image) const {
  if (record.id == file) image.file = record.Guid();
  if (record.id == package) image.package = record.Guid();
  if (record.id == resource) image.id = record.Image();
  return record.id == file || record.id == package || record.id == resource;
}

}  // namespace orvo
