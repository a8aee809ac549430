// Times downloads through the driver's client against a bare TCP4 receive loop over the same connection settings.
#include "base/clock.h"
#include "base/debug.h"
#include "update/net/cable_client.h"
#include "update/net/http/http_client.h"
#include "update/net/http/http_message.h"

namespace orvo {
namespace {

using namespace net;

constexpr Ipv4Address kWebServer{198, 51, 100, 80};
constexpr uint16_t kHttpPort = 80;
constexpr int kRuns = 5;

// Everything lands in one small buffer and nothing is looked at.
bool ReceiveBare(const TcpEndpoints& endpoints, AsciiView path, size_t size) {
  TcpConnection connection;
  if (EFI_ERROR(connection.Connect(endpoints)) ||
      EFI_ERROR(connection.Transmit(ElementBytes(*BuildHttpGet("bench", path)))))
    return false;
  Bytes buffer(64 * kKiB);
  for (size_t received = 0, count = 0; received < size; received += count) {
    if (EFI_ERROR(connection.Receive(buffer, count))) return false;
  }
  return true;
}

bool Download(const TcpEndpoints& endpoints, AsciiView path, size_t size) {
  HttpClient client(endpoints.local.station, endpoints.local.mask);
  Buffer body;
  return !EFI_ERROR(client.Connect(endpoints.card, endpoints.local.routes, endpoints.remote)) &&
         !EFI_ERROR(client.Get("bench", path, body)) && body.size() == size;
}

void Measure(const char* name, decltype(Download) fetch, const TcpEndpoints& endpoints, AsciiView path, size_t size) {
  const uint64_t start = NowMilliseconds();
  if (fetch(endpoints, path, size)) DebugPrint("bench: %a %d\n", name, NowMilliseconds() - start);
}

}  // namespace

EFI_STATUS ImageMain() {
  TcpEndpoints endpoints{
      .card = HandlesWith(EFI_TCP4_PROTOCOL::kServiceGuid).front(), .remote = kWebServer, .remotePort = kHttpPort};
  if (EFI_ERROR(Cable_Init(endpoints.card, endpoints.local))) return EFI_NO_MAPPING;
  for (int run = 0; run < kRuns; ++run) {
    Measure("download_1", Download, endpoints, "/1", kMiB);
    Measure("download_8", Download, endpoints, "/8", 8 * kMiB);
    Measure("bare_8", ReceiveBare, endpoints, "/8", 8 * kMiB);
  }
  DebugPrint("bench: done\n");
  return EFI_SUCCESS;
}

}  // namespace orvo
