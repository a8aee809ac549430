// The driver behind a compiled formset: it publishes the forms on a handle with a device path and Config Access, and
// keeps each varstore in the UEFI variable of the same name (UEFI 2.10, section 35.5).
#pragma once

#include "base/config_strings.h"
#include "base/device_path.h"
#include "base/nvram.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "board/common/compiled_forms.h"
#include "uefi/hii_config.h"
#include "uefi/hii_database.h"
#include "uefi/hii_ifr.h"
#include "uefi/hii_string.h"

namespace orvo {

class FormSetDriver {
 public:
  explicit FormSetDriver(const CompiledForms& forms) : forms_(forms) {}
  FormSetDriver(const FormSetDriver&) = delete;
  FormSetDriver& operator=(const FormSetDriver&) = delete;
  virtual ~FormSetDriver() = default;

  // Also gives each setting that does not exist, or is too short, its defaults. The package list may be a copy of
  // the compiled one with other texts, which must outlive the forms.
  EFI_STATUS Install() { return Install(forms_.packageList); }
  EFI_STATUS Install(ByteSpan packageList) {
    for (const CompiledVarStore& store : forms_.varStores) {
      if (ReadVariable(store.name, store.guid).value_or(Bytes()).size() < store.defaults.size())
        Write(store, store.defaults);
    }
    auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
    if (!database) return EFI_NOT_FOUND;
    if (!handle_) {
      path_.Append(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, AsBytes(forms_.formSetGuid));
      orvo::Install(handle_, *const_cast<EFI_DEVICE_PATH_PROTOCOL*>(path_.Get()));
      orvo::Install(handle_, access_.protocol);
    }
    const auto* packages = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(packageList.data());
    return database->NewPackageList(database, packages, handle_, &hiiHandle_);
  }

  EFI_HII_HANDLE HiiHandle() const { return hiiHandle_; }

  // Replaces a string in one of the package list's languages, or in all of them.
  template <typename Token>
  void SetText(Token token, const String& text, AsciiView languages = {}) const {
    auto* strings = Locate<EFI_HII_STRING_PROTOCOL>();
    char all[kLanguageListSize] = "";
    size_t size = sizeof(all);
    if (languages.empty() && !EFI_ERROR(strings->GetLanguages(strings, hiiHandle_, all, &size))) languages = all;
    while (!languages.empty()) {
      const Ascii language(TakeUntil(languages, ';'));
      strings->SetString(strings, hiiHandle_, static_cast<EFI_STRING_ID>(token), language.c_str(), text.c_str(),
                         nullptr);
    }
  }

 protected:
  virtual EFI_STATUS OnCallback(EFI_BROWSER_ACTION, EFI_QUESTION_ID, uint8_t /*type*/, EFI_IFR_TYPE_VALUE&,
                                EFI_BROWSER_ACTION_REQUEST&) {
    return EFI_UNSUPPORTED;
  }

  // Answers with the whole varstore, of which the browser takes what it asked for.
  virtual EFI_STATUS OnExtract(StringView request, String& results) {
    const CompiledVarStore* store = Find(request);
    if (!store) return EFI_NOT_FOUND;
    results = BuildConfigHeader(store->guid, store->name, path_.View()) + u"&" + EncodeBlock(Read(*store));
    return EFI_SUCCESS;
  }

  virtual EFI_STATUS OnRoute(StringView configuration) {
    const CompiledVarStore* store = Find(configuration);
    if (!store) return EFI_NOT_FOUND;
    Bytes data = Read(*store);
    if (!DecodeBlocks(configuration, data)) return EFI_INVALID_PARAMETER;
    return store->defaults.empty() ? EFI_SUCCESS : Write(*store, data);
  }

 private:
  static constexpr size_t kLanguageListSize = 128;

  struct Access {
    EFI_HII_CONFIG_ACCESS_PROTOCOL protocol;
    FormSetDriver* driver;
  };

  static FormSetDriver& Of(const EFI_HII_CONFIG_ACCESS_PROTOCOL* protocol) {
    return *reinterpret_cast<const Access*>(protocol)->driver;
  }

  static EFI_STATUS EFIAPI ExtractConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* request,
                                         const char16_t** progress, char16_t** results) {
    if (!progress || !results) return EFI_INVALID_PARAMETER;
    *progress = request;
    String answer;
    if (const EFI_STATUS status = Of(self).OnExtract(ViewOf(request), answer); EFI_ERROR(status)) return status;
    *progress = request + ViewOf(request).size();
    *results = AllocatePoolString(answer);
    return *results ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }

  static EFI_STATUS EFIAPI RouteConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* configuration,
                                       const char16_t** progress) {
    if (!configuration || !progress) return EFI_INVALID_PARAMETER;
    const EFI_STATUS status = Of(self).OnRoute(configuration);
    *progress = configuration + (EFI_ERROR(status) ? 0 : ViewOf(configuration).size());
    return status;
  }

  static EFI_STATUS EFIAPI Callback(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, EFI_BROWSER_ACTION action,
                                    EFI_QUESTION_ID question, uint8_t type, EFI_IFR_TYPE_VALUE* value,
                                    EFI_BROWSER_ACTION_REQUEST* request) {
    return value && request ? Of(self).OnCallback(action, question, type, *value, *request) : EFI_INVALID_PARAMETER;
  }

  const CompiledVarStore* Find(StringView configuration) const {
    for (const CompiledVarStore& store : forms_.varStores) {
      if (NamesVarStore(configuration, store.guid, store.name)) return &store;
    }
    return nullptr;
  }

  // The defaults stand in for whatever the variable lacks.
  static Bytes Read(const CompiledVarStore& store) {
    Bytes data = ToBytes(store.defaults);
    data.resize(store.size);
    CopyBytes(data, ReadVariable(store.name, store.guid).value_or(Bytes()));
    return data;
  }

  // A variable that exists keeps its attributes: a write with any others would be refused.
  static EFI_STATUS Write(const CompiledVarStore& store, ByteSpan data) {
    uint32_t attributes = 0;
    if (!ReadVariable(store.name, store.guid, &attributes)) attributes = store.attributes;
    return WriteVariable(store.name, store.guid, attributes, data);
  }

  const CompiledForms& forms_;
  Access access_{{ExtractConfig, RouteConfig, Callback}, this};
  DevicePath path_;
  EFI_HANDLE handle_ = nullptr;
  EFI_HII_HANDLE hiiHandle_ = nullptr;
};

}  // namespace orvo
