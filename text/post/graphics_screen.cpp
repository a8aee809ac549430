// Whole-screen operations on Graphics Output (UEFI 2.10, 12.9).
#include "text/post/graphics_screen.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/protocols.h"
#include "engine/engine.h"
#include "text/post/post_screen.h"
#include "text/screen/console.h"
#include "text/screen/screen_buffer.h"
#include "uefi/device_path.h"

namespace orvo {
namespace {

size_t Difference(size_t a, size_t b) { return std::max(a, b) - std::min(a, b); }

void Fill(const PixelRect& area, BltPixel color) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* gop = gEngine.graphicsOutput;
  if (!gop || area.width == 0 || area.height == 0) return;
  gop->Blt(gop, &color, EfiBltVideoFill, 0, 0, area.x, area.y, area.width, area.height, 0);
}

}  // namespace

void LocateGraphicsOutput() {
  const auto handles = HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  const bool hasDevice = std::any_of(handles.begin(), handles.end(), [](EFI_HANDLE handle) {
    return IsInstalledOn(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid);
  });
  gEngine.graphicsOutput = hasDevice ? Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>() : nullptr;
}

PixelSize GetGopResolution() {
  if (!gEngine.graphicsOutput) return {};
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *gEngine.graphicsOutput->Mode->Info;
  return {mode.HorizontalResolution, mode.VerticalResolution};
}

void SetNearestGopMode(size_t width, size_t height) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* gop = gEngine.graphicsOutput;
  if (!gop) return;
  uint32_t nearest = 0;
  size_t leastDistance = SIZE_MAX;
  for (uint32_t number = 0; number < gop->Mode->MaxMode; ++number) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* information = nullptr;
    if (EFI_ERROR(gop->QueryMode(gop, number, &size, &information))) continue;
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> mode(information);
    if (size == 0 || !mode) continue;
    const size_t distance =
        Difference(width, mode->HorizontalResolution) + Difference(height, mode->VerticalResolution);
    if (distance > leastDistance) continue;
    leastDistance = distance;
    nearest = number;
  }
  gop->SetMode(gop, nearest);
}

void ClearGopScreen() {
  if (!gEngine.graphicsOutput) return;
  const PixelSize screen = GetGopResolution();
  Fill({0, 0, screen.width, screen.height}, {});
  BlankShadowScreen();
}

void FillGopRect(const PixelRect& area, BltPixel color) {
  if (gEngine.quietBoot) Fill(area, color);
}

std::optional<BltBuffer> ReadGopRect(const PixelRect& area) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* gop = gEngine.graphicsOutput;
  BltBuffer picture;
  if (!gop || EFI_ERROR(picture.Reserve(static_cast<uint32_t>(area.width), static_cast<uint32_t>(area.height))) ||
      EFI_ERROR(gop->Blt(gop, picture.Pixels().data(), EfiBltVideoToBltBuffer, area.x, area.y, 0, 0, area.width,
                         area.height, 0))) {
    return std::nullopt;
  }
  return picture;
}

void WriteGopScreen(const BltBuffer& picture) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* gop = gEngine.graphicsOutput;
  if (!gop) return;
  gop->Blt(gop, const_cast<BltPixel*>(picture.Pixels().data()), EfiBltBufferToVideo, 0, 0, 0, 0, picture.width,
           picture.height, 0);
}

std::optional<BltBuffer> CaptureGopScreen() {
  LocateGraphicsOutput();
  if (!gEngine.quietBoot) return std::nullopt;
  const PixelSize screen = GetGopResolution();
  return ReadGopRect({0, 0, screen.width, screen.height});
}

void RestoreGopScreen(std::optional<BltBuffer> picture) {
  if (picture) {
    SetConsoleMode(ConsoleMode::Graphics);
    if (GetGopResolution() != PixelSize{picture->width, picture->height}) {
      SetNearestGopMode(picture->width, picture->height);
    }
    WriteGopScreen(*picture);
  }
  if (gST->ConOut && !ShowsQuietBootLogo()) ShowTextPostScreen();
}

}  // namespace orvo
