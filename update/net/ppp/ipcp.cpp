#include "update/net/ppp/ipcp.h"

#include "base/debug.h"

namespace orvo::net {

IPCPService::AddressOption* IPCPService::Find(const PppOption& option) {
  for (AddressOption& own : options_) {
    if (own.type == option.type && option.value.size() == sizeof(Ipv4Address)) return &own;
  }
  return nullptr;
}

Bytes IPCPService::OwnOptions() const {
  DebugPrint("NCP_IP_Send_Config_Req\n");
  ByteWriter options;
  for (const AddressOption& option : options_) {
    if (option.wanted) AppendOption(options, option.type, option.address);
  }
  return options.Finish();
}

Negotiation::Verdict IPCPService::CheckRequest(const PppOptions& options) {
  DebugPrint("NCP_Configure_Req_Check\n");
  Verdict verdict;
  for (const PppOption& option : options) {
    AddressOption* own = Find(option);
    const Ipv4Address address = LoadAt<Ipv4Address>(option.value).value_or(kNoAddress);
    if (own == &options_[kLocal]) {
      DebugPrint("PPPoE NCP_IP_ADDRESS IP = %s\n", DottedText(address));  // The peer's own, which we do not need.
    } else if (own && address != kNoAddress) {
      own->address = address;
    } else {
      verdict.rejected.Append(option.whole);
    }
  }
  return verdict;
}

void IPCPService::Adopt(const PppOption& suggestion) {
  if (AddressOption* own = Find(suggestion)) CopyBytes(own->address, suggestion.value);
}

bool IPCPService::Drop(const PppOption& rejected) {
  DebugPrint("NCP_IP_Configure_Reject_Check\n");
  if (AddressOption* own = Find(rejected)) own->wanted = false;
  return options_[kLocal].wanted;
}

}  // namespace orvo::net
