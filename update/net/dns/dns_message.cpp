#include "update/net/dns/dns_message.h"

#include "base/debug.h"

namespace orvo::net {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kTypeAndClassSize = 4;
constexpr size_t kMaxLabelLength = 31;
constexpr size_t kMaxQuerySize = 128;

constexpr uint16_t kIsResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;
constexpr uint16_t kTypeAddress = 1;
constexpr uint16_t kClassInternet = 1;
constexpr uint8_t kNamePointer = 0xC0;

std::nullopt_t Reject(AsciiView reason) {
  DebugPrint(reason);
  return std::nullopt;
}

// A name is labels up to an empty one or a pointer, which need not be followed.
void SkipName(ByteReader& reader) {
  while (const uint8_t length = reader.U8()) {
    if ((length & kNamePointer) == kNamePointer) return reader.Skip(1);
    reader.Skip(length);
  }
}

bool TakeInternetAddressType(ByteReader& reader) {
  const uint16_t type = reader.BigU16();
  return reader.BigU16() == kClassInternet && type == kTypeAddress;
}

std::optional<Ipv4Address> FindAddress(ByteReader& reader, unsigned answers) {
  for (; answers > 0 && reader.Ok(); --answers) {
    SkipName(reader);
    const bool isAddress = TakeInternetAddressType(reader);
    reader.Skip(sizeof(uint32_t));  // The time to live.
    const ByteSpan data = reader.Take(reader.BigU16());
    DebugPrint("AnswerLen = %d\n", data.size());
    if (isAddress && data.size() == sizeof(Ipv4Address)) return LoadAt<Ipv4Address>(data);
  }
  return Reject("no IP answer!\n");
}

}  // namespace

std::optional<Bytes> BuildDnsQuery(uint16_t transactionId, AsciiView host) {
  ByteWriter query;
  query.BigU16(transactionId).BigU16(kRecursionDesired).BigU16(1);
  query.Zeros(kHeaderSize - query.Size());
  do {
    const AsciiView label = TakeUntil(host, '.');
    if (label.empty() || label.size() > kMaxLabelLength) return std::nullopt;
    query.U8(static_cast<uint8_t>(label.size())).Append(ElementBytes(label));
  } while (!host.empty());
  query.U8(0).BigU16(kTypeAddress).BigU16(kClassInternet);
  if (query.Size() > kMaxQuerySize) return std::nullopt;
  return query.Finish();
}

std::optional<Ipv4Address> ParseDnsReply(ByteSpan query, ByteSpan reply) {
  ByteReader reader(reply);
  if (!SameBytes(reader.Take(sizeof(uint16_t)), query.first(sizeof(uint16_t))))
    return Reject("Transaction ID wrong!\n");
  const uint16_t flags = reader.BigU16();
  if (!(flags & (kIsResponse | kRecursionDesired)) || !(flags & kRecursionAvailable))
    return Reject("Query error: not standard query!\n");
  if (reader.BigU16() != 1) return Reject("question count wrong!\n");
  const uint16_t answers = reader.BigU16();

  reader.Seek(kHeaderSize);
  const ByteSpan name = query.subspan(kHeaderSize, query.size() - kHeaderSize - kTypeAndClassSize);
  if (!SameBytes(reader.Take(name.size()), name)) return Reject("question query wrong!\n");
  if (!TakeInternetAddressType(reader)) return Reject("Not Type A,Class IN!\n");
  return FindAddress(reader, answers);
}

}  // namespace orvo::net
