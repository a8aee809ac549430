// Builds and draws a page, and passes actions to its frames.
#include "text/browser/page.h"

#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "text/browser/application.h"
#include "text/popups/subtitle_control.h"
#include "text/screen/screen_buffer.h"

namespace orvo {
namespace {

// Builds a page from its setup record, draws it and routes actions through its frames. The
// constructor makes one frame for each row of the current layout and stores it by kind, keeping
// plain pointers to the text blocks that Draw refills each time. Actions go through the frames by
// kind, so the questions get them first, and Escape goes back only when no frame has taken it. The
// frames own their contents, and the plain pointers stay valid only as long as they do.
struct ExitPageItem {
  Str prompt;
  Str help;
};

// The root page shows these in place of its own controls.
constexpr ExitPageItem kExitPageItemTable[] = {
    {Str::LoadFailSafeDefaults, Str::LoadFailSafeDefaultsHelp},
    {Str::LoadOptimizedDefaults, Str::LoadOptimizedDefaultsHelp},
    {Str::SaveAndExitSetup, Str::SaveAndExitSetupHelp},
    {Str::ExitWithoutSaving, Str::ExitWithoutSavingHelp},
    {Str::SaveAndReset, Str::SaveAndResetHelp},
    {Str::ResetWithoutSaving, Str::ResetWithoutSavingHelp},
};

void AddQuestions(QuestionFrame& frame, const SetupPage& page) {
  if (page.pageNumber != kRootPage) {
    for (const SetupControl* control : page.controls) frame.AddControl(*control);
    return;
  }
  for (const ExitPageItem& item : kExitPageItemTable) {
    // The items are made as labels that carry only a prompt and a help text.
    frame.AddControl({.hiiHandle = OwnStrings(),
                      .type = SetupControlType::Label,
                      .promptToken = TokenOf(item.prompt),
                      .helpToken = TokenOf(item.help)});
  }
}

// The ground between the tabs and the version line, with the lines that part the three panes.
void DrawBackdrop(const TextLayout& layout) {
  const FrameLayoutRow& questions = layout.Frame(FrameKind::Questions);
  const TextRect& legend = layout.Frame(FrameKind::KeyLegend).area;
  // One row larger than the questions above and below, for the border. On the wide layout the
  // questions fill rows 3 to 28, so the box covers rows 2 to 29.
  const TextRect box{0, questions.area.row - 1, ScreenColumns(), questions.area.height + 2};
  for (size_t row = box.row; row < box.Bottom(); ++row) {
    DrawTextAt(0, row, String(box.width, u' '), questions.foreground | questions.background);
  }
  DrawBoxFrame(box);

  const size_t divider = legend.column - 1;
  DrawGlyphAt(divider, box.row, glyph::kTopTee);
  // Stops short of the last row, which gets the bottom tee instead.
  for (size_t row = box.row + 1; row + 1 < box.Bottom(); ++row) DrawGlyphAt(divider, row, glyph::kVertical);
  DrawGlyphAt(divider, box.Bottom() - 1, glyph::kBottomTee);
  // Starts on the divider itself and runs to the right edge, in the row just above the legend.
  DrawRule(divider, legend.row - 1, box.width - divider);
  MarkAllRowsDirty();
}

}  // namespace

TextPage::TextPage(const SetupPage& record) : pageNumber_(record.pageNumber) {
  for (const FrameLayoutRow& layout : CurrentTextLayout().frames) InitFrameContents(layout, record);
}

void TextPage::InitFrameContents(const FrameLayoutRow& layout, const SetupPage& record) {
  // Indexed by kind and not by position in the layout, whose rows are in another order.
  auto& frame = frames_[static_cast<size_t>(layout.kind)];
  if (layout.kind == FrameKind::Questions) {
    questions_ = new QuestionFrame(layout, pageNumber_);
    // The array takes ownership. questions_ keeps the derived type, whose focus methods a
    // TextFrame pointer does not offer.
    frame.reset(questions_);
    return AddQuestions(*questions_, record);
  }

  frame = std::make_unique<TextFrame>(layout);
  switch (layout.kind) {
    case FrameKind::Title: title_ = &frame->AddTextBlock(); break;
    case FrameKind::Help: help_ = &frame->AddTextBlock(); break;
    case FrameKind::KeyLegend: keyLegend_ = &frame->AddTextBlock(); break;
    case FrameKind::Footer: footer_ = &frame->AddTextBlock(); break;
    // Only the tab bar gets here. A new kind of frame would need its own case, or it would become
    // a second tab bar.
    default:
      frame->AddControl({.hiiHandle = OwnStrings(), .type = SetupControlType::MenuTabBar, .pageNumber = pageNumber_});
  }
}

void TextPage::Draw() {
  // During an edit only the control being edited is redrawn, and the backdrop, help and other
  // frames stay as they are.
  if (questions_->IsEditing()) return questions_->Draw();

  // The questions go first, since drawing them may move the focus, whose help is shown.
  DrawBackdrop(CurrentTextLayout());
  questions_->Draw();
  const TextControlBase* focused = questions_->FocusedControl();
  const ScreenConfigRecord& banners = GetStaticSetupData().screenConfig;
  // Without a focused control the help is emptied, so that the text of an earlier one does not
  // linger.
  help_->SetText(focused ? GetHiiString(focused->Record()->hiiHandle, focused->Record()->helpToken) : String());
  title_->SetText(GetHiiString(OwnStrings(), banners.titleToken));
  footer_->SetText(GetHiiString(OwnStrings(), banners.versionToken));
  keyLegend_->SetText(GetHiiString(Str::KeyLegend));
  for (const auto& frame : frames_) {
    // The questions are already on the screen, and the rest must come after the texts have been
    // set.
    if (frame.get() != questions_) frame->Draw();
  }
}

bool TextPage::HandleAction(ActionRecord& action) {
  for (const auto& frame : frames_) {
    if (frame->HandleAction(action)) return true;
  }
  if (IsPageModal(pageNumber_)) {
    // A modal page drops keys that its frames did not take, Escape included, so it cannot be left
    // by going back. The result is still false, but the cleared action carries no key on.
    if (action.IsKey()) action.ClearAction();
    return false;
  }
  return action.Action() == SetupAction::Escape && TextApplication::Running()->GoBack();
}

}  // namespace orvo
