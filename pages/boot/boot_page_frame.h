// What the boot order page and the BBS menu page share: a way back, a title, a hint and a column of devices.
#pragma once

#include "pages/model/navigation.h"

namespace orvo {

enum class BootPageItem { Root = 1, Close, Title, Sections, Section, Hint, Devices, Disk, Floppy, Optical, Usb };

// Returns the node that takes the devices.
LayoutNode& BuildBootPage(PageId page, std::span<const PageRow> rows);

// Adds a button with the picture that suits the boot option.
LayoutNode& AddBootDevice(LayoutNode& devices, uint16_t optionNumber, const RowItem& item);

// Makes the page the current one, with the focus on its first device.
void ShowBootPage(PageId page);

}  // namespace orvo
