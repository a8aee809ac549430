// Plays the platform's dispatcher for the driver under test.
#include "tests/host/support/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/protocols.h"
#include "engine/engine.h"
#include "engine/setup_data/blob.h"
#include "engine/variables/cache.h"
#include "tests/fake/firmware.h"

namespace orvo::test {
namespace {

MessageBoxRecorder* gRecorder = nullptr;  // The innermost.

EFI_STATUS EFIAPI RecordBox(const char16_t* title, const char16_t* body, MessageBoxType type, uint8_t* choice) {
  MessageBoxRecorder& boxes = *gRecorder;
  boxes.shown.push_back({title, body, type});
  if (choice) *choice = boxes.answers.empty() ? kFirstButton : boxes.answers.front();
  if (!boxes.answers.empty()) boxes.answers.pop_front();
  return EFI_SUCCESS;
}

}  // namespace

void SetPlatformLanguage(AsciiView code) {
  WriteVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE, kStored, ByteWriter().TerminatedAscii(code).View());
}

void LoadDriverImage() {
  static Bytes packageList = fake::ReadHostFile("generated/strings.hii");
  Install(gImageHandle, EFI_HII_PACKAGE_LIST_HEADER::kGuid, packageList.data());
  fake::SetOwnFirmwareFile(kDriverFile);

  if (!ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE)) SetPlatformLanguage("en-US");
  if (!ReadVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE)) {
    WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, kThisBootAndOs, AsBytes(kAllLanguages));
  }
}

void AddSetupDataSection(ByteSpan blob) {
  fake::AddFirmwareSection(kDriverFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID,
                           ByteWriter().Write(kSetupDataSectionGuid).Append(blob).View());
}

void StartDriver() {
  LoadDriverImage();
  AddSetupDataSection(fake::ReadHostFile("generated/setup_data.bin"));
  if (const EFI_STATUS status = ImageMain(); EFI_ERROR(status)) {
    std::fprintf(stderr, "The driver's entry failed with status %lx\n", status);
    std::abort();
  }
}

MutableByteSpan CacheVariable(const char16_t* name, const EFI_GUID& guid, ByteSpan value) {
  auto index = FindVariable(name, guid);
  if (!index) index = CurrentSetupData().AddVariable({.guid = guid, .name = name});
  GetVariableRecord(*index)->efiVarStore = true;
  ReplaceCachedVariable(*index, ToBytes(value));
  return FindCachedVariable(name, guid);
}

std::vector<EFI_GUID> AnnouncedStages(const std::vector<EFI_GUID>& stages) {
  std::vector<EFI_GUID> announced = fake::InstallHistory();
  std::erase_if(announced, [&](const EFI_GUID& guid) { return std::count(stages.begin(), stages.end(), guid) == 0; });
  return announced;
}

MessageBoxRecorder::MessageBoxRecorder()
    : outer_(std::exchange(gRecorder, this)), takeover_({.messageBox = RecordBox}) {}

MessageBoxRecorder::~MessageBoxRecorder() { gRecorder = outer_; }

}  // namespace orvo::test
