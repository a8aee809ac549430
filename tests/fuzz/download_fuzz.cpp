// Any bytes as a DNS reply, an HTTP response (its head, where it redirects, and its body as chunks, fed in pieces of
// sizes that the body's first byte chooses), the update index or a zip archive, as the first byte chooses.
#include "tests/fake/boot_services.h"
#include "update/net/dns/dns_message.h"
#include "update/net/http/chunked_body.h"
#include "update/net/http/http_message.h"
#include "update/net/update_index.h"
#include "update/net/zip.h"

using namespace orvo;
using namespace orvo::net;

namespace {

void DecodeInPieces(ByteSpan coded) {
  constexpr uint64_t kLimit = 1 << 20;
  ChunkedDecoder decoder(kLimit);
  const size_t piece = coded.empty() ? 1 : coded[0] % 7 + 1;
  uint64_t taken = 0;
  const auto take = [&](ByteSpan data) {
    taken += data.size();
    return true;
  };
  for (size_t at = 0; at < coded.size(); at += piece) {
    size_t used = 0;
    if (decoder.Decode(coded.subspan(at, std::min(piece, coded.size() - at)), used, take) !=
        ChunkedDecoder::Result::NeedMore)
      break;
  }
  if (taken != decoder.DecodedSize() || taken > kLimit) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader reader({data, size});
  const uint8_t kind = reader.U8();
  ZipMember member;
  switch (kind % 4) {
    case 0: ParseDnsReply(*BuildDnsQuery(0, "a"), reader.Rest()); break;
    case 1: {
      const AsciiView response = AsAscii(reader.Rest());
      const size_t bodyStart = std::min(response.find(kHttpHeadEnd), response.size());
      HttpUrl resolved;
      if (const std::optional<HttpResponseHead> head = ParseHttpResponseHead(response.substr(0, bodyStart)))
        ResolveLocation(head->location, {.host = "host", .target = "/a/b?c"}, resolved);
      DecodeInPieces(ElementBytes(response.substr(bodyStart)));
      break;
    }
    case 2: AnalyzeIdx(AsAscii(reader.Rest())); break;
    default: UnpackFirstMember(reader.Rest(), member);
  }
  fake::Platform().debugLog.clear();
  return 0;
}
