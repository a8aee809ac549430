// The checked reader and the builder of device paths (UEFI 2.10, chapter 10).
#pragma once

#include "base/bytes.h"
#include "uefi/device_path.h"

namespace orvo {

struct DevicePathNode {
  uint8_t type = 0;
  uint8_t subType = 0;
  ByteSpan bytes;  // With the header.

  bool Is(uint8_t wantedType, uint8_t wantedSubType) const { return type == wantedType && subType == wantedSubType; }
  ByteSpan Payload() const { return bytes.subspan(sizeof(EFI_DEVICE_PATH_PROTOCOL)); }

  // The node as one of the structs of uefi/device_path.h, or nothing when it is too short.
  template <PlainData T>
  std::optional<T> As() const {
    return LoadAt<T>(bytes);
  }
};

// An owned device path that is known to be well formed: every node fits, and an end node closes it.
class DevicePath {
 public:
  DevicePath();  // Only the end node.

  // The path that `bytes` begin with; nothing when a node is too short or too long, or the end node is missing.
  static std::optional<DevicePath> Parse(ByteSpan bytes);

  // A copy of a path that the firmware handed over without a size; nothing for null.
  static std::optional<DevicePath> Copy(const EFI_DEVICE_PATH_PROTOCOL* path);
  static std::optional<DevicePath> OfHandle(EFI_HANDLE handle);

  const EFI_DEVICE_PATH_PROTOCOL* Get() const {
    return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(bytes_.data());
  }
  ByteSpan View() const { return bytes_; }  // With the end node.
  bool IsEmpty() const { return bytes_.size() == sizeof(EFI_DEVICE_PATH_PROTOCOL); }

  // Without the end node. The nodes point into this path.
  std::vector<DevicePathNode> Nodes() const&;
  std::optional<DevicePathNode> Find(uint8_t type, uint8_t subType) const&;
  std::optional<DevicePathNode> FirstNode() const&;
  std::optional<DevicePathNode> LastNode() const&;
  bool Contains(uint8_t type, uint8_t subType) const { return Find(type, subType).has_value(); }
  bool StartsWith(const DevicePath& prefix) const;

  DevicePath Parent() const;  // Without the last node.

  // The handle with a protocol that lies furthest along this path, or that has exactly this path. Null when none does.
  EFI_HANDLE Locate(const EFI_GUID& protocol) const;
  EFI_HANDLE LocateExactly(const EFI_GUID& protocol) const;

  DevicePath& Append(uint8_t type, uint8_t subType, ByteSpan payload);
  DevicePath& Append(const DevicePathNode& node) { return Append(node.type, node.subType, node.Payload()); }
  DevicePath& Append(const DevicePath& tail);
  DevicePath& AppendFile(StringView name);

  friend bool operator==(const DevicePath&, const DevicePath&) = default;

 private:
  ByteSpan WithoutEnd() const { return View().first(bytes_.size() - sizeof(EFI_DEVICE_PATH_PROTOCOL)); }

  Bytes bytes_;
};

}  // namespace orvo
