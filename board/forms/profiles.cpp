// A profile is a header that names the board, the variables below back to back, and a CRC-32 of all that.
#include "board/forms/profiles.h"

#include "base/bytes.h"
#include "base/protocols.h"
#include "base/state_reset.h"
#include "generated/settings.h"
#include "uefi/board/fan_settings.h"
#include "uefi/board/overclock_settings.h"

namespace orvo {
namespace {

struct ProfileHeader {
  static constexpr uint64_t kSignature = 0x314F4D434F56524F;  // "ORVOCMO1"

  uint64_t signature = kSignature;
  char16_t model[32] = {};
};
static_assert(sizeof(ProfileHeader) == 72);

// Passwords, the language and the boot order belong to one machine, and stay out of it.
constexpr struct {
  const char16_t* name;
  EFI_GUID guid;
} kProfileVariables[] = {
    {SetupSettings::kName, SetupSettings::kGuid},
    {OverclockSettings::kName, OverclockSettings::kGuid},
    {ZFanVariable::kName, ZFanVariable::kGuid},
};

// The last profile handed out: the setup driver copies it once ExchangeProfile returns.
Bytes gSavedProfile;
void ResetProfilesState() { gSavedProfile = Bytes(); }

const StateReset kStateReset{StateLayer::Board, StateLife::Boot, ResetProfilesState,
                             [] { return gSavedProfile.empty(); }};

// Empty unless the cache holds all of them.
std::vector<MutableByteSpan> CachedVariables() {
  std::vector<MutableByteSpan> variables;
  const auto* setup = Locate<OemSetupProtocol>();
  for (const auto& [name, guid] : kProfileVariables) {
    void* data = nullptr;
    size_t size = 0;
    if (!setup || EFI_ERROR(setup->FindCachedVariable(name, &guid, &data, &size)) || size == 0) return {};
    variables.emplace_back(static_cast<uint8_t*>(data), size);
  }
  return variables;
}

uint32_t Checksum(ByteSpan bytes) {
  uint32_t crc = 0;
  gBS->CalculateCrc32(bytes.data(), bytes.size(), &crc);
  return crc;
}

Bytes Save(const std::vector<MutableByteSpan>& variables) {
  ProfileHeader header;
  CopyToField(header.model, settings::kBoardModel);
  ByteWriter writer;
  writer.Write(header);
  for (const MutableByteSpan variable : variables) writer.Append(variable);
  return writer.U32(Checksum(writer.View())).Finish();
}

ProfileResult Load(ByteSpan file, const std::vector<MutableByteSpan>& variables) {
  if (file.size() < sizeof(ProfileHeader) + sizeof(uint32_t)) return ProfileResult::Damaged;
  const ByteSpan content = file.first(file.size() - sizeof(uint32_t));
  ByteReader reader(content);
  const auto header = reader.Read<ProfileHeader>();
  if (header.signature != ProfileHeader::kSignature || LoadAt<uint32_t>(file, content.size()) != Checksum(content)) {
    return ProfileResult::Damaged;
  }
  if (FieldText(header.model) != settings::kBoardModel || file.size() != Save(variables).size()) {
    return ProfileResult::WrongPlatform;
  }
  for (const MutableByteSpan variable : variables) CopyBytes(variable, reader.Take(variable.size()));
  return ProfileResult::Ok;
}

}  // namespace

void OpenProfilePage() {
  if (const auto* setup = Locate<OemSetupProtocol>()) setup->LaunchProfilePage(ExchangeProfile);
}

ProfileResult EFIAPI ExchangeProfile(ProfileMode mode, size_t* size, void** buffer) {
  const std::vector<MutableByteSpan> variables = CachedVariables();
  if (!size || !buffer || variables.empty()) return ProfileResult::Failed;
  if (mode == ProfileMode::Load) return Load(BytesAt(*buffer, *buffer ? *size : 0), variables);

  gSavedProfile = Save(variables);
  *size = gSavedProfile.size();
  *buffer = gSavedProfile.data();
  return ProfileResult::Ok;
}

}  // namespace orvo
