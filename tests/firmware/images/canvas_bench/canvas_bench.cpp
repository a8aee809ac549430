// Times the canvas operations that frames are made of, each against a plain copy of as many pixels.
#include <algorithm>

#include "base/debug.h"
#include "generated/image_ids.h"
#include "gui/canvas/png_decoder.h"
#include "gui/text/text_layout.h"
#include "gui/theme/palette.h"
#include "runtime/cpu.h"
#include "tests/firmware/images/open_toolkit.h"

namespace orvo {
namespace {

constexpr int kRuns = 9;

template <typename Work>
uint64_t MedianTicks(Work work) {
  std::array<uint64_t, kRuns> ticks;
  for (uint64_t& taken : ticks) {
    const uint64_t start = cpu::ReadTsc();
    work();
    taken = cpu::ReadTsc() - start;
  }
  std::sort(ticks.begin(), ticks.end());
  return ticks[kRuns / 2];
}

template <typename Work>
void Measure(const char* name, const Bitmap& like, Work work) {
  Bitmap copy = Bitmap::Create(like.Width(), like.Height());
  const uint64_t plain = MedianTicks([&] { std::copy_n(like.Row(0), like.Pixels().size(), copy.Row(0)); });
  DebugPrint("canvas %a: %ld ticks, a copy %ld\n", name, MedianTicks(work), plain);
}

CTextLayout PageOfText(const Bitmap& page) {
  String text;
  for (int i = 0; i < 150; ++i) text += u"The quick brown fox jumps over the lazy dog. ";
  CTextLayout layout{};
  layout.rect = page.Bounds();
  layout.font = {FindTypeface({}), 16};
  layout.spacingExtra = 4;
  layout.SetText(text);
  return layout;
}

}  // namespace

EFI_STATUS ImageMain() {
  if (!OpenToolkit()) return EFI_NOT_FOUND;
  Bitmap screen = Bitmap::Create(kLayoutWidth, kLayoutHeight), layer = Bitmap::Create(kLayoutWidth, kLayoutHeight);
  Canvas canvas(screen);
  Canvas(layer).DrawColor(palette::kFillFocused);
  const CTextLayout text = PageOfText(screen);

  Measure("fill", screen, [&] { canvas.DrawColor(palette::kGround); });
  Measure("tint", screen, [&] { canvas.DrawColor(palette::kScrim); });
  Measure("layer", screen, [&] { canvas.DrawBitmap(layer, 0, 0); });
  Measure("text", screen, [&] { text.Draw(canvas, Paint::Fill(palette::kText)); });

  const void* data = nullptr;
  size_t size = 0;
  Locate<ImageProviderProtocol>()->GetImage(&kImagePackageGuid, static_cast<uint16_t>(ImageId::FanGrid), &data, &size);
  const ByteSpan png = BytesAt(data, size);
  Measure("png", DecodePng(png), [&] { DecodePng(png); });
  DebugPrint("canvas done\n");
  CInputManager::Instance().RunEventLoop();
  return EFI_SUCCESS;
}

}  // namespace orvo
