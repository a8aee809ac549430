// Decodes, scales, aligns and clips the images of the POST screen.
#include "text/post/post_images.h"

#include <algorithm>

#include "base/debug.h"
#include "base/firmware.h"
#include "base/firmware_files.h"
#include "base/image/bmp.h"
#include "base/image/bmp_decoder.h"
#include "base/image/jpeg.h"
#include "base/image/scaler.h"
#include "engine/engine.h"
#include "engine/startup/hii_protocols.h"

namespace orvo {
namespace {

// The operating system may draw over the image in place, so it is given room for that.
constexpr size_t kLeastLogoBufferSize = 4 * kMiB;

// A logo takes at most 40 % of the screen each way, and has its centre at 38.2 % of the height, the golden section.
size_t LogoShare(size_t length) { return length * 4 / 10; }
ptrdiff_t GoldenTop(size_t screenHeight, size_t height) {
  return static_cast<ptrdiff_t>(screenHeight * 382 / 1000) - static_cast<ptrdiff_t>(height / 2);
}

EFI_STATUS DecodeImage(ByteSpan file, BltBuffer& picture, AsciiView* why) {
  if (HasBmpSignature(file)) return BmpToBltBuffer(file, picture, why);
  if (HasJpegSignature(file)) return JpegToBltBuffer(file, picture, why);
  if (why) *why = file.empty() ? "an empty file" : "neither BMP nor JPEG";
  return EFI_UNSUPPORTED;
}

// Leaves the picture as it is when memory is short.
void ScaleToLogoBox(BltBuffer& picture, PixelSize screen) {
  PixelSize size{LogoShare(screen.width), LogoShare(screen.height)};
  if (picture.width * size.height >= picture.height * size.width) {
    size.height = LogoShare(picture.height * screen.width) / picture.width;
  } else {
    size.width = LogoShare(picture.width * screen.height) / picture.height;
  }
  BltBuffer scaled;
  if (size == PixelSize{picture.width, picture.height} ||
      EFI_ERROR(scaled.Reserve(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height)))) {
    return;
  }
  ScaleImageBilinear(picture, scaled);
  picture = std::move(scaled);
}

struct Point {
  ptrdiff_t x;
  ptrdiff_t y;
};

Point TopLeftCorner(const BltBuffer& picture, ImagePlacement placement, PixelSize screen) {
  // Far enough off any screen, and small enough to calculate with.
  constexpr ptrdiff_t kFarthest = INT32_MAX;
  const ptrdiff_t x = std::clamp(placement.x, -kFarthest, kFarthest);
  const ptrdiff_t y = std::clamp(placement.y, -kFarthest, kFarthest);
  const ptrdiff_t spareX = static_cast<ptrdiff_t>(screen.width) - picture.width;
  const ptrdiff_t spareY = static_cast<ptrdiff_t>(screen.height) - picture.height;
  const auto& forced = gPostImages.placementOverride;
  const Point shift = forced ? Point{static_cast<ptrdiff_t>(forced->x), static_cast<ptrdiff_t>(forced->y)} : Point{};

  switch (placement.alignment) {
    case ImageAlignment::TopLeft: return forced ? shift : Point{x, y};
    case ImageAlignment::TopCenter: return {spareX / 2, y};
    case ImageAlignment::TopRight: return {spareX - x, y};
    case ImageAlignment::CenterRight: return {spareX - x, spareY / 2};
    case ImageAlignment::BottomRight: return {spareX - x, spareY - y};
    case ImageAlignment::BottomCenter: return {spareX / 2, spareY - y};
    case ImageAlignment::BottomLeft: return {x, spareY - y};
    case ImageAlignment::CenterLeft: return {x, spareY / 2};
    case ImageAlignment::Center:
      if (!forced && picture.width <= LogoShare(screen.width) && picture.height <= LogoShare(screen.height)) {
        return {spareX / 2, GoldenTop(screen.height, picture.height)};
      }
      return {shift.x + spareX / 2, shift.y + spareY / 2};
    default: return {x, y};
  }
}

// One axis of a copy from the picture to the screen, cut to both.
struct ClippedSpan {
  ClippedSpan(size_t from, size_t wanted, size_t pictureLength, ptrdiff_t to, size_t screenLength) {
    const size_t offScreen = to < 0 ? static_cast<size_t>(-to) : 0;
    source = from + offScreen;
    destination = to < 0 ? 0 : static_cast<size_t>(to);
    if (wanted <= offScreen || source >= pictureLength || destination >= screenLength) return;
    length = std::min({wanted - offScreen, pictureLength - source, screenLength - destination});
  }

  size_t source;
  size_t destination;
  size_t length = 0;
};

}  // namespace

EFI_STATUS DrawPostImage(ByteSpan file, ImagePlacement placement, bool maySwitchMode, PixelSize* imageSize,
                         AsciiView* why) {
  if (imageSize) *imageSize = {};
  LocateGraphicsOutput();
  if (!gEngine.graphicsOutput) return EFI_UNSUPPORTED;

  BltBuffer picture;
  if (const EFI_STATUS status = DecodeImage(file, picture, why); EFI_ERROR(status)) return status;
  if (imageSize) *imageSize = {picture.width, picture.height};

  const auto fitsOn = [&](PixelSize screen) {
    return picture.width <= screen.width && picture.height <= screen.height;
  };
  if (maySwitchMode && !gPostImages.scaleLogos && !fitsOn(GetGopResolution())) {
    SetNearestGopMode(picture.width, picture.height);
  }
  const PixelSize screen = gPostImages.resolution = GetGopResolution();

  if (gPostImages.trackingLogoArea && gPostImages.scaleLogos) {
    ScaleToLogoBox(picture, screen);
    if (placement.alignment == ImageAlignment::TopCenter) placement.y = GoldenTop(screen.height, picture.height);
  } else if (!fitsOn(screen)) {
    return EFI_SUCCESS;
  }
  BltImageAligned(picture, placement);
  return EFI_SUCCESS;
}

EFI_STATUS DrawPostLogo(const EFI_GUID& file, ImagePlacement placement, bool maySwitchMode, PixelSize* imageSize) {
  const Buffer logo = ReadFirmwareSection(file);
  if (!logo) return EFI_NOT_FOUND;
  AsciiView why;
  const EFI_STATUS status = DrawPostImage(logo.Span(), placement, maySwitchMode, imageSize, &why);
  if (status != EFI_UNSUPPORTED || !gEngine.graphicsOutput) return status;
  DebugPrint("post: the logo %g cannot be drawn (%a); the default logo is drawn instead\n", file, why);
  return DrawPostImage(ReadFirmwareSection(kDefaultLogoFile).Span(), placement, maySwitchMode, imageSize);
}

void BltImageAligned(const BltBuffer& picture, ImagePlacement placement) {
  const PixelSize screen = GetGopResolution();
  const Point corner = TopLeftCorner(picture, placement, screen);
  const PixelRect part = gPostImages.placementOverride.value_or(PixelRect{0, 0, picture.width, picture.height});
  const ClippedSpan across(part.x, part.width, picture.width, corner.x, screen.width);
  const ClippedSpan down(part.y, part.height, picture.height, corner.y, screen.height);
  if (across.length == 0 || down.length == 0) return;

  EFI_GRAPHICS_OUTPUT_PROTOCOL* gop = gEngine.graphicsOutput;
  gop->Blt(gop, const_cast<BltPixel*>(picture.Pixels().data()), EfiBltBufferToVideo, across.source, down.source,
           across.destination, down.destination, across.length, down.length, picture.width * sizeof(BltPixel));
  if (gPostImages.trackingLogoArea) TrackLogoArea({across.destination, down.destination, across.length, down.length});
}

void TrackLogoArea(const PixelRect& area) {
  const PixelRect before = gPostImages.logoArea.value_or(area);
  const size_t left = std::min(before.x, area.x);
  const size_t top = std::min(before.y, area.y);
  const size_t right = std::max(before.x + before.width, area.x + area.width);
  const size_t bottom = std::max(before.y + before.height, area.y + area.height);
  gPostImages.logoArea = {left, top, right - left, bottom - top};
}

Buffer CaptureLogoAreaAsBmp() {
  const std::optional<BltBuffer> picture = ReadGopRect(gPostImages.logoArea.value_or(PixelRect{}));
  return picture ? BltBufferToBmp(*picture, kLeastLogoBufferSize) : Buffer();
}

EFI_STATUS RenderStringToImage(const String& text, BltPixel foreground, BltPixel background, BltBuffer& picture) {
  EFI_FONT_DISPLAY_INFO style{};
  style.ForegroundColor = foreground;
  style.BackgroundColor = background;
  style.FontInfoMask = EFI_FONT_INFO_SYS_FONT | EFI_FONT_INFO_SYS_SIZE | EFI_FONT_INFO_SYS_STYLE;
  EFI_HII_ROW_INFO firstRow{};
  const auto render = [&](EFI_IMAGE_OUTPUT*& image) {
    EFI_HII_ROW_INFO* rows = nullptr;
    size_t rowCount = 0;
    const EFI_STATUS status = gHii.font->StringToImage(gHii.font, EFI_HII_OUT_FLAG_WRAP, text.c_str(), &style, &image,
                                                       0, 0, &rows, &rowCount, nullptr);
    if (rows && rowCount != 0) firstRow = rows[0];
    FreeAndClear(rows);
    return status;
  };

  // The font tells the size of a line only by drawing it, into an image of its own.
  EFI_IMAGE_OUTPUT* trial = nullptr;
  EFI_STATUS status = render(trial);
  if (trial) FreeAndClear(trial->Image.Bitmap);
  FreeAndClear(trial);
  if (EFI_ERROR(status)) return status;

  status = picture.Reserve(static_cast<uint32_t>(firstRow.LineWidth), static_cast<uint32_t>(firstRow.LineHeight));
  if (EFI_ERROR(status)) return status;
  EFI_IMAGE_OUTPUT line{};
  line.Width = static_cast<uint16_t>(picture.width);
  line.Height = static_cast<uint16_t>(picture.height);
  line.Image.Bitmap = picture.Pixels().data();
  EFI_IMAGE_OUTPUT* target = &line;
  return render(target);
}

EFI_STATUS DrawPostString(const String& text, ImagePlacement placement, BltPixel foreground, BltPixel background) {
  if (!gST->ConOut) return EFI_NOT_READY;
  LocateGraphicsOutput();
  if (!gEngine.graphicsOutput || !gEngine.quietBoot) return EFI_UNSUPPORTED;
  if (text.empty()) return EFI_SUCCESS;

  BltBuffer picture;
  const EFI_STATUS status = RenderStringToImage(text, foreground, background, picture);
  if (!EFI_ERROR(status)) BltImageAligned(picture, placement);
  return status;
}

}  // namespace orvo
