/*
 * Keeps a display in memory as a vector of 32-bit pixels that the protocol's Blt reads and writes.
 * The protocol functions ignore their first argument and go through Graphics(), which connects the
 * one device on first use. Mode list, current description, protocol state and pixels change
 * together in SetModes, for the constructor and SetMode alike. Blt relies on that: it checks
 * screen bounds against the description, then addresses the pixels raw.
 */
#include "tests/fake/graphics.h"

#include <png.h>

#include "base/pool.h"
#include "base/protocols.h"
#include "tests/fake/boot_services.h"
#include "tests/fake/singleton.h"

namespace orvo::fake {
namespace {

using Output = EFI_GRAPHICS_OUTPUT_PROTOCOL;
using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(GraphicsMode mode) {
  return {0, mode.width, mode.height, PixelBlueGreenRedReserved8BitPerColor, {}, mode.width};
}

EFI_STATUS EFIAPI QueryMode(Output*, uint32_t mode, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  if (mode >= Graphics().modes.size()) return EFI_INVALID_PARAMETER;
  *size = sizeof(**info);
  *info =
      static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(AllocateCopyPool(AsBytes(Describe(Graphics().modes[mode]))));
  return *info ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI SetMode(Output*, uint32_t mode) {
  if (mode >= Graphics().modes.size()) return EFI_UNSUPPORTED;
  // The argument is a by-value copy, so SetModes can move it into the same vector. Switching also
  // blanks the screen, even to the mode already in use.
  Graphics().SetModes(Graphics().modes, mode);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Blt(Output*, Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t sourceX,
                      size_t sourceY, size_t destinationX, size_t destinationY, size_t width, size_t height,
                      size_t delta) {
  GraphicsDevice& device = Graphics();
  auto onScreen = [&](size_t x, size_t y) {
    return Fits(x, width, device.Width()) && Fits(y, height, device.Height());
  };
  const bool reads = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
  const bool writes = operation != EfiBltVideoToBltBuffer;
  if (width == 0 || height == 0 || (reads && !onScreen(sourceX, sourceY)) ||
      (writes && !onScreen(destinationX, destinationY)))
    return EFI_INVALID_PARAMETER;

  // The delta is the buffer's row length in bytes: 256 gives 64 pixels of 4 bytes. Zero means
  // packed rows.
  const size_t stride = delta != 0 ? delta / sizeof(Pixel) : width;
  auto* screen = reinterpret_cast<Pixel*>(device.pixels.data());
  const std::vector<Pixel> fill(operation == EfiBltVideoFill ? width : 0,
                                operation == EfiBltVideoFill ? *buffer : Pixel{});
  for (size_t i = 0; i < height; ++i) {
    // Moving a rectangle down copies the last row first, or early rows would overwrite source rows
    // still to be read. Overlap within a row is left to memmove.
    const size_t row = destinationY > sourceY ? height - 1 - i : i;  // The rectangles may overlap.
    const Pixel* from = fill.data();
    if (fill.empty())
      from = (reads ? screen + (sourceY + row) * device.Width() : buffer + (sourceY + row) * stride) + sourceX;
    Pixel* to = (writes ? screen + (destinationY + row) * device.Width() : buffer + (destinationY + row) * stride) +
                destinationX;
    std::memmove(to, from, width * sizeof(Pixel));
  }
  device.bltCount += writes ? 1 : 0;
  device.pixelsSent += writes ? width * height : 0;
  return EFI_SUCCESS;
}

}  // namespace

GraphicsDevice::GraphicsDevice() : protocol{QueryMode, SetMode, Blt, &state} {
  SetModes({{640, 480}, {800, 600}, {1024, 768}}, 2);
}

// The pixels are sized last because Width() and Height() read info. The state points at info
// inside this object, so the device must stay at its address.
void GraphicsDevice::SetModes(std::vector<GraphicsMode> offered, uint32_t current) {
  modes = std::move(offered);
  info = Describe(modes.at(current));
  state = {static_cast<uint32_t>(modes.size()), current, &info, sizeof(info)};
  pixels.assign(size_t{Width()} * Height(), 0);
}

bool GraphicsDevice::SavePng(const char* path) const {
  std::vector<uint32_t> opaque = pixels;
  // The top byte is reserved on screen but is alpha in the PNG.
  for (uint32_t& pixel : opaque) pixel |= 0xFF000000;
  png_image image{.version = PNG_IMAGE_VERSION, .width = Width(), .height = Height(), .format = PNG_FORMAT_BGRA};
  return png_image_write_to_file(&image, path, 0, opaque.data(), 0, nullptr) != 0;
}

GraphicsDevice& Graphics() {
  return Connected<GraphicsDevice>([](GraphicsDevice& device) {
    constexpr uint8_t kFunctionAndDevice[] = {0, 0x1E};
    device.handle = InstallDevicePath(DevicePath().Append(HARDWARE_DEVICE_PATH, HW_PCI_DP, kFunctionAndDevice));
    Install(device.handle, device.protocol);
  });
}

}  // namespace orvo::fake
