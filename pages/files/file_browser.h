// The page that the update tool and the profile page share: the firmware's identity, a list of drives, the entries of
// one directory, a card of help and an Exit button. One browser is open at a time.
#pragma once

#include "pages/files/directory_view.h"
#include "pages/model/navigation.h"

namespace orvo {

enum class BrowserItem : uint32_t {
  Root = 1,
  TopBar,
  BrandLogo,
  Title,
  Card,
  CardIcon,
  CardTitle,
  Model,
  Version,
  Date,
  CardRule,
  Path,
  DriveHeading,
  FolderHeading,
  DriveList,
  FolderList,
  HelpCard,
  HelpIcon,
  HelpTitle,
  HelpText,
  BottomBar,
  Exit,
  Busy,

  FirstOwnItem,  // A page numbers the items that it adds from here.
};

struct FirmwareLabels {
  String model;
  String version;
  String date;
};

// "Model: ..." and the others.
FirmwareLabels LabelFirmware(StringView model, StringView version, StringView date);

struct BrowserDrive {
  String line;
  String root;  // "fs0:\"
  EFI_HANDLE volume = nullptr;

  bool operator==(const BrowserDrive&) const = default;
};

using BrowserDrives = std::vector<BrowserDrive>;

struct BrowserOptions {
  PageId page;
  Str title;
  Str boxTitle;  // Of the messages about a folder that cannot be read.
  String keyHelp;
  FirmwareLabels firmware;
  // The drives offered from the volume table, asked again whenever sticks may have come or gone. Browsing starts at
  // the first, also when the first drive comes while the lists are empty.
  BrowserDrives (*listDrives)();
  StringView pattern;
  StringView otherPattern;

  void (*onFile)(const String& path);
  void (*onLeave)();  // Escape, or the Exit button.
  void (*onKey)() = [] {};
};

// Builds the page without showing it. The volume table must be filled for as long as it is open.
LayoutNode& BuildFileBrowser(BrowserOptions options);

// Shows the open browser, with the focus on the list that has something to choose.
void ShowFileBrowser();
BrowserItem FileBrowserFocus();

const DirectoryView& BrowsedDirectory();
// Reads the directory again, after a file has been added to it.
void RelistBrowsedDirectory();
// Adds a file's name to the path on display, or with an empty name takes it away.
void ShowBrowsedFileName(StringView name);

// Forgets an open file browser, as at power-on.
void ResetFileBrowserState();

}  // namespace orvo
