#include "base/device_path.h"

#include <algorithm>

#include "base/protocols.h"

namespace orvo {
namespace {

using NodeHeader = EFI_DEVICE_PATH_PROTOCOL;

constexpr NodeHeader kEndNode{END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, sizeof(NodeHeader)};
constexpr size_t kMaxPayload = UINT16_MAX - sizeof(NodeHeader);
constexpr size_t kMaxUnsizedPath = 64 * kKiB;  // A load option could not hold a longer one.

std::optional<DevicePathNode> TakeNode(ByteReader& reader) {
  const std::optional<NodeHeader> header = LoadAt<NodeHeader>(reader.Rest());
  if (!header || header->Length < sizeof(NodeHeader) || header->Length > reader.Remaining()) return std::nullopt;
  return DevicePathNode{header->Type, header->SubType, reader.Take(header->Length)};
}

}  // namespace

DevicePath::DevicePath() : bytes_(ToBytes(AsBytes(kEndNode))) {}

std::optional<DevicePath> DevicePath::Parse(ByteSpan bytes) {
  DevicePath path;
  ByteReader reader(bytes);
  while (const std::optional<DevicePathNode> node = TakeNode(reader)) {
    if (node->Is(kEndNode.Type, kEndNode.SubType)) return path;
    path.Append(*node);
  }
  return std::nullopt;
}

std::optional<DevicePath> DevicePath::Copy(const EFI_DEVICE_PATH_PROTOCOL* path) {
  if (!path) return std::nullopt;
  return Parse(BytesAt(path, kMaxUnsizedPath));  // Parsing touches nothing past the end node.
}

std::optional<DevicePath> DevicePath::OfHandle(EFI_HANDLE handle) {
  return Copy(ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(handle));
}

std::vector<DevicePathNode> DevicePath::Nodes() const& {
  std::vector<DevicePathNode> nodes;
  ByteReader reader(WithoutEnd());
  while (const std::optional<DevicePathNode> node = TakeNode(reader)) nodes.push_back(*node);
  return nodes;
}

std::optional<DevicePathNode> DevicePath::Find(uint8_t type, uint8_t subType) const& {
  for (const DevicePathNode& node : Nodes()) {
    if (node.Is(type, subType)) return node;
  }
  return std::nullopt;
}

std::optional<DevicePathNode> DevicePath::FirstNode() const& {
  ByteReader reader(WithoutEnd());
  return TakeNode(reader);
}

std::optional<DevicePathNode> DevicePath::LastNode() const& {
  return IsEmpty() ? std::nullopt : std::optional(Nodes().back());
}

DevicePath DevicePath::Parent() const {
  DevicePath parent = *this;
  const auto end = parent.bytes_.end() - sizeof(NodeHeader);
  if (const std::optional<DevicePathNode> last = LastNode()) parent.bytes_.erase(end - last->bytes.size(), end);
  return parent;
}

EFI_HANDLE DevicePath::Locate(const EFI_GUID& protocol) const {
  const EFI_DEVICE_PATH_PROTOCOL* rest = Get();
  EFI_HANDLE handle = nullptr;
  return EFI_ERROR(gBS->LocateDevicePath(&protocol, &rest, &handle)) ? nullptr : handle;
}

EFI_HANDLE DevicePath::LocateExactly(const EFI_GUID& protocol) const {
  EFI_HANDLE handle = Locate(protocol);
  return handle && OfHandle(handle) == *this ? handle : nullptr;
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  return AsAscii(WithoutEnd()).starts_with(AsAscii(prefix.WithoutEnd()));
}

DevicePath& DevicePath::Append(uint8_t type, uint8_t subType, ByteSpan payload) {
  payload = payload.first(std::min(payload.size(), kMaxPayload));
  const NodeHeader header{type, subType, static_cast<uint16_t>(sizeof(NodeHeader) + payload.size())};
  const Bytes node = ByteWriter().Write(header).Append(payload).Finish();
  bytes_.insert(bytes_.end() - sizeof(NodeHeader), node.begin(), node.end());
  return *this;
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
  bytes_ = ByteWriter().Append(WithoutEnd()).Append(tail.View()).Finish();
  return *this;
}

DevicePath& DevicePath::AppendFile(StringView name) {
  return Append(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, ByteWriter().TerminatedString(name).Finish());
}

}  // namespace orvo
