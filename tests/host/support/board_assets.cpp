#include "tests/host/support/board_assets.h"

#include "board/images/image_provider.h"
#include "gui/text/font_table.h"
#include "gui/view/image_ref.h"
#include "tests/fake/volume.h"

namespace orvo {

void InstallBoardAssets() {
  const std::pair<EFI_GUID, const char*> files[] = {
      {kFirstFontGuid, "generated/fonts/regular.ttf"},
      {kSecondFontGuid, "generated/fonts/bold.ttf"},
      {kThirdFontGuid, "generated/fonts/cjk.ttf"},
      {kImagePackageGuid, "generated/images.bin"},
  };
  for (const auto& [guid, path] : files) fake::AddFirmwareSection(guid, EFI_SECTION_RAW, fake::ReadHostFile(path));
  InstallImageProvider();
}

}  // namespace orvo
