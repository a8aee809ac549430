// Sizes, draws and runs the text message box.
#include "text/popups/message_box.h"

#include <algorithm>

#include "base/format.h"
#include "engine/engine.h"
#include "engine/strings/hii_strings.h"
#include "text/post/graphics_screen.h"
#include "text/screen/metrics.h"

namespace orvo {
namespace {

constexpr size_t kMostColumns = 45;
constexpr size_t kLongestPairedLabel = 10;
constexpr size_t kButtonGap = 2;      // Blanks between two buttons, so that they read as two.
constexpr size_t kSidePadding = 4;    // The frame and a blank, on both sides.
constexpr size_t kLegendPadding = 8;  // A legend leaves some of the bottom edge showing.
constexpr size_t kRowsAroundBody = 4;
constexpr size_t kButtonRows = 2;
constexpr size_t kFullPercent = 100;

TextAttribute ColorsOf(MessageBoxScheme scheme) {
  using namespace attribute;
  const auto flag = static_cast<uint32_t>(MessageBoxScheme::ClearScreenFirst);
  switch (static_cast<MessageBoxScheme>(static_cast<uint32_t>(scheme) & ~flag)) {
    case MessageBoxScheme::Information: return kBlue | kOnLightGray;
    case MessageBoxScheme::Success: return kWhite | kOnGreen;
    case MessageBoxScheme::Error:
    case MessageBoxScheme::Critical: return kWhite | kOnRed;
    case MessageBoxScheme::Plain:
    case MessageBoxScheme::Neutral: return kWhite | kOnLightGray;
    default: return kWhite | kOnBlue;
  }
}

TextAlignment AlignmentOf(MessageBoxType type) {
  const auto alignment = static_cast<TextAlignment>(static_cast<uint8_t>(type) >> 4);
  return alignment <= TextAlignment::Right ? alignment : TextAlignment::Center;
}

std::vector<String> LabelsOf(const MessageBoxContents& contents) {
  const auto paired = [](Str label) { return String(CutToWidth(GetHiiString(label), kLongestPairedLabel)); };
  std::vector<String> labels;
  switch (ButtonsOf(contents.type)) {
    case MessageBoxType::NoButtons:
    case MessageBoxType::Progress: return labels;
    case MessageBoxType::OkCancel: return {paired(Str::Ok), paired(Str::Cancel)};
    case MessageBoxType::YesNo: return {paired(Str::Yes), paired(Str::No)};
    case MessageBoxType::Custom:
      for (const uint16_t token : contents.buttonTokens) labels.push_back(GetHiiString(OwnStrings(), token));
      return labels;
    default: return {GetHiiString(Str::Ok)};
  }
}

// The most cells, up to `room`, among which 100 % divide evenly or nearly so.
size_t EvenBarLength(size_t room) {
  while (room > 1 && kFullPercent % room > 2) --room;
  return std::max<size_t>(room, 1);
}

}  // namespace

MessageBoxType ButtonsOf(MessageBoxType type) { return static_cast<MessageBoxType>(static_cast<uint8_t>(type) & 0x0F); }

TextMessageBox::TextMessageBox(const MessageBoxContents& contents)
    : buttons_(ButtonsOf(contents.type)), labels_(LabelsOf(contents)) {
  const TextAttribute colors = ColorsOf(contents.scheme);
  SetColors(colors & attribute::kForegroundMask, colors & attribute::kBackgroundMask);
  SetTitle(contents.title);
  SetLegend(contents.legend);

  const size_t width = ChooseWidth(contents.body);
  body_.SetText(contents.body);
  body_.SetColors(foreground_, background_);
  body_.SetAlignment(AlignmentOf(contents.type));
  body_.SetDimensions(width - 2, 0);
  SetDimensions(width, body_.GetHeight() + kRowsAroundBody + (buttons_ != MessageBoxType::NoButtons ? kButtonRows : 0));

  if (gEngine.state == EngineState::GraphicalSetup) saved_ = SaveTextScreen();
  if (gEngine.state == EngineState::StartingBootOption) {
    ClearGopScreen();
    ClearTextScreen();
  }
}

TextMessageBox::~TextMessageBox() {
  if (gEngine.state == EngineState::GraphicalSetup) RestoreTextScreen(std::move(saved_));
}

size_t TextMessageBox::ChooseWidth(StringView body) const {
  size_t width = std::max(GetWidestLine(body), GetStringDisplayWidth(title_)) + kSidePadding;
  if (!legend_.empty()) width = std::max(width, GetStringDisplayWidth(legend_) + kLegendPadding);
  while (width < kMostColumns && !ButtonsFit(width)) ++width;
  return std::min(width, kMostColumns);
}

// Counted from the left edge of a box of this width.
size_t TextMessageBox::ButtonColumn(size_t index, size_t width) const {
  if (buttons_ == MessageBoxType::OkCancel || buttons_ == MessageBoxType::YesNo) {
    return Remaining((index + 1) * (width / 3), 2);
  }
  const size_t slot = Remaining(width, 2) / labels_.size();
  return 1 + index * slot + Remaining(slot, GetStringDisplayWidth(labels_[index])) / 2;
}

// Whether the labels stand apart, with a blank between them and the frame.
bool TextMessageBox::ButtonsFit(size_t width) const {
  size_t end = 1;  // Just right of the frame.
  for (size_t i = 0; i < labels_.size(); ++i) {
    if (ButtonColumn(i, width) < end + (i == 0 ? 1 : kButtonGap)) return false;
    end = ButtonColumn(i, width) + GetStringDisplayWidth(labels_[i]);
  }
  return end + 1 < width;
}

void TextMessageBox::SetPercentage(size_t percent) { percent_ = std::min(percent, kFullPercent); }

void TextMessageBox::Draw() {
  TextPopup::Draw();
  const bool plain = buttons_ == MessageBoxType::NoButtons;
  body_.SetPosition(bounds_.column + 1, bounds_.row + 2);
  body_.SetDimensions(Remaining(bounds_.width, 2), Remaining(bounds_.height, 3 + (plain ? 0 : kButtonRows)));
  body_.Draw();

  if (buttons_ == MessageBoxType::Progress) {
    DrawProgress();
  } else if (!plain) {
    DrawButtons();
  }
  if (plain || buttons_ == MessageBoxType::Progress) DrawPopupLine(legend_, bounds_.Bottom() - 1);
  FlushTextScreen();
}

void TextMessageBox::DrawButtons() const {
  DrawRule(bounds_.column, bounds_.Bottom() - 3, bounds_.width);
  for (size_t i = 0; i < labels_.size(); ++i) {
    DrawTextAt(bounds_.column + ButtonColumn(i, bounds_.width), bounds_.Bottom() - 2,
               CutToWidth(labels_[i], Remaining(bounds_.width, 2) / labels_.size()),
               i == selected_ ? attribute::kHighlight : Colors());
  }
}

void TextMessageBox::DrawProgress() const {
  const size_t room = Remaining(bounds_.width, 2);
  const size_t percentPerCell = kFullPercent / EvenBarLength(room);
  const size_t cells = percent_ == kFullPercent ? room : std::min(percent_ / percentPerCell, room);
  DrawAlignedText(bounds_.column, bounds_.Right(), bounds_.Bottom() - 3, TextAlignment::Center,
                  Format(u"%d%%", percent_));
  DrawTextAt(bounds_.column + 1, bounds_.Bottom() - 2, String(cells, glyph::kFullBlock),
             background_ | attribute::kCyan);
}

bool TextMessageBox::HandleAction(ActionRecord& action) {
  if (!action.IsKey()) return false;
  switch (action.Action()) {
    case SetupAction::Left: selected_ = Remaining(selected_, 1); break;
    case SetupAction::Right:
      if (selected_ + 1 < labels_.size()) ++selected_;
      break;
    case SetupAction::Enter:
      if (buttons_ != MessageBoxType::NoButtons) choice_ = static_cast<uint8_t>(selected_);
      break;
    case SetupAction::Escape:
      choice_ = kSecondButton;
      action.ClearAction();
      break;
    default: break;
  }
  return true;
}

uint8_t RunMessageBoxLoop(TextMessageBox& box) {
  TextActionReader reader;
  while (!box.Choice()) {
    box.Draw();
    ActionRecord action = reader.ReadAction();
    box.HandleAction(action);
  }
  return *box.Choice();
}

uint8_t ShowTextMessageBox(StringView title, StringView body, MessageBoxType type) {
  TextMessageBox box({.title = String(title), .body = String(body), .type = type});
  return RunMessageBoxLoop(box);
}

uint8_t RunMessageBox(Str title, Str body, MessageBoxType type) {
  return ShowTextMessageBox(GetHiiString(title), GetHiiString(body), type);
}

}  // namespace orvo
