// Starts the real driver, with its real strings and setup data, on the in-memory firmware.
#pragma once

#include <deque>
#include <vector>

#include "base/bytes.h"
#include "base/nvram.h"
#include "engine/engine.h"
#include "uefi/board/post_services.h"

namespace orvo::test {

inline constexpr EFI_GUID kDriverFile = "6E1C0B57-3A9D-4F84-B2C6-95D70E48A1F3"_guid;
inline constexpr char kAllLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";

// What the platform does before it calls the entry: the package list on the image handle, the driver's file in its
// volume, and the language variables unless the test has set them.
void LoadDriverImage();
void AddSetupDataSection(ByteSpan blob);

// LoadDriverImage, the setup data and the entry, which must succeed. The POST screen appears once the test calls
// fake::ConnectConsoles, before or after.
void StartDriver();

void SetPlatformLanguage(AsciiView code);

// Stores a record that knows its name and GUID.
template <typename Record>
void StoreRecord(const Record& record) {
  WriteVariable(Record::kName, Record::kGuid, kStored, AsBytes(record));
}

// Makes such a record a variable of the started driver's cache, as if a form had declared it, and returns the cached
// bytes.
MutableByteSpan CacheVariable(const char16_t* name, const EFI_GUID& guid, ByteSpan value);
template <typename Record>
Record& CacheRecord(const Record& record = {}) {
  return *reinterpret_cast<Record*>(CacheVariable(Record::kName, Record::kGuid, AsBytes(record)).data());
}

// Those of `stages` that have been announced, in the order in which they were.
std::vector<EFI_GUID> AnnouncedStages(const std::vector<EFI_GUID>& stages);

struct ShownBox {
  String title;
  String body;
  MessageBoxType type;
};

// For as long as it lives, the started driver's message boxes are recorded and answered at once; then the box that was
// there is back.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<ShownBox> shown;
  std::deque<uint8_t> answers;  // The first button once these run out.

 private:
  MessageBoxRecorder* outer_;
  PostDialogsTakeover takeover_;
};

}  // namespace orvo::test
