// Any bytes as the DHCP reply whose name servers the cable client reads.
#include "tests/fake/boot_services.h"
#include "update/net/dhcp_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::net::ParseDnsServers({data, size});
  return 0;
}
