// What the update server and the resolver send, sound or not.
#include <gtest/gtest.h>
#include <zlib.h>

#include <deque>

#include "tests/fake/firmware.h"
#include "update/net/dns/dns_message.h"
#include "update/net/http/http_client.h"
#include "update/net/http/http_message.h"
#include "update/net/update_index.h"
#include "update/net/usb_copy.h"
#include "update/net/zip.h"

namespace orvo::net {
namespace {

TEST(Ipv4, OnlyFourPartsUpTo255AreAnAddress) {
  EXPECT_EQ(ParseIpv4Address(u" 10.0.0.1\r\n"), (Ipv4Address{10, 0, 0, 1}));
  for (const StringView text : {u"", u"10.0.0", u"1.2.3.300", u"1.2.3.4.", u"1..3.4", u"1.2.3.4.5"})
    EXPECT_FALSE(ParseIpv4Address(text));
}

TEST(Dns, TakesTheFirstAddressOfAReplyToOurQuery) {
  const Bytes query = BuildDnsQuery(0xABCD, "www.example").value();
  ASSERT_EQ(query.size(), 29u);
  ByteWriter writer;
  writer.Append(Bytes{0xAB, 0xCD, 0x81, 0x80, 0, 1, 0, 2, 0, 0, 0, 0}).Append(ByteSpan(query).subspan(12));
  writer.Append(Bytes{0xC0, 12, 0, 5, 0, 1, 0, 0, 0, 9, 0, 3, 1, 'a', 0});
  const Bytes reply = writer.Append(Bytes{1, 'a', 0, 0, 1, 0, 1, 0, 0, 0, 9, 0, 4, 10, 1, 2, 3}).Finish();
  EXPECT_EQ(ParseDnsReply(query, reply), (Ipv4Address{10, 1, 2, 3}));

  for (size_t size = 0; size < reply.size(); ++size) EXPECT_FALSE(ParseDnsReply(query, ByteSpan(reply).first(size)));
  const std::pair<size_t, uint8_t> damages[] = {{1, 0}, {3, 0}, {5, 2}, {7, 1}, {13, 'x'}, {reply.size() - 5, 3}};
  for (const auto& [offset, value] : damages) {
    Bytes damaged = reply;
    damaged[offset] = value;
    EXPECT_FALSE(ParseDnsReply(query, damaged)) << offset;
  }
  for (const Ascii& host : {Ascii(), Ascii("a..b"), Ascii(32, 'a')}) EXPECT_FALSE(BuildDnsQuery(1, host));
}

TEST(UpdateIndex, TheHighestVersionKeepsItsOwnPath) {
  const UpdateIndex index = AnalyzeIdx(
      "<version> 4803\n<release-date> 25/04/2019\n<path> x\\pub\\dir\\NEW.zip\n"
      "<version>\t0401\r\n<release-date> 1/1/2018\r\n<path> /OLD.zip\r\n<version> 9999\r\n");
  EXPECT_EQ(index.count, 2u);
  EXPECT_EQ(std::tuple(index.newest.version, index.newest.day, index.newest.month, index.newest.year),
            std::tuple(4803, 25, 4, 19));
  EXPECT_EQ(index.newest.romPath, u"\\pub\\dir");
  EXPECT_EQ(index.newest.name, u"NEW.zip");
  EXPECT_EQ(AnalyzeIdx("").newest.version, 315u);
}

// One stored DEFLATE block.
Bytes Archive(AsciiView name, const Bytes& contents) {
  const auto size = static_cast<uint16_t>(contents.size());
  ByteWriter zip;
  zip.Zeros(14).U32(crc32(0, contents.data(), size)).U32(size + 5).U32(size).U16(name.size()).U16(1);
  return zip.Append(ElementBytes(name)).U8(0).U8(1).U16(size).U16(~size).Append(contents).Finish();
}

TEST(Zip, RefusesWhatIsCutDamagedOrEmpty) {
  Bytes archive = Archive("TOLVA-K110M-B-ORVO-4802.CAP", {1, 2, 3});
  ZipMember member;
  ASSERT_EQ(UnpackFirstMember(archive, member), EFI_SUCCESS);
  for (size_t size = 0; size < archive.size(); ++size)
    EXPECT_EQ(UnpackFirstMember(ByteSpan(archive).first(size), member), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(UnpackFirstMember(Archive("", {1}), member), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(UnpackFirstMember(Archive("a", {}), member), EFI_VOLUME_CORRUPTED);
  ++archive.back();
  EXPECT_EQ(UnpackFirstMember(archive, member), EFI_CRC_ERROR);
  EXPECT_EQ(member.name, u"TOLVA-K110M-B-ORVO-4802.CAP");
  EXPECT_EQ(ToBytes(member.contents), (Bytes{1, 2, 3}));
}

TEST(UsbCopy, ReplacesPlainNamesOnEveryUsbDrive) {
  fake::Drive* drives[] = {&AddDrive(fake::DriveBus::Usb), &AddDrive(fake::DriveBus::Sata),
                           &AddDrive(fake::DriveBus::Usb)};
  drives[0]->files = {{u"\\EFI\\x", {9}}, {u"\\a.CAP", Bytes(99)}};
  for (const StringView name : {u"\\EFI\\x", u"EFI/x", u"..", u""})
    EXPECT_EQ(CopyFileToUSB(name, Bytes{1}), EFI_INVALID_PARAMETER);
  EXPECT_EQ(CopyFileToUSB(u"a.CAP", Bytes{1}), EFI_SUCCESS);
  EXPECT_EQ(drives[0]->files, (std::map<String, Bytes>{{u"\\EFI\\x", {9}}, {u"\\a.CAP", {1}}}));
  EXPECT_TRUE(drives[1]->files.empty());
  EXPECT_EQ(drives[2]->files.size(), 1u);
}

// A TCP4 protocol whose peer sends the scripted segments. An empty one closes the connection; after the last it is
// silent.
struct ScriptedServer {
  static inline std::deque<Ascii> segments;
  static inline int connections = 0;

  static EFI_STATUS Complete(EFI_COMPLETION_TOKEN* token, EFI_STATUS status = EFI_SUCCESS) {
    token->Status = status;
    return gBS->SignalEvent(token->Event);
  }

  static EFI_STATUS EFIAPI Receive(EFI_TCP4_PROTOCOL*, EFI_TCP4_IO_TOKEN* token) {
    if (segments.empty()) return EFI_SUCCESS;
    const auto [room, buffer] = token->RxData->FragmentTable[0];
    const size_t count = CopyBytes({static_cast<uint8_t*>(buffer), room}, ElementBytes(segments.front()));
    if (segments.front().erase(0, count).empty()) segments.pop_front();
    token->RxData->DataLength = count;
    return Complete(token, count != 0 ? EFI_SUCCESS : EFI_CONNECTION_FIN);
  }

  static EFI_STATUS EFIAPI Configure(EFI_TCP4_PROTOCOL*, const EFI_TCP4_CONFIG_DATA*) { return EFI_SUCCESS; }
  static EFI_STATUS EFIAPI Connect(EFI_TCP4_PROTOCOL*, EFI_COMPLETION_TOKEN* token) { return Complete(token); }
  static EFI_STATUS EFIAPI Transmit(EFI_TCP4_PROTOCOL*, EFI_TCP4_IO_TOKEN* token) { return Complete(token); }
  static EFI_STATUS EFIAPI Poll(EFI_TCP4_PROTOCOL*) { return gBS->Stall(100'000); }
  static inline EFI_TCP4_PROTOCOL tcp{
      .Configure = Configure, .Connect = Connect, .Transmit = Transmit, .Receive = Receive, .Poll = Poll};

  static EFI_STATUS EFIAPI CreateChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child) {
    ++connections;
    return Install(*child, tcp);
  }
  static EFI_STATUS EFIAPI DestroyChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child) {
    return Uninstall(child, tcp);
  }
  static inline EFI_SERVICE_BINDING_PROTOCOL binding{CreateChild, DestroyChild};
};

// A coded body would be refused, so none may be invited.
TEST(Http, AsksForBodiesAsTheyAreStored) {
  const Ascii request = BuildHttpGet("host", "/dir/file.zip").value();
  EXPECT_TRUE(request.starts_with("GET /dir/file.zip HTTP/1.1\r\n"));
  EXPECT_NE(request.find("\r\nHost: host\r\n"), Ascii::npos);
  EXPECT_NE(request.find("\r\nAccept-Encoding: identity\r\n"), Ascii::npos);
  EXPECT_EQ(request.find("gzip"), Ascii::npos);
  EXPECT_FALSE(BuildHttpGet("host", "/" + Ascii(127, 'x')));
}

TEST(Http, GathersPlainResponsesAndFailsOnAllOthers) {
  const Ascii ok = "HTTP/1.1 200 OK\r\n";
  const struct {
    std::deque<Ascii> segments;
    EFI_STATUS status;
    Ascii body = "";
    int connections = 1;
  } cases[] = {
      {{"HTTP/1.1 2", "00 OK\r\ncontent-len", "gth: 5\r\n\r", "\nab", "cde"}, EFI_SUCCESS, "abcde"},
      {{ok + "Content-Length: 5000\r\n\r\n" + Ascii(5000, 'x')}, EFI_SUCCESS, Ascii(5000, 'x')},
      {{ok + "Content-Length: 0\r\n\r\n"}, EFI_SUCCESS},
      {{"", ok + "Content-Length: 1\r\n\r\nxy"}, EFI_SUCCESS, "x", 2},
      {{"", ""}, EFI_CONNECTION_FIN, "", 2},
      {{ok + "Content-Length: 9\r\n\r\nabc", ""}, EFI_CONNECTION_FIN},
      {{ok + "Content-Length: 9\r\n\r\nabc"}, EFI_TIMEOUT},
      {{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}, EFI_NOT_FOUND},
      {{ok + "Transfer-Encoding: chunked\r\n\r\n"}, EFI_UNSUPPORTED},
      {{ok + "Content-Encoding: gzip\r\nContent-Length: 1\r\n\r\nx"}, EFI_UNSUPPORTED},
      {{ok + "Content-Length: 99999999999\r\n\r\n"}, EFI_BAD_BUFFER_SIZE},
      {{Ascii(99999, 'x')}, EFI_PROTOCOL_ERROR},
  };
  EFI_HANDLE card = fake::NewHandle(EFI_TCP4_PROTOCOL::kServiceGuid, &ScriptedServer::binding);
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    ScriptedServer::segments = test.segments;
    ScriptedServer::connections = 0;
    HttpClient client({}, {});
    ASSERT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
    Buffer body;
    EXPECT_EQ(client.Get("host", "/a b\r\nInjected: 1", body), EFI_INVALID_PARAMETER);
    EXPECT_EQ(client.Get("host", "/file", body), test.status);
    EXPECT_EQ(AsAscii(body), test.body);
    EXPECT_EQ(ScriptedServer::connections, test.connections);
    EXPECT_EQ(client.Progress().received, 0u);
  }
  EXPECT_FALSE(IsInstalled(EFI_TCP4_PROTOCOL::kGuid));
  EXPECT_EQ(fake::OpenEventCount(), 0u);
}

}  // namespace
}  // namespace orvo::net
