// Any bytes as a DNS reply, the head of an HTTP response and where it redirects, the update index or a zip archive, as
// the first byte chooses.
#include "tests/fake/boot_services.h"
#include "update/net/dns/dns_message.h"
#include "update/net/http/http_message.h"
#include "update/net/update_index.h"
#include "update/net/zip.h"

using namespace orvo;
using namespace orvo::net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader reader({data, size});
  const uint8_t kind = reader.U8();
  ZipMember member;
  switch (kind % 4) {
    case 0: ParseDnsReply(*BuildDnsQuery(0, "a"), reader.Rest()); break;
    case 1:
      if (const std::optional<HttpResponseHead> head = ParseHttpResponseHead(AsAscii(reader.Rest())))
        RedirectedPath(head->location, "host", "/a/b?c");
      break;
    case 2: AnalyzeIdx(AsAscii(reader.Rest())); break;
    default: UnpackFirstMember(reader.Rest(), member);
  }
  fake::Platform().debugLog.clear();
  return 0;
}
