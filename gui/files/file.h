// An open file or directory of a UEFI file system (UEFI 2.10, section 13.5).
#pragma once

#include "base/pool.h"
#include "uefi/file_system.h"

namespace orvo {

enum class FileMode : uint64_t {
  Read = EFI_FILE_MODE_READ,
  ReadWrite = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE,
  Create = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE | EFI_FILE_MODE_CREATE,  // Opens an existing file as it is.
};

struct DirectoryEntry {
  String name;
  bool isDirectory = false;
  uint64_t size = 0;  // Of a file.
  EFI_TIME modified{};
};

// Closes itself. One that did not open tests false, and every operation on it fails.
class File {
 public:
  File() = default;
  File(File&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
  File& operator=(File&& other) noexcept {
    std::swap(file_, other.file_);
    other.Close();
    return *this;
  }
  ~File() { Close(); }

  static File OpenRoot(EFI_HANDLE volume);
  // `status` says why nothing opened.
  File Open(StringView path, FileMode mode, EFI_STATUS* status = nullptr) const;

  explicit operator bool() const { return file_ != nullptr; }
  void Close();
  bool Delete();  // Closes it too.

  std::optional<uint64_t> Size() const;
  bool Resize(uint64_t size) const;
  std::optional<EFI_FILE_SYSTEM_INFO> VolumeInfo() const;
  String VolumeLabel() const;  // Empty when the volume has none.

  EFI_STATUS SetPosition(uint64_t position) const;
  // Each sets `count` to the bytes that it moved.
  EFI_STATUS Read(MutableByteSpan buffer, size_t& count) const;
  EFI_STATUS Write(ByteSpan data, size_t& count) const;

  // Of a directory: the next entry, or nothing after the last one. A failure (the drive gone, a damaged folder) is an
  // error, so that a cut listing is told apart from a whole one.
  EFI_STATUS ReadEntry(std::optional<DirectoryEntry>& entry) const;

 private:
  Bytes GetInfo(const EFI_GUID& type) const;

  EFI_FILE_PROTOCOL* file_ = nullptr;
};

// Tests false for an empty file and on any failure.
// `status` says why nothing was read.
Buffer ReadWholeFile(const File& file, EFI_STATUS* status = nullptr);

// Writes from the start without truncating. Returns the count written and flushed, 0 on failure.
size_t WriteWholeFile(const File& file, ByteSpan data);

}  // namespace orvo
