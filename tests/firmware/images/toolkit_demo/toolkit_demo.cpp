// Shows what the toolkit's core can draw: text in three scripts, shapes, images, and another driver's window. With
// parameters, a line of file names, it also shows those pictures of the stick in a row, each at its own size.
#include "base/debug.h"
#include "generated/image_ids.h"
#include "gui/embedded/embedded_window.h"
#include "gui/text/text_object.h"
#include "gui/theme/palette.h"
#include "tests/firmware/images/open_toolkit.h"
#include "tests/firmware/images/parameters.h"

namespace orvo {
namespace {

// Builds one page from top to bottom, then hands control to the event loop. ImageMain puts the
// text lines from y 40, the shapes from 200 to 340, three sizes of one image from 360 and the
// pictures named in the parameters from 480. Each helper has its own fixed position, so moving one
// row means checking its neighbours.
constexpr StringView kLines[] = {u"Latin: Größe, réglage, \x1B[;42;mred \x1B[;40;mgreen", u"Настройка вентиляторов",
                                 u"ファン停止  处理器风扇  최고 속도"};

class Shapes final : public CElement {
 public:
  explicit Shapes(CViewNode* parent) : CElement(parent) { GetNode()->SetDrawable(true); }

  void OnDraw(Canvas& canvas) override {
    canvas.DrawRoundRect({20, 20, 140, 120}, 16,
                         {.color = palette::kAccent, .blurRadius = 12, .blurStyle = BlurStyle::Outer});
    canvas.DrawRoundRect({20, 20, 140, 120}, 16, Paint::Fill(palette::kOrange));
    const RadialGradient glow{{230, 70}, 60, palette::kWhite, palette::kAccentDeep};
    canvas.DrawRect({180, 20, 280, 120}, {.gradient = &glow});
    // The rotation holds for the calls after it, so the outline and the word turn by 20 degrees
    // while the shapes above stay upright. Its pivot is the middle of the outline: (330 + 430) / 2
    // = 380 and (35 + 105) / 2 = 70.
    canvas.Rotate(20, {380, 70});
    canvas.DrawRect({330, 35, 430, 105}, Paint::Stroke(palette::kAmber, 3));
    canvas.DrawText(u"turned", {345, 78}, {FindTypeface({}), 22}, Paint::Fill(palette::kText));
  }
};

void AddLines(CViewNode* page) {
  int y = 40;
  for (const StringView line : kLines) {
    auto* text = page->Add<CTextObject>();
    text->SetFontSize(28);
    text->GetNode()->SetAutoSize(true);
    text->GetNode()->SetPosition(40, y);
    text->SetText(line);
    y += 50;
  }
}

void AddPictures(CViewNode* page) {
  for (int i = 0; i < 3; ++i) {
    CViewNode* picture = page->AddNode();
    picture->SetPosition(40 + 160 * i, 360);
    picture->SetSize(32 << i, 32 << i);
    picture->SetRotation(15 * i);
    picture->ShowImage(ImageId::Pointer);
  }
}

constexpr Point kFirstFile{40, 480};
constexpr int kFileSpacing = 20;

void AddFilePictures(CViewNode* page, AsciiView names) {
  int x = kFirstFile.x;
  while (!names.empty()) {
    const AsciiView name = names.substr(0, names.find(' '));
    // For "a.png b.png" the first pass takes 5 characters and removes 6, with the space. No space
    // follows the last name, so the min keeps the removal within the view.
    names.remove_prefix(std::min(names.size(), name.size() + 1));
    CViewNode* picture = page->AddNode();
    picture->SetPosition(x, kFirstFile.y);
    picture->SetImageByPath(("file://" + Ascii(name)).c_str());
    // Read after the path is set, since the image gives both the node's size and the next x: after
    // one 100 wide at 40, the next stands at 160.
    const Bitmap& image = *picture->GetImage();
    picture->SetSize(image.Width(), image.Height());
    picture->SetShowImage(true);
    DebugPrint("toolkit demo: %a at %d is %dx%d\n", name, x, image.Width(), image.Height());
    x += image.Width() + kFileSpacing;
  }
}

}  // namespace

EFI_STATUS ImageMain() {
  CViewNode* page = OpenToolkit();
  if (!page) return EFI_NOT_FOUND;
  page->SetBackgroundColor(palette::kGround);
  page->SetTextColor(palette::kText);
  AddLines(page);
  CViewNode* shapes = page->Add<Shapes>()->GetNode();
  shapes->SetPosition(20, 200);
  shapes->SetSize(500, 140);
  AddPictures(page);
  const Bytes names = ReadTestParameters();
  AddFilePictures(page, AsAscii(names));
  ToggleEmbeddedWindow();
  DebugPrint("toolkit demo: ready\n");
  CInputManager::Instance().RunEventLoop();
  return EFI_SUCCESS;
}

}  // namespace orvo
