// Reads the indicators' values from the memory controllers and the voltage regulators.
#include "pages/board/indicators.h"

#include <algorithm>
#include <functional>

#include "base/containers.h"
#include "base/format.h"
#include "base/hardware.h"
#include "base/state_reset.h"
#include "pages/board/board_info.h"
#include "pages/board/memory_timing_tables.h"
#include "pages/board/processor.h"
#include "uefi/board/board_providers.h"
#include "uefi/board/chipset.h"

namespace orvo {
namespace {

using hardware::ReadMmio;
using hardware::WriteMmio;

constexpr size_t kChannelCount = 2;
constexpr size_t kFieldWidth = 5;
constexpr size_t kMostPhyPolls = 10'000;  // A working controller answers within a few reads.

bool gChannelPopulated[kChannelCount];

template <typename Row, size_t N>
const Row* FindRow(const Row (&table)[N], uint16_t token) {
  return FindIf(table, [token](const Row& row) { return row.promptToken == token; });
}

void SelectDct(size_t channel) {
  const uint32_t others = ReadMmio<uint32_t>(dct::kSelect) & ~dct::kSelectMask;
  WriteMmio(dct::kSelect, others | static_cast<uint32_t>(channel));
}

uint32_t ReadDct(uint32_t offset) {
  return ReadMmio<uint32_t>(dct::kController.Register(static_cast<uint16_t>(offset)));
}

uint32_t ReadDctPhy(uint32_t index) {
  WriteMmio(dct::kController.Register(dct::kPhyIndex), index);
  for (size_t polls = 0; polls < kMostPhyPolls; ++polls) {
    if (ReadDct(dct::kPhyIndex) & dct::kPhyAccessDone) return ReadDct(dct::kPhyData);
  }
  return 0;
}

bool IsDctPopulated(size_t channel) {
  SelectDct(channel);
  return std::any_of(std::begin(dct::kChipSelectBases), std::end(dct::kChipSelectBases), ReadDct);
}

uint32_t ReadDctTimingField(const RegisterField& field, size_t channel) {
  SelectDct(channel);
  const uint32_t value = field.Extract(ReadDct(field.offset), channel);
  return field.promptToken == kCommandRateToken ? value + 1 : value;
}

String FormatDctPhyValue(const RegisterField& field, size_t channel) {
  SelectDct(channel);
  const uint32_t code = field.Extract(ReadDctPhy(field.offset), channel);
  std::span<const DriveStrength> strengths = kDataStrengths;
  if (field.promptToken < kFirstDataStrengthToken) strengths = kCommandStrengths;

  StringView ohms = u"0";
  for (const DriveStrength& strength : strengths) {
    if (strength.code == code) ohms = strength.ohms;
  }
  return String(kFieldWidth - ohms.size(), u' ').append(ohms);
}

bool HasUmc(ProcessorKind kind) {
  return kind >= ProcessorKind::Family17hEntry && kind <= ProcessorKind::Family17hDesktop;
}

uint32_t ReadUmc(ProcessorKind kind, size_t channel, uint32_t offset) {
  const bool swapped = kind == ProcessorKind::Family17hEntry || kind == ProcessorKind::Family17hDesktop;
  WriteMmio(umc::kNetworkIndex, umc::kControllerBases[swapped ? 1 - channel : channel] + offset);
  return ReadMmio<uint32_t>(umc::kNetworkData);
}

void FindPopulatedChannels(ProcessorKind kind) {
  for (size_t channel = 0; channel < kChannelCount; ++channel) {
    if (kind == ProcessorKind::Family15h) gChannelPopulated[channel] = IsDctPopulated(channel);
    if (HasUmc(kind)) gChannelPopulated[channel] = ReadUmc(kind, channel, umc::kClockRatio) & umc::kClockRatioMask;
  }
}

bool IsMemoryRow(ProcessorKind kind, uint16_t token) {
  if (kind == ProcessorKind::Family15h) return FindRow(kDctTimingTable, token) || FindRow(kDctPhyTable, token);
  return HasUmc(kind) && FindRow(kUmcTimingTable, token);
}

String TimingText(uint32_t value) { return Format(u"%*d", kFieldWidth, value); }

String ChannelText(uint16_t token, size_t channel) {
  if (!gChannelPopulated[channel]) return {};

  const ProcessorKind kind = ReadProcessorKind().kind;
  if (HasUmc(kind)) {
    const RegisterField* field = FindRow(kUmcTimingTable, token);
    return TimingText(field ? field->Extract(ReadUmc(kind, channel, field->offset), channel) : 0);
  }
  if (kind != ProcessorKind::Family15h) return {};
  if (const auto* field = FindRow(kDctTimingTable, token)) return TimingText(ReadDctTimingField(*field, channel));
  if (const auto* field = FindRow(kDctPhyTable, token)) return FormatDctPhyValue(*field, channel);
  return {};
}

String VoltageText(uint16_t token) {
  const VoltageItem* item = FindRow(kVoltageItemTable, token);
  const uint64_t millivolts = item ? ReadRegulator(item->protocol) : 0;
  return FormatVolts(static_cast<int64_t>(millivolts), u"V");
}

}  // namespace

std::optional<uint8_t> QueryBoardItem(uint16_t promptToken) {
  const ProcessorKind kind = ReadProcessorKind().kind;
  FindPopulatedChannels(kind);
  if (IsMemoryRow(kind, promptToken)) return kChannelBIndicator;
  if (FindRow(kVoltageItemTable, promptToken)) return kVoltageIndicator;
  return std::nullopt;
}

String FormatBoardItemValue(uint16_t promptToken, uint8_t indicator) {
  if (indicator < kChannelCount) return ChannelText(promptToken, indicator);
  if (indicator == kVoltageIndicator) return VoltageText(promptToken);
  return indicator == kWideIndicator ? u"  0" : u"";
}

void ResetIndicatorsState() { std::fill(std::begin(gChannelPopulated), std::end(gChannelPopulated), false); }

const StateReset kStateReset{
    StateLayer::Pages, StateLife::Boot, ResetIndicatorsState,
    [] { return std::none_of(std::begin(gChannelPopulated), std::end(gChannelPopulated), std::identity()); }};

}  // namespace orvo
