// Tells a pop-up provider where the engine keeps the state that its boxes depend on.
#include "engine/startup/popup_provider.h"

#include "base/protocols.h"
#include "base/state_reset.h"
#include "engine/boot/boot_options.h"
#include "engine/engine.h"
#include "engine/front_end.h"
#include "engine/strings/languages.h"

namespace orvo {
namespace {

struct Binding {
  PopupProviderProtocol* provider = nullptr;
  // The provider's own copy of the language list, which stays valid when the engine rebuilds that.
  std::vector<LanguageEntry> languageCopies;
  std::vector<SharedLanguage> languages;
  SharedLanguage* firstLanguage = nullptr;
  size_t languageCount = 0;
  uint32_t reserved = 0;
};

Binding gBinding;

void CopyLanguageList() {
  gBinding.languageCopies = LanguageList();
  gBinding.languages.clear();
  for (const LanguageEntry& entry : gBinding.languageCopies) {
    gBinding.languages.push_back({entry.code.c_str(), entry.wideCode.c_str(), entry.name.c_str(), entry.token});
  }
  gBinding.firstLanguage = gBinding.languages.data();
  gBinding.languageCount = gBinding.languages.size();
}

EFI_STATUS Share(SharedEngineItem item, void* first, void* second) {
  return gBinding.provider->ShareEngineItem(item, true, first, second);
}

}  // namespace

PopupProviderProtocol* BindExternalPopupProtocol() {
  if (!gBinding.provider) gBinding.provider = Locate<PopupProviderProtocol>();
  if (!gBinding.provider) return nullptr;

  using enum SharedEngineItem;
  CopyLanguageList();
  Share(HiiHandle, &gEngine.hiiHandle, nullptr);
  Share(Languages, &gBinding.firstLanguage, &gBinding.languageCount);
  Share(GraphicsOutput, &gEngine.graphicsOutput, nullptr);
  Share(State, nullptr, &gEngine.state);
  Share(QuietBoot, nullptr, &gEngine.quietBoot);
  Share(Reserved, nullptr, &gBinding.reserved);
  Share(BootSeparator, nullptr, &BootOptions().separator);
  Share(DriverSeparator, nullptr, &DriverOptions().separator);
  Share(BootLogoTable, nullptr, gFrontEnd.text.bootLogoTable);
  const EFI_STATUS status = Share(BootLogoTableKey, nullptr, gFrontEnd.text.bootLogoTableKey);
  gBinding.provider->Attach(gImageHandle, gST);
  return EFI_ERROR(status) ? nullptr : gBinding.provider;
}

void ResetPopupProviderState() { gBinding = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetPopupProviderState, [] {
                               return AreDefault(gBinding.provider, gBinding.languageCopies, gBinding.languages,
                                                 gBinding.firstLanguage, gBinding.languageCount, gBinding.reserved);
                             }};

}  // namespace orvo
