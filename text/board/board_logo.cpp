#include "text/board/board_logo.h"

#include <algorithm>

#include "base/debug.h"
#include "base/firmware_files.h"
#include "base/image/bmp.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "text/post/bgrt.h"
#include "text/post/post_images.h"
#include "uefi/board/board_item_control.h"
#include "uefi/board/board_services.h"
#include "uefi/board/password_variable.h"
#include "uefi/device_path.h"

namespace orvo {
namespace {

constexpr EFI_GUID kLogoFile = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
constexpr EFI_GUID kLargeScreenHintFile = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;

constexpr PixelSize kLargeScreen{3840, 2160};
constexpr PixelSize kSafeMode{1024, 768};

constexpr char16_t kHotKeyHint[] = u"Please press DEL or F2 to enter UEFI BIOS setting";
constexpr size_t kHintLineLength = 50;
constexpr ImagePlacement kHintPlace{.alignment = ImageAlignment::BottomCenter, .y = 60};
constexpr BltPixel kHintColor{0x98, 0x98, 0x98, 0};

bool WantsNativeResolution() {
  const std::optional<PasswordVariable> settings = ReadRecord<PasswordVariable>();
  return settings && settings->quietBoot == QuietBoot::NativeResolution;
}

bool IsLargeScreen() {
  const PixelSize screen = GetGopResolution();
  return screen.width >= kLargeScreen.width || screen.height >= kLargeScreen.height;
}

bool IsHintSwitchedOff() {
  const std::optional<BoardItemControl> items = ReadRecord<BoardItemControl>();
  return items && !items->showHotKeyHint;
}

void DrawHintLine(const String& text) { DrawPostString(text, kHintPlace, kHintColor, {}); }

void DrawBadges(OemBadgingProtocol& badging) {
  for (uint32_t next = 0;; ++next) {
    uint32_t instance = next;
    uint32_t format = 0;
    PoolPtr<uint8_t> image;
    size_t size = 0;
    ImageAlignment alignment{};
    size_t x = 0;
    size_t y = 0;
    if (EFI_ERROR(badging.GetImage(&badging, &instance, &format, image.Out(), &size, &alignment, &x, &y))) return;
    AsciiView why;
    const ImagePlacement place{alignment, static_cast<ptrdiff_t>(x), static_cast<ptrdiff_t>(y)};
    if (DrawPostImage(BytesAt(image.Get(), size), place, false, nullptr, &why) == EFI_UNSUPPORTED && !why.empty()) {
      DebugPrint("post: badging image %d cannot be drawn (%a)\n", next, why);
    }
  }
}

void HandLogoToOperatingSystem() {
  Buffer bitmap = CaptureLogoAreaAsBmp();
  if (bitmap) InstallBgrtTable(std::move(bitmap), gPostImages.logoArea->x, gPostImages.logoArea->y, true);
}

// VESA E-EDID 1.4: the feature byte, and the first detailed timing descriptor.
std::optional<PixelSize> ReadPreferredSize(EFI_HANDLE display) {
  constexpr size_t kFeatures = 24;
  constexpr uint8_t kFirstTimingIsPreferred = 0x02;
  constexpr size_t kHorizontalActive = 56;
  constexpr size_t kVerticalActive = 59;
  constexpr size_t kEdidSize = 128;

  const auto* active = ProtocolOn<EFI_EDID_ACTIVE_PROTOCOL>(display);
  if (!active || !active->Edid || active->SizeOfEdid < kEdidSize) return std::nullopt;
  const uint8_t* edid = active->Edid;
  if (!(edid[kFeatures] & kFirstTimingIsPreferred)) return std::nullopt;
  const auto pixels = [edid](size_t at) -> size_t { return edid[at] | (edid[at + 2] & 0xF0) << 4; };
  return PixelSize{pixels(kHorizontalActive), pixels(kVerticalActive)};
}

std::optional<uint32_t> ChooseMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& output, std::optional<PixelSize> preferred) {
  std::optional<uint32_t> sameShape;
  std::optional<uint32_t> safe;
  for (uint32_t mode = 0; mode < output.Mode->MaxMode; ++mode) {
    size_t infoSize = 0;
    PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info;
    if (EFI_ERROR(output.QueryMode(&output, mode, &infoSize, info.Out()))) continue;
    const PixelSize size{info->HorizontalResolution, info->VerticalResolution};
    if (size == preferred) return mode;
    if (preferred && preferred->width && preferred->width * size.height == preferred->height * size.width)
      sameShape = mode;
    if (size == kSafeMode) safe = mode;
  }
  return sameShape ? sameShape : safe;
}

}  // namespace

void DrawBoardLogo() {
  const bool native = WantsNativeResolution();
  if (native) SetEdidGraphicsMode();
  gPostImages.scaleLogos = native;
  gPostImages.trackingLogoArea = true;
  gPostImages.logoArea.reset();

  const ImagePlacement place{native ? ImageAlignment::TopCenter : ImageAlignment::Center};
  const bool drawn = !EFI_ERROR(DrawPostLogo(kLogoFile, place, true));
  for (EFI_HANDLE handle : HandlesWith<OemBadgingProtocol>()) DrawBadges(*ProtocolOn<OemBadgingProtocol>(handle));
  if (drawn && native) HandLogoToOperatingSystem();
  gPostImages.trackingLogoArea = false;

  if (!IsLargeScreen()) DrawHintLine(kHotKeyHint);
  gPostImages.resolution = GetGopResolution();
}

void HideHotKeyHint() {
  if (!IsLargeScreen() && IsHintSwitchedOff()) DrawHintLine(String(kHintLineLength, u' '));
}

void DrawLargeScreenHint() {
  if (IsLargeScreen()) DrawPostImage(ReadFirmwareSection(kLargeScreenHintFile).Span(), kHintPlace);
}

void HideLargeScreenHint() {
  if (!IsLargeScreen() || !IsHintSwitchedOff()) return;
  const Buffer hint = ReadFirmwareSection(kLargeScreenHintFile);
  if (hint.size() < sizeof(BmpHeader)) return;
  std::fill(hint.begin() + sizeof(BmpHeader), hint.end(), 0);
  DrawPostImage(hint.Span(), kHintPlace);
}

void SetEdidGraphicsMode() {
  for (EFI_HANDLE display : HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
    if (!IsInstalledOn(display, EFI_DEVICE_PATH_PROTOCOL::kGuid)) continue;
    if (WantsNativeResolution()) {
      auto* output = ProtocolOn<EFI_GRAPHICS_OUTPUT_PROTOCOL>(display);
      const std::optional<uint32_t> mode = ChooseMode(*output, ReadPreferredSize(display));
      if (!mode) return;
      output->SetMode(output, *mode);
    }
    ClearGopScreen();
    return;
  }
}

}  // namespace orvo
