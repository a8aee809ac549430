// Puts logos and strings on the graphics screen, and keeps track of the area that the logos cover.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "base/strings.h"
#include "text/post/graphics_screen.h"
#include "uefi/board/post_services.h"

namespace orvo {

struct ImagePlacement {
  ImageAlignment alignment = ImageAlignment::TopLeft;
  ptrdiff_t x = 0;
  ptrdiff_t y = 0;
};

struct PostImageState {
  // While the board draws its logo, every image adds to the logo area. With `scaleLogos` each is also made as large as
  // 40 % of the screen allows, as operating systems expect of a boot logo.
  bool trackingLogoArea = false;
  bool scaleLogos = true;
  std::optional<PixelRect> logoArea;

  // When set, the part of each image that is drawn; its position also moves top-left and centred images.
  std::optional<PixelRect> placementOverride;

  PixelSize resolution;  // Of the screen when the last image was drawn.
  bool operator==(const PostImageState&) const = default;
};

inline PostImageState gPostImages;

// Draws a BMP or JPEG file and tells its own size. An image that is larger than the screen, and is not scaled, may
// switch to a mode that suits it; if it still does not fit it is skipped, with success. A file that cannot be
// decoded gives EFI_UNSUPPORTED, and `why` the reason.
EFI_STATUS DrawPostImage(ByteSpan file, ImagePlacement placement, bool maySwitchMode = false,
                         PixelSize* imageSize = nullptr, AsciiView* why = nullptr);

// The board's own logo, for when the logo of a firmware file cannot be drawn.
inline constexpr EFI_GUID kDefaultLogoFile = "5E1D0C3A-7B6F-4E2A-9C41-0B8D2F6A7E13"_guid;

// Draws the logo held in a firmware file. A logo that is there and cannot be drawn is named in the debug log with
// the reason, and the default logo is drawn in its place. Without a logo file, nothing is drawn.
EFI_STATUS DrawPostLogo(const EFI_GUID& file, ImagePlacement placement, bool maySwitchMode = false,
                        PixelSize* imageSize = nullptr);

// Draws as much of the picture as lies on the screen.
void BltImageAligned(const BltBuffer& picture, ImagePlacement placement);

void TrackLogoArea(const PixelRect& area);

// What the screen shows in the logo area, as the image for a boot-logo table. Empty when it cannot be read.
Buffer CaptureLogoAreaAsBmp();

// One line of text in the platform's default font.
EFI_STATUS RenderStringToImage(const String& text, BltPixel foreground, BltPixel background, BltBuffer& picture);

// Only over the quiet-boot logo; EFI_UNSUPPORTED otherwise.
EFI_STATUS DrawPostString(const String& text, ImagePlacement placement, BltPixel foreground, BltPixel background);

}  // namespace orvo
