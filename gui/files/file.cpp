// File and directory calls of the UEFI file protocol, with the buffers that its records need.
#include "gui/files/file.h"

#include "base/protocols.h"

namespace orvo {
namespace {

constexpr size_t kUsualRecordSize = 288;
constexpr size_t kLargestRecordSize = 64 * kKiB;

// Asks again with a larger buffer for as long as the file system wants one. Empty on failure, with the status.
template <typename Call>
Bytes ReadRecord(Call call, EFI_STATUS* failure = nullptr) {
  EFI_STATUS status = EFI_BAD_BUFFER_SIZE;
  for (size_t size = kUsualRecordSize; size <= kLargestRecordSize;) {
    Bytes record(size);
    status = call(&size, record.data());
    if (size > record.size()) continue;
    record.resize(EFI_ERROR(status) ? 0 : size);
    if (failure) *failure = EFI_ERROR(status) ? status : EFI_SUCCESS;
    return record;
  }
  if (failure) *failure = status;
  return {};
}

}  // namespace

File File::OpenRoot(EFI_HANDLE volume) {
  File root;
  auto* system = ProtocolOn<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  if (!system || EFI_ERROR(system->OpenVolume(system, &root.file_))) root.file_ = nullptr;
  return root;
}

File File::Open(StringView path, FileMode mode, EFI_STATUS* status) const {
  File opened;
  const EFI_STATUS result =
      file_ ? file_->Open(file_, &opened.file_, String(path).c_str(), static_cast<uint64_t>(mode), 0)
            : EFI_INVALID_PARAMETER;
  if (EFI_ERROR(result)) opened.file_ = nullptr;
  if (status) *status = result;
  return opened;
}

void File::Close() {
  if (EFI_FILE_PROTOCOL* file = std::exchange(file_, nullptr)) file->Close(file);
}

bool File::Delete() {
  EFI_FILE_PROTOCOL* file = std::exchange(file_, nullptr);
  return file && file->Delete(file) == EFI_SUCCESS;
}

Bytes File::GetInfo(const EFI_GUID& type) const {
  if (!file_) return {};
  return ReadRecord([&](size_t* size, void* record) { return file_->GetInfo(file_, &type, size, record); });
}

std::optional<uint64_t> File::Size() const {
  const std::optional<EFI_FILE_INFO> info = LoadAt<EFI_FILE_INFO>(GetInfo(EFI_FILE_INFO::kGuid));
  return info ? std::optional(info->FileSize) : std::nullopt;
}

bool File::Resize(uint64_t size) const {
  Bytes info = GetInfo(EFI_FILE_INFO::kGuid);
  return StoreAt(info, offsetof(EFI_FILE_INFO, FileSize), size) &&
         !EFI_ERROR(file_->SetInfo(file_, &EFI_FILE_INFO::kGuid, info.size(), info.data()));
}

std::optional<EFI_FILE_SYSTEM_INFO> File::VolumeInfo() const {
  return LoadAt<EFI_FILE_SYSTEM_INFO>(GetInfo(EFI_FILE_SYSTEM_INFO::kGuid));
}

String File::VolumeLabel() const {
  const Bytes record = GetInfo(EFI_FILE_SYSTEM_INFO::kGuid);
  ByteReader reader(record);
  reader.Read<EFI_FILE_SYSTEM_INFO>();
  return reader.Ok() ? String(Trim(LoadString(reader.Rest()))) : String();
}

EFI_STATUS File::SetPosition(uint64_t position) const {
  return file_ ? file_->SetPosition(file_, position) : EFI_INVALID_PARAMETER;
}

EFI_STATUS File::Read(MutableByteSpan buffer, size_t& count) const {
  count = buffer.size();
  const EFI_STATUS status = file_ ? file_->Read(file_, &count, buffer.data()) : EFI_INVALID_PARAMETER;
  if (EFI_ERROR(status)) count = 0;
  return status;
}

EFI_STATUS File::Write(ByteSpan data, size_t& count) const {
  count = data.size();
  EFI_STATUS status = file_ ? file_->Write(file_, &count, data.data()) : EFI_INVALID_PARAMETER;
  if (!EFI_ERROR(status)) status = file_->Flush(file_);
  if (EFI_ERROR(status)) count = 0;
  return status;
}

EFI_STATUS File::ReadEntry(std::optional<DirectoryEntry>& entry) const {
  entry.reset();
  if (!file_) return EFI_INVALID_PARAMETER;
  EFI_STATUS status = EFI_SUCCESS;
  const Bytes record =
      ReadRecord([&](size_t* size, void* buffer) { return file_->Read(file_, size, buffer); }, &status);
  if (EFI_ERROR(status) || record.empty()) return status;  // Empty and successful: the end (UEFI 2.10, 13.5.5).
  ByteReader reader(record);
  const auto info = reader.Read<EFI_FILE_INFO>();
  if (!reader.Ok()) return EFI_VOLUME_CORRUPTED;
  const bool isDirectory = info.Attribute & EFI_FILE_DIRECTORY;
  entry =
      DirectoryEntry{LoadString(reader.Rest()), isDirectory, isDirectory ? 0 : info.FileSize, info.ModificationTime};
  return EFI_SUCCESS;
}

Buffer ReadWholeFile(const File& file, EFI_STATUS* status) {
  EFI_STATUS unused = EFI_SUCCESS;
  EFI_STATUS& result = status ? *status : unused;
  result = file ? EFI_END_OF_FILE : EFI_NOT_FOUND;
  const uint64_t size = file ? file.Size().value_or(0) : 0;
  if (size == 0 || EFI_ERROR(result = file.SetPosition(0))) return {};
  Buffer contents = Buffer::AllocateUninitialized(size);
  result = contents ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  size_t count = 0;
  if (!EFI_ERROR(result)) result = file.Read(contents, count);
  if (!EFI_ERROR(result) && count != size) result = EFI_END_OF_FILE;
  if (EFI_ERROR(result)) return {};
  return contents;
}

size_t WriteWholeFile(const File& file, ByteSpan data) {
  size_t count = 0;
  if (!data.empty() && !EFI_ERROR(file.SetPosition(0))) file.Write(data, count);
  return count;
}

}  // namespace orvo
