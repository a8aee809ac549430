// The IP Control Protocol (RFC 1332) with the name-server options of RFC 1877: how we learn our address.
#pragma once

#include "update/net/ipv4.h"
#include "update/net/ppp/negotiation.h"

namespace orvo::net {

class IPCPService final : public Negotiation {
 public:
  explicit IPCPService(PppSender& sender) : Negotiation(PppProtocol::Ipcp, sender) {}

  Ipv4Address LocalAddress() const { return options_[kLocal].address; }
  Ipv4Address PrimaryDnsAddress() const { return options_[kPrimaryDns].address; }

 private:
  struct AddressOption {
    uint8_t type;
    Ipv4Address address{};  // All zero asks the peer for one.
    bool wanted = true;
  };
  enum { kLocal, kPrimaryDns, kSecondaryDns };

  Bytes OwnOptions() const override;
  Verdict CheckRequest(const PppOptions& options) override;
  void Adopt(const PppOption& suggestion) override;
  bool Drop(const PppOption& rejected) override;

  // Null for an option that is not one of ours, or not an address.
  AddressOption* Find(const PppOption& option);

  static constexpr uint8_t kIpAddressOption = 3;
  static constexpr uint8_t kPrimaryDnsOption = 129;
  static constexpr uint8_t kSecondaryDnsOption = 131;

  AddressOption options_[3] = {{kIpAddressOption}, {kPrimaryDnsOption}, {kSecondaryDnsOption}};
};

}  // namespace orvo::net
