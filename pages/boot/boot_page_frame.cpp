/*
 * Builds and shows the frame that two boot pages share, with one property sheet for both. A page
 * calls BuildBootPage with its own rows, adds its devices to the node that it returns, and calls
 * ShowBootPage last, since the focus goes to the first device present by then. AddBootDevice turns
 * the kind of a boot option into an item id, and the sheet gives that id its picture.
 */
#include "pages/boot/boot_page_frame.h"

#include "pages/boot/boot_device_type.h"
#include "pages/style/page_styles.h"

namespace orvo {
namespace {

using Item = BootPageItem;
using enum ImageId;

constexpr Property kDevice[] = {Size(530, 50),
                                Style(style::kTile),
                                Font(20),
                                Margins(12, 0),
                                TextX(8),
                                Set(PropertyId::IconPlacement, IconPlacement::Left),
                                Set(PropertyId::IconSize, 28)};

// The focused picture is used twice, so a button that has the focus does not change when the
// pointer is over it.
template <ImageId kNormal, ImageId kFocused, ImageId kHovered>
constexpr Property kDeviceWith[] = {Style(kDevice), Icon(kNormal), Icon(kFocused, Look::Focused),
                                    Icon(kHovered, Look::Hovered), Icon(kFocused, Look::HoveredFocused)};

// One sheet for both pages, though neither has all of these items in its rows. The last four ids
// belong to the buttons that AddBootDevice creates.
constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kPage)}},
    {Item::Close,
     {At(40, 80), Size(48, 48), Image(ClosePage), Image(ClosePageFocused, Look::Focused),
      Image(ClosePageHovered, Look::Hovered), Image(ClosePageFocused, Look::HoveredFocused)}},
    {Item::Title, {At(100, 74), Size(800, 58), Font(40), TextColor(palette::kOrange)}},
    {Item::Sections, {At(0, 140), Size(320, 40)}},
    {Item::Section, {Size(320, 40), Style(style::kListButton), Font(18), TextX(44), Background(palette::kFillNormal)}},
    {Item::Hint, {At(44, 196), Style(page_style::kBody), Width(260)}},
    {Item::Devices, {At(340, 130), Size(580, 568), Set(PropertyId::Orientation, 0), ListSpacing(7, 2)}},
    {Item::Disk, {Style(kDeviceWith<DeviceDisk, DeviceDiskFocused, DeviceDiskHovered>)}},
    {Item::Floppy, {Style(kDeviceWith<DeviceFloppy, DeviceFloppyFocused, DeviceFloppyHovered>)}},
    {Item::Optical, {Style(kDeviceWith<DeviceOptical, DeviceOpticalFocused, DeviceOpticalHovered>)}},
    {Item::Usb, {Style(kDeviceWith<DeviceUsb, DeviceUsbFocused, DeviceUsbHovered>)}},
};

// The ids here stand for a look, not for one device: two USB options give two buttons with the id
// Item::Usb. To find a device, go through the children of Devices.
Item LookOf(BootDeviceType type) {
  switch (type) {
    case BootDeviceType::Floppy: return Item::Floppy;
    case BootDeviceType::Optical: return Item::Optical;
    case BootDeviceType::Usb: return Item::Usb;
    default: return Item::Disk;
  }
}

}  // namespace

LayoutNode& BuildBootPage(PageId page, std::span<const PageRow> rows) {
  return GetLayoutNode(BuildPage(page, rows, kSheet), Item::Devices);
}

LayoutNode& AddBootDevice(LayoutNode& devices, uint16_t optionNumber, const RowItem& item) {
  LayoutNode& device = AddLayoutNode(devices, LookOf(GetBootDeviceType(optionNumber)), WidgetType::PushButton, item);
  // The button is added after BuildPage has been given the sheet, so it needs the sheet attached
  // itself.
  AttachPropertySheet(device, kSheet);
  return device;
}

void ShowBootPage(PageId page) {
  const auto& devices = FindPageItem(page, Item::Devices)->children;
  // A page without devices is shown with no item in focus.
  SetCurrentPage(page, devices.empty() ? nullptr : &devices.front()->item);
  ReturnToMainPage();
}

}  // namespace orvo
