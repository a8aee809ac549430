// Takes forms packages out of the HII database.
#include "engine/forms/parser/forms_package.h"

#include "base/debug.h"
#include "base/pool.h"
#include "engine/forms/ifr.h"
#include "engine/startup/hii_protocols.h"

namespace orvo {
namespace {

// Several times the largest formsets in use, and small enough for the records made from it.
constexpr size_t kMaxPackageSize = 2 * kMiB;

// A GUID opcode in the layout that form compilers use for their extensions.
struct [[gnu::packed]] ExtensionOpcode {
  static constexpr uint8_t kClass = 3;
  static constexpr uint8_t kSubclass = 4;

  EFI_IFR_GUID header;
  uint8_t code;
  uint16_t value;
};

Buffer ExportPackageList(EFI_HII_HANDLE hiiHandle) {
  EFI_HII_PACKAGE_LIST_HEADER probe;
  size_t size = sizeof(probe);
  if (!hiiHandle) return {};  // That would ask for the whole database.
  if (gHii.database->ExportPackageLists(gHii.database, hiiHandle, &size, &probe) != EFI_BUFFER_TOO_SMALL) return {};
  Buffer list = Buffer::AllocateUninitialized(size);
  auto* header = reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(list.data());
  if (!list || EFI_ERROR(gHii.database->ExportPackageLists(gHii.database, hiiHandle, &size, header))) return {};
  list.Truncate(size);
  return list;
}

ByteSpan FirstFormsPackage(ByteSpan list) {
  ByteReader reader(list);
  reader.Skip(sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  while (const auto header = LoadAt<EFI_HII_PACKAGE_HEADER>(reader.Rest())) {
    if (header->Length < sizeof(*header) || header->Type == EFI_HII_PACKAGE_END) break;
    const ByteSpan package = reader.Take(header->Length);
    if (header->Type == EFI_HII_PACKAGE_FORMS) return package;
  }
  return {};
}

}  // namespace

FormsPackage ExportFormsPackage(EFI_HII_HANDLE hiiHandle) {
  const Buffer list = ExportPackageList(hiiHandle);
  const ByteSpan package = FirstFormsPackage(list);
  if (package.empty()) return nullptr;
  if (package.size() > kMaxPackageSize || !ifr::IsWellFormedFormsPackage(package)) {
    DebugPrint("Passing over the malformed forms of package list %p\n", hiiHandle);
    return nullptr;
  }
  return FormsPackage(new Bytes(ToBytes(package)));
}

EFI_STATUS ListFormSetHandles(std::vector<EFI_HII_HANDLE>& handles) {
  handles.clear();
  while (true) {
    size_t size = handles.size() * sizeof(EFI_HII_HANDLE);
    const EFI_STATUS status =
        gHii.database->ListPackageLists(gHii.database, EFI_HII_PACKAGE_FORMS, nullptr, &size, handles.data());
    handles.resize(status == EFI_NOT_FOUND ? 0 : size / sizeof(EFI_HII_HANDLE));
    if (status != EFI_BUFFER_TOO_SMALL) return status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
  }
}

FormSetGuidRecord ReadFormSetClass(const Bytes& package) {
  const ifr::Opcode* formSet = ifr::FormSetOf(package);
  FormSetGuidRecord record;
  record.guid = ifr::Read<EFI_GUID>(formSet, offsetof(EFI_IFR_FORM_SET, Guid));
  for (const ifr::Opcode* op : ifr::Inside(formSet)) {
    if (op->OpCode != EFI_IFR_GUID_OP) continue;
    const auto extension = ifr::Read<ExtensionOpcode>(op);
    if (extension.code == ExtensionOpcode::kClass) record.formSetClass = extension.value;
    if (extension.code != ExtensionOpcode::kSubclass) continue;
    record.subclass = extension.value;
    break;
  }
  return record;
}

}  // namespace orvo
