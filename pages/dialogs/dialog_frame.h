// The frame that a box stands in, shared by the message box and the options pop-up: the dialog page, the dimmed page
// around it, its band and its title. A box lists its own rows after the frame's, with ids from kFirstOwnItem on.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "pages/model/page_rows.h"
#include "pages/style/page_styles.h"

namespace orvo::dialog_frame {

enum class Item : uint32_t { Root = 1, Scrim, Band, Title };
inline constexpr uint32_t kFirstOwnItem = static_cast<uint32_t>(Item::Title) + 1;

inline constexpr PageRow kRows[] = {
    {Item::Root, {}, WidgetType::SlidingPage, {.kind = ItemKind::Dialog}},
    {Item::Scrim, Item::Root, WidgetType::ImageView},
    {Item::Band, Item::Root, WidgetType::ImageView},
    {Item::Title, Item::Root, WidgetType::TextLabel},
};

// The title's style is the box's own.
inline constexpr PropertySheetRow kSheet[] = {
    {Item::Root, {Style(page_style::kDialogRoot)}},
    {Item::Scrim, {Style(page_style::kScrim)}},
    {Item::Band, {Style(page_style::kBand)}},
};

template <typename Row, size_t FrameCount, size_t OwnCount, size_t... InFrame, size_t... InOwn>
constexpr std::array<Row, FrameCount + OwnCount> Join(const Row (&frame)[FrameCount], const Row (&own)[OwnCount],
                                                      std::index_sequence<InFrame...>, std::index_sequence<InOwn...>) {
  return {frame[InFrame]..., own[InOwn]...};
}

// The frame's rows, then the box's own.
template <typename Row, size_t FrameCount, size_t OwnCount>
constexpr std::array<Row, FrameCount + OwnCount> Framed(const Row (&frame)[FrameCount], const Row (&own)[OwnCount]) {
  return Join(frame, own, std::make_index_sequence<FrameCount>(), std::make_index_sequence<OwnCount>());
}

}  // namespace orvo::dialog_frame
