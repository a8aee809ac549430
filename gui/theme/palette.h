// The colours of the setup screens, as ARGB: a dark neutral ground and one accent. The art compiler reads this file
// too, so every colour is a plain literal on a line of its own.
//
// The three text colours and the status colours reach a contrast of 4.5:1 on every ground (WCAG 2.1, level AA).
#pragma once

#include <cstdint>

namespace orvo::palette {

// Grounds, from the back to the front.
inline constexpr uint32_t kBlack = 0xFF000000;
inline constexpr uint32_t kGroundDeep = 0xFF0F1011;   // top and bottom bars, sunken fields
inline constexpr uint32_t kGround = 0xFF161718;       // the screen behind everything
inline constexpr uint32_t kSurface = 0xFF1F2021;      // cards and side panes
inline constexpr uint32_t kPanel = 0xFF2B2C2D;        // dialog bands, pop-ups
inline constexpr uint32_t kPanelRaised = 0xFF37393B;  // buttons and tiles on a panel

// Lines.
inline constexpr uint32_t kLine = 0xFF3A3C3E;       // hairlines between rows and panes
inline constexpr uint32_t kOutline = 0xFF5C5F62;    // the edge of a control at rest
inline constexpr uint32_t kSeparator = 0xFF777777;  // the rule under a dialog's title

// Text and line icons.
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kText = 0xFFFFFFFF;
inline constexpr uint32_t kTextSecondary = 0xFFC9CCCF;  // help, values that cannot be changed, icons at rest
inline constexpr uint32_t kTextMuted = 0xFFA4A8AC;      // captions, units, key hints
inline constexpr uint32_t kTextDisabled = 0xFF727271;
inline constexpr uint32_t kTextOnAccent = 0xFF06191B;  // on a solid accent fill
inline constexpr uint32_t kTextOnLight = 0xFF404040;   // on a white or light fill

// The accent marks the focus, the selection and what is switched on. Nothing else wears it.
inline constexpr uint32_t kAccent = 0xFF1CECFE;
inline constexpr uint32_t kAccentBright = 0xFF9AF6FF;  // focused and under the pointer
inline constexpr uint32_t kAccentDim = 0xFF1497A3;
inline constexpr uint32_t kAccentFill = 0xFF0E727C;  // a solid fill that carries white text
inline constexpr uint32_t kAccentDeep = 0xFF16464B;  // an opaque focus fill

// Translucent fills for the states of a control; they work on any of the grounds.
inline constexpr uint32_t kFillNormal = 0x12FFFFFF;
inline constexpr uint32_t kFillHovered = 0x24FFFFFF;
inline constexpr uint32_t kFillFocused = 0x331CECFE;
inline constexpr uint32_t kFillFocusedRow = 0x1F1CECFE;  // behind the focused control, so weaker than its own fill
inline constexpr uint32_t kFillHoveredFocused = 0x471CECFE;
inline constexpr uint32_t kFillDisabled = 0x08FFFFFF;
inline constexpr uint32_t kScrim = 0xB3000000;  // over the page behind a dialog

// Invisible, yet not 0, which a control takes as "keep the colour that you have".
inline constexpr uint32_t kClear = 0x00FFFFFF;

// Readings and status.
inline constexpr uint32_t kAmber = 0xFFF2B700;   // the clock, curves
inline constexpr uint32_t kOrange = 0xFFF08040;  // progress
inline constexpr uint32_t kSuccess = 0xFF6CE55A;
inline constexpr uint32_t kWarning = 0xFFF2B700;
inline constexpr uint32_t kDanger = 0xFFFF7A7A;
inline constexpr uint32_t kRacing = 0xFFFF0037;  // the overclocked profile; for large text on kGroundDeep only

}  // namespace orvo::palette
