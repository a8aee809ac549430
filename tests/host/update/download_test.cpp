// What the update server and the resolver send, sound or not.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <deque>

#include "tests/fake/firmware.h"
#include "tests/fake/tcp4.h"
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

Bytes PeerFixture(AsciiView name) { return fake::ReadHostFile("fixtures/peers/" + Ascii(name)); }

// dnsmasq's replies (make_peer_fixtures.py): an address behind a chain of two CNAMEs; one of two addresses; one of
// the 29 that fit a reply cut short (TC), whose answers are whole; nothing for a name that does not exist.
TEST(Dns, TakesAnAddressFromWhatDnsmasqAnswers) {
  constexpr uint16_t kQueryId = 0xABCD;
  const struct {
    AsciiView fixture;
    AsciiView host;
    std::optional<Ipv4Address> first;  // The last part is left open where there are several.
  } cases[] = {{"dns_cname_chain.dns", "update.orvo.example", Ipv4Address{198, 51, 100, 80}},
               {"dns_two_addresses.dns", "two.orvo.example", Ipv4Address{198, 51, 100, 0}},
               {"dns_truncated.dns", "many.orvo.example", Ipv4Address{198, 51, 100, 0}},
               {"dns_nxdomain.dns", "missing.orvo.example", std::nullopt}};
  for (const auto& [fixture, host, first] : cases) {
    SCOPED_TRACE(fixture);
    const Bytes query = BuildDnsQuery(kQueryId, host).value();
    std::optional<Ipv4Address> address = ParseDnsReply(query, PeerFixture(fixture));
    ASSERT_EQ(address.has_value(), first.has_value());
    if (!address) continue;
    if ((*first)[3] == 0) (*address)[3] = 0;
    EXPECT_EQ(address, first);
  }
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

// A file name with blanks or beyond ASCII, as a hoster's index may give it, is shown as UTF-8 says and asked for with
// its own bytes.
TEST(UpdateIndex, NamesBeyondAsciiAreShownAndAskedForAsTheyStand) {
  const struct {
    AsciiView path;
    StringView name;
    AsciiView request;
  } cases[] = {
      {"\\pub\\bios\\TOLVA 4802.zip", u"TOLVA 4802.zip", "/pub/bios/TOLVA%204802.zip"},
      {"/pub/B\xC3\xADos/n\xC3\xBA.zip", u"n\u00FA.zip", "/pub/B%C3%ADos/n%C3%BA.zip"},
      {"/pub/\xE9t\xE9.zip", u"\u00E9t\u00E9.zip", "/pub/%E9t%E9.zip"},
      {"/pub/a%20b.zip?v=2", u"a%20b.zip?v=2", "/pub/a%20b.zip?v=2"},
      {"/pub/#1<2>.zip", u"#1<2>.zip", "/pub/%231%3C2%3E.zip"},
  };
  for (const auto& [path, name, request] : cases) {
    SCOPED_TRACE(path);
    const UpdateIndex index = AnalyzeIdx("<version> 4802\r\n<release-date> 1/1/2030\r\n<path> " + Ascii(path) + "\r\n");
    EXPECT_EQ(index.newest.name, name);
    Ascii location = index.newest.location;
    std::replace(location.begin(), location.end(), '\\', '/');
    EXPECT_EQ(EncodePath(location), request);
    EXPECT_TRUE(BuildHttpGet("host", EncodePath(location)));
  }
}

// An index that keeps every release since the first, oldest first: the newest comes after the twentieth entry.
TEST(UpdateIndex, ALongHistoryStillOffersItsNewestImage) {
  Ascii text;
  for (unsigned version = 4701; version <= 4730; ++version) {
    const Ascii number = ToAscii(Format(u"%d", version));
    text += "<version> " + number + "\r\n<release-date> 1/1/2030\r\n<path> /pub/bios/" + number + ".zip\r\n";
  }
  const UpdateIndex index = AnalyzeIdx(text);
  EXPECT_EQ(index.count, 20u);
  EXPECT_EQ(index.newest.version, 4730u);
  EXPECT_EQ(index.newest.name, u"4730.zip");
}

// A page that is not an index, or entries without a file, list nothing to download; a usable older entry still counts.
TEST(UpdateIndex, OnlyEntriesThatNameAFileAreOffered) {
  const struct {
    AsciiView text;
    size_t count;
    uint64_t version;
    StringView name;
  } cases[] = {
      {"<!DOCTYPE html>\r\n<html><body><h1>Welcome to nginx!</h1></body></html>\r\n", 0, 315, u""},
      {"<version> 4802\r\n<release-date> 1/1/2030\r\n<path> nothing\r\n", 1, 315, u""},
      {"<version> 4802\r\n<release-date> 1/1/2030\r\n<path> /dir/\r\n", 1, 315, u""},
      {"<version> 4802\r\n<release-date> 1/1/2030\r\n<path> /A.zip\r\n"
       "<version> 4900\r\n<release-date> 1/1/2031\r\n<path> none\r\n",
       2, 4802, u"A.zip"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    const UpdateIndex index = AnalyzeIdx(test.text);
    EXPECT_EQ(index.count, test.count);
    EXPECT_EQ(index.newest.version, test.version);
    EXPECT_EQ(index.newest.name, test.name);
  }
}

// One stored DEFLATE block, as the only member of an archive with its central directory.
Bytes Archive(AsciiView name, const Bytes& contents) {
  const auto size = static_cast<uint16_t>(contents.size());
  const uint32_t crc = crc32(0, contents.data(), size);
  ByteWriter zip;
  zip.U32(0x04034B50).U16(20).U16(0).U16(8).Zeros(4).U32(crc).U32(size + 5).U32(size).U16(name.size()).U16(1);
  zip.Append(ElementBytes(name)).U8(0).U8(1).U16(size).U16(~size).Append(contents);
  const auto directory = static_cast<uint32_t>(zip.Size());
  zip.U32(0x02014B50).Zeros(4).U16(0).U16(8).Zeros(4).U32(crc).U32(size + 5).U32(size).U16(name.size()).Zeros(12);
  zip.U32(0).Append(ElementBytes(name));
  const auto directorySize = static_cast<uint32_t>(zip.Size() - directory);
  return zip.U32(0x06054B50).Zeros(4).U16(1).U16(1).U32(directorySize).U32(directory).U16(0).Finish();
}

TEST(Zip, RefusesWhatIsCutDamagedOrEmpty) {
  Bytes archive = Archive("TOLVA-K110M-B-ORVO-4802.CAP", {1, 2, 3});
  ZipMember member;
  ASSERT_EQ(UnpackFirstMember(archive, member), EFI_SUCCESS);
  for (size_t size = 0; size < archive.size(); ++size)
    EXPECT_EQ(UnpackFirstMember(ByteSpan(archive).first(size), member), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(UnpackFirstMember(Archive("", {1}), member), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(UnpackFirstMember(Archive("a", {}), member), EFI_VOLUME_CORRUPTED);
  const Bytes data{1, 2, 3};
  ++*(std::search(archive.begin(), archive.end(), data.begin(), data.end()) + 2);
  EXPECT_EQ(UnpackFirstMember(archive, member), EFI_CRC_ERROR);
  EXPECT_EQ(member.name, u"TOLVA-K110M-B-ORVO-4802.CAP");
  EXPECT_EQ(ToBytes(member.contents), (Bytes{1, 2, 3}));
}

// The member that make_peer_fixtures.py gives to zip.
Bytes FixtureImage() {
  ByteWriter image;
  image.Append(ElementBytes(AsciiView("_FVH")));
  for (int copy = 0; copy < 24; ++copy) image.Append(ElementBytes(AsciiView("TOLVA-K110M-B 4802 05/06/2030 ")));
  for (int copy = 0; copy < 2 * 256; ++copy) image.U8(static_cast<uint8_t>(copy));
  return image.Finish();
}

// Info-ZIP's usual forms: stored; deflated; streamed, so that sizes and CRC follow the data; forced to Zip64, whose
// central directory keeps only the size in the extra field; read from a pipe, with Zip64 sizes in the local header;
// packed hardest and fastest; with a comment behind the directory; stored and streamed; a folder packed whole, whose
// own entry comes first; a name longer than the download name used to hold, and one in UTF-8 without the flag; one
// part behind the signature of a split archive.
TEST(Zip, UnpacksWhatInfoZipWrites) {
  const struct {
    AsciiView file;
    StringView name = u"TOLVA-K110M-B-ORVO-4802.CAP";
  } archives[] = {{"stored.zip"},
                  {"deflated.zip"},
                  {"streamed.zip"},
                  {"zip64.zip"},
                  {"from_a_pipe.zip", u"-"},
                  {"best.zip"},
                  {"fastest.zip"},
                  {"commented.zip"},
                  {"stored_streamed.zip"},
                  {"folder_first.zip"},
                  {"long_name.zip", u"TOLVA-K110M-B-ORVO-4802-FULL-RELEASE.CAP"},
                  {"utf8_name.zip", u"B\u00EDos-nuevo-4802.CAP"},
                  {"one_part_split.zip"}};
  for (const auto& [file, name] : archives) {
    SCOPED_TRACE(file);
    const Bytes archive = PeerFixture(file);
    ZipMember member;
    ASSERT_EQ(UnpackFirstMember(archive, member), EFI_SUCCESS);
    EXPECT_EQ(member.name, name);
    EXPECT_EQ(ToBytes(member.contents), FixtureImage());

    for (size_t size = 0; size < archive.size(); ++size)
      EXPECT_NE(UnpackFirstMember(ByteSpan(archive).first(size), member), EFI_SUCCESS) << size;
    // Whatever a damaged byte changes, the image that comes out is never a wrong one.
    for (size_t offset = 0; offset < archive.size(); ++offset) {
      Bytes damaged = archive;
      damaged[offset] ^= 0x41;
      ZipMember unpacked;
      if (UnpackFirstMember(damaged, unpacked) == EFI_SUCCESS)
        EXPECT_EQ(ToBytes(unpacked.contents), FixtureImage()) << offset;
    }
  }
}

// The last part of a split archive, as a server would offer it alone, cannot be unpacked on its own.
TEST(Zip, RefusesMethodsEncryptionAndPartsItCannotUndo) {
  ZipMember member;
  EXPECT_EQ(UnpackFirstMember(PeerFixture("bzip2.zip"), member), EFI_UNSUPPORTED);
  EXPECT_EQ(UnpackFirstMember(PeerFixture("encrypted.zip"), member), EFI_UNSUPPORTED);
  EXPECT_EQ(UnpackFirstMember(PeerFixture("split.zip"), member), EFI_UNSUPPORTED);
  EXPECT_NE(fake::Platform().debugLog.find("Zip compression method 12 is not supported"), Ascii::npos);
  EXPECT_NE(fake::Platform().debugLog.find("Zip member is encrypted"), Ascii::npos);
  EXPECT_NE(fake::Platform().debugLog.find("Zip archive is split"), Ascii::npos);
}

// The archive's first file is what it offers, whatever it is; the flash tool's checks judge it afterwards.
TEST(Zip, TakesTheFirstFileOfSeveral) {
  ZipMember member;
  ASSERT_EQ(UnpackFirstMember(PeerFixture("readme_first.zip"), member), EFI_SUCCESS);
  EXPECT_EQ(member.name, u"README.TXT");
  EXPECT_EQ(AsAscii(member.contents), "Read me\n");
}

TEST(Zip, NamesInUtf8BecomeUtf16AndOthersKeepTheirBytes) {
  const std::pair<Ascii, String> cases[] = {
      {"caf\xC3\xA9", u"caf\u00E9"},           {"\xF0\x9F\x98\x80.CAP", u"\U0001F600.CAP"},
      {"\xE9t\xE9", u"\u00E9t\u00E9"},          // Latin-1, not UTF-8.
      {"\xC0\xAF", u"\u00C0\u00AF"},            // An overlong '/'.
      {"\xED\xA0\x80", u"\u00ED\u00A0\u0080"},  // A surrogate.
      {"a\xE2\x82", u"a\u00E2\u0082"},          // Cut short.
  };
  for (const auto& [name, expected] : cases) {
    ZipMember member;
    ASSERT_EQ(UnpackFirstMember(Archive(name, {1}), member), EFI_SUCCESS);
    EXPECT_EQ(member.name, expected);
  }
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

// The card's peer sends these segments, over as many connections as the client makes.
void Script(std::deque<Ascii> segments) { fake::Tcp4() = {.segments = std::move(segments)}; }

// A coded body would be refused, so none may be invited.
TEST(Http, AsksForBodiesAsTheyAreStored) {
  const Ascii request = BuildHttpGet("host", "/dir/file.zip").value();
  EXPECT_TRUE(request.starts_with("GET /dir/file.zip HTTP/1.1\r\n"));
  EXPECT_NE(request.find("\r\nHost: host\r\n"), Ascii::npos);
  EXPECT_NE(request.find("\r\nAccept-Encoding: identity\r\n"), Ascii::npos);
  EXPECT_EQ(request.find("gzip"), Ascii::npos);
}

std::deque<Ascii> Redirections(size_t count, Ascii last) {
  std::deque<Ascii> replies(count, "HTTP/1.1 302 Found\r\nLocation: /file\r\nContent-Length: 0\r\n\r\n");
  if (!last.empty()) replies.push_back(std::move(last));
  return replies;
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
      // A connection that ends or stalls early is made again, three more times when none brings a new byte.
      {{"", ""}, EFI_TIMEOUT, "", 4},
      {{ok + "Content-Length: 9\r\n\r\nabc", ""}, EFI_TIMEOUT, "", 4},
      {{ok + "Content-Length: 9\r\n\r\nabc"}, EFI_TIMEOUT, "", 4},
      {{ok + "Content-Length: 3\r\n\r\na", "", ok + "Content-Length: 3\r\n\r\nabc"}, EFI_SUCCESS, "abc", 2},
      {{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}, EFI_NOT_FOUND},
      {{ok + "Transfer-Encoding: gzip, chunked\r\n\r\n"}, EFI_UNSUPPORTED},
      {{ok + "Content-Encoding: gzip\r\nContent-Length: 1\r\n\r\nx"}, EFI_UNSUPPORTED},
      {{ok + "Content-Length: 99999999999\r\n\r\n"}, EFI_BAD_BUFFER_SIZE},
      {{Ascii(99999, 'x')}, EFI_PROTOCOL_ERROR},
      // Without a length the body runs to the server's close (RFC 9112 section 6.3).
      {{"HTTP/1.0 200 OK\r\n\r\nab", "cd", ""}, EFI_SUCCESS, "abcd"},
      {{ok + "Connection: close\r\n\r\n" + Ascii(70'000, 'y'), Ascii(70'000, 'z'), ""},
       EFI_SUCCESS,
       Ascii(70'000, 'y') + Ascii(70'000, 'z')},
      {{ok + "\r\n", ""}, EFI_SUCCESS},
      {{ok + "\r\nabc"}, EFI_TIMEOUT, "", 4},
      {{ok + "Content-Length: 2\r\ncontent-length: 2\r\n\r\nab"}, EFI_SUCCESS, "ab"},
      {{ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc"}, EFI_PROTOCOL_ERROR},
      {{ok + "Content-Length: 2, 2\r\n\r\nab"}, EFI_PROTOCOL_ERROR},
      {{ok + "Content-Length: -1\r\n\r\nab", ""}, EFI_PROTOCOL_ERROR},
      // Chunks (RFC 9112 section 7.1), cut anywhere; a body cut short, with no validator to resume it, starts over.
      {{ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n"}, EFI_SUCCESS, "ab"},
      {{ok + "Transfer-Encoding: chunked\r\n\r", "\n2;x=\"y\"\r", "\nab\r\n1", "\r\nc\r\n0\r\nT: 1\r\n\r", "\n"},
       EFI_SUCCESS,
       "abc"},
      {{ok + "Transfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\n2\r\nab\r\n0\r\n\r\n", ""}, EFI_SUCCESS, "ab"},
      {{ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", "", ok + "Content-Length: 2\r\n\r\nab"},
       EFI_SUCCESS,
       "ab",
       2},
      {{ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n"}, EFI_PROTOCOL_ERROR},
      {{ok + "Transfer-Encoding: chunked\r\n\r\n5000000\r\n"}, EFI_BAD_BUFFER_SIZE},
      {{"HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\n\r\nx", ""}, EFI_UNSUPPORTED},
      // Interim responses (RFC 9110 section 15.2) come before the final one, in its segment or one of their own.
      {{"HTTP/1.1 100 Continue\r\n\r\n", ok + "Content-Length: 2\r\n\r\nab"}, EFI_SUCCESS, "ab"},
      {{"HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\nHTTP/1.1 102 Processing\r\n\r",
        "\n" + ok + "Content-Length: 1\r\n\r\nx"},
       EFI_SUCCESS,
       "x"},
      {{"HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\n\r\n"}, EFI_UNSUPPORTED},
      {{"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n"}, EFI_NOT_READY},
      {{"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"}, EFI_NOT_FOUND},
      {{"HTTP/1.1 302 Found\r\nLocation: https://host/b\r\nContent-Length: 0\r\n\r\n"}, EFI_SECURITY_VIOLATION},
      {{"HTTP/1.1 302 Found\r\nLocation: ftp://host/b\r\nContent-Length: 0\r\n\r\n"}, EFI_NOT_FOUND},
      {{"HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n"}, EFI_UNSUPPORTED},
      {{"HTTP/1.1 301 Moved\r\nLocation: b\r\nContent-Length: 2\r\n\r\nxx",
        "HTTP/1.1 307 Again\r\nLocation: //host:80/c\r\n\r\n", "", ok + "Content-Length: 1\r\n\r\nc"},
       EFI_SUCCESS,
       "c",
       2},
      // Five steps are followed, and no more.
      {Redirections(5, ok + "Content-Length: 1\r\n\r\nf"), EFI_SUCCESS, "f"},
      {Redirections(6, ""), EFI_NOT_READY},
      // A signed link is as long as the request buffer allows.
      {{"HTTP/1.1 302 Found\r\nLocation: /s?" + Ascii(900, 'x') + "\r\nContent-Length: 0\r\n\r\n",
        ok + "Content-Length: 1\r\n\r\ns"},
       EFI_SUCCESS,
       "s"},
      {{"HTTP/1.1 302 Found\r\nLocation: /s?" + Ascii(1000, 'x') + "\r\nContent-Length: 0\r\n\r\n"}, EFI_NOT_FOUND},
  };
  EFI_HANDLE card = fake::NewTcp4Card();
  for (const auto& test : cases) {
    SCOPED_TRACE(&test - cases);
    Script(test.segments);
    HttpClient client({}, {});
    ASSERT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
    Buffer body;
    EXPECT_EQ(client.Get("host", "/a b\r\nInjected: 1", body), EFI_INVALID_PARAMETER);
    EXPECT_EQ(client.Get("host", "/file", body), test.status);
    EXPECT_EQ(AsAscii(body), test.body);
    EXPECT_EQ(fake::Tcp4().connections, test.connections);
    EXPECT_EQ(client.Progress().received, 0u);
  }
  EXPECT_FALSE(IsInstalled(EFI_TCP4_PROTOCOL::kGuid));
  EXPECT_EQ(fake::OpenEventCount(), 0u);
}

// Two requests on one client: a server that closes after a reply is asked the next question on a new connection.
struct TwoRequests {
  Ascii first;
  Ascii second;
  int connections;
};

// The whole reply in segments of TCP's usual size, or of another, then the close.
std::deque<Ascii> Segments(AsciiView reply, size_t size = 1460) {
  std::deque<Ascii> segments;
  for (size_t offset = 0; offset < reply.size(); offset += size) segments.emplace_back(reply.substr(offset, size));
  segments.emplace_back();
  return segments;
}

// nginx passing on a back end that gives no length (BusyBox's httpd running an interpreter that writes 400 bytes at a
// time), and Python's http.server with a handler that writes chunks of its own, with sizes in both cases, leading
// zeros, an extension and a trailer field (make_peer_fixtures.py): cut into segments of any size, the chunks give the
// archive. nginx closes after the reply; Python's server is asked the next question on the same connection.
TEST(Http, TakesTheChunksOfNginxAndPythonsHttpServer) {
  EFI_HANDLE card = fake::NewTcp4Card();
  const Ascii again = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nnext";
  for (const auto& [server, connections] : {std::pair("nginx_chunked.http", 2), std::pair("python_chunked.http", 1)}) {
    for (const size_t size : {size_t{1}, size_t{5}, size_t{399}, size_t{1460}}) {
      SCOPED_TRACE(testing::Message() << server << " in segments of " << size);
      std::deque<Ascii> segments = Segments(AsAscii(PeerFixture(server)), size);
      segments.pop_back();
      segments.push_back(again);
      Script(std::move(segments));
      HttpClient client({}, {});
      ASSERT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
      Buffer body;
      ASSERT_EQ(client.Get("update.orvo.example", "/new.zip", body), EFI_SUCCESS);
      EXPECT_EQ(ToBytes(body), PeerFixture("stored.zip"));
      EXPECT_EQ(client.Get("update.orvo.example", "/next", body), EFI_SUCCESS);
      EXPECT_EQ(AsAscii(body), "next");
      EXPECT_EQ(fake::Tcp4().connections, connections);
    }
  }
}

// nginx when it is busy, and when it has moved a file to its download host on another port.
TEST(Http, ABusyNginxAndItsDownloadHost) {
  EFI_HANDLE card = fake::NewTcp4Card();
  Script(Segments(AsAscii(PeerFixture("nginx_busy.http"))));
  HttpClient busy({}, {});
  ASSERT_EQ(busy.Connect(card, {}, {}), EFI_SUCCESS);
  Buffer body;
  EXPECT_EQ(busy.Get("update.orvo.example", "/busy.zip", body), EFI_NOT_READY);

  std::deque<Ascii> segments = Segments(AsAscii(PeerFixture("nginx_download_host.http")));
  segments.back() = AsAscii(PeerFixture("python_chunked.http"));
  Script(std::move(segments));
  HttpClient moved({}, {});
  moved.SetHostResolver([](AsciiView host, Ipv4Address& address) {
    address = {198, 51, 100, 81};
    return host == "download.orvo.example" ? EFI_SUCCESS : EFI_NOT_FOUND;
  });
  ASSERT_EQ(moved.Connect(card, {}, {198, 51, 100, 80}), EFI_SUCCESS);
  ASSERT_EQ(moved.Get("update.orvo.example", "/moved.zip", body), EFI_SUCCESS);
  EXPECT_EQ(ToBytes(body), PeerFixture("stored.zip"));
  ASSERT_EQ(fake::Tcp4().peers.size(), 2u);
  EXPECT_EQ(fake::Tcp4().peers[1], std::pair(Ipv4Address{198, 51, 100, 81}, uint16_t{8080}));
  EXPECT_NE(fake::Tcp4().requests[1].find("GET /releases/new.zip HTTP/1.1\r\n"), Ascii::npos);
}

// Replies of BusyBox's httpd to a file that an interpreter sends, of Python's http.server to a CGI script (HTTP/1.0),
// and of nginx to a file through its SSI filter without chunks (HTTP/1.1 with Connection: close): none gives a length.
TEST(Http, TakesBodiesThatRealServersEndByClosing) {
  EFI_HANDLE card = fake::NewTcp4Card();
  const Bytes archive = PeerFixture("deflated.zip");
  const Ascii again = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nnext";
  for (const AsciiView server : {"busybox_httpd.http", "python_cgi.http", "nginx_close.http"}) {
    SCOPED_TRACE(server);
    const Bytes reply = PeerFixture(server);
    std::deque<Ascii> segments = Segments(AsAscii(reply));
    segments.push_back(again);
    Script(std::move(segments));
    HttpClient client({}, {});
    ASSERT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
    Buffer body;
    ASSERT_EQ(client.Get("host", "/new.zip", body), EFI_SUCCESS);
    EXPECT_EQ(ToBytes(body), archive);
    ZipMember member;
    EXPECT_EQ(UnpackFirstMember(body, member), EFI_SUCCESS);
    EXPECT_EQ(client.Get("host", "/next", body), EFI_SUCCESS);
    EXPECT_EQ(AsAscii(body), "next");
    EXPECT_EQ(fake::Tcp4().connections, 2);
  }
}

// nginx answers for a file that the hoster has moved with a 302 to the same host, and closes; the file comes on a new
// connection.
TEST(Http, FollowsARedirectionOnTheSameHost) {
  EFI_HANDLE card = fake::NewTcp4Card();
  std::deque<Ascii> segments = Segments(AsAscii(PeerFixture("nginx_redirect.http")));
  std::deque<Ascii> moved = Segments(AsAscii(PeerFixture("nginx_moved.http")));
  segments.pop_back();  // The client closes first: it has read the whole reply that said it would close.
  segments.insert(segments.end(), moved.begin(), moved.end());
  Script(std::move(segments));
  HttpClient client({}, {});
  ASSERT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
  Buffer body;
  ASSERT_EQ(client.Get("update.orvo.example", "/new.zip", body), EFI_SUCCESS);
  EXPECT_EQ(ToBytes(body), PeerFixture("deflated.zip"));
  EXPECT_EQ(fake::Tcp4().connections, 2);
}

// A release hoster sends the client to its download host, on a port of its own, whose name is looked up then; the
// next request goes to the update server again. An https link and a name that is not found end the download.
TEST(Http, FollowsARedirectionToAnotherHost) {
  constexpr Ipv4Address kHome{198, 51, 100, 80}, kDownloads{198, 51, 100, 81}, kLiteral{192, 0, 2, 7};
  const Ascii moved =
      "HTTP/1.1 302 Found\r\nLocation: http://downloads.example:8080/r/new.zip\r\nContent-Length: 0\r\n\r\n";
  const Ascii ok = "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n";
  EFI_HANDLE card = fake::NewTcp4Card();
  std::vector<Ascii> lookedUp;
  const auto resolve = [&](AsciiView host, Ipv4Address& address) {
    lookedUp.emplace_back(host);
    address = kDownloads;
    return host == "downloads.example" ? EFI_SUCCESS : EFI_NOT_FOUND;
  };
  Script({moved, ok + "d", ok + "i", "HTTP/1.1 301 Moved\r\nLocation: http://192.0.2.7/x\r\nContent-Length: 0\r\n\r\n",
          ok + "x"});
  HttpClient client({}, {});
  client.SetHostResolver(resolve);
  ASSERT_EQ(client.Connect(card, {}, kHome), EFI_SUCCESS);
  Buffer body;
  ASSERT_EQ(client.Get("update.orvo.example", "/new.zip", body), EFI_SUCCESS);
  EXPECT_EQ(AsAscii(body), "d");
  ASSERT_EQ(client.Get("update.orvo.example", "/index", body), EFI_SUCCESS);
  EXPECT_EQ(AsAscii(body), "i");
  ASSERT_EQ(client.Get("update.orvo.example", "/other", body), EFI_SUCCESS);
  EXPECT_EQ(AsAscii(body), "x");
  const std::vector<std::pair<Ipv4Address, uint16_t>> peers{
      {kHome, 80}, {kDownloads, 8080}, {kHome, 80}, {kLiteral, 80}};
  EXPECT_EQ(fake::Tcp4().peers, peers);
  EXPECT_EQ(lookedUp, std::vector<Ascii>{"downloads.example"});
  ASSERT_EQ(fake::Tcp4().requests.size(), 5u);
  EXPECT_TRUE(fake::Tcp4().requests[1].starts_with("GET /r/new.zip HTTP/1.1\r\n"));
  EXPECT_NE(fake::Tcp4().requests[1].find("\r\nHost: downloads.example:8080\r\n"), Ascii::npos);
  EXPECT_NE(fake::Tcp4().requests[4].find("\r\nHost: 192.0.2.7\r\n"), Ascii::npos);
  const Ascii& log = fake::Platform().debugLog;
  EXPECT_NE(log.find("HTTP redirection 1: GET /r/new.zip from downloads.example:8080\n"), Ascii::npos);

  const struct {
    Ascii location;
    EFI_STATUS status;
  } failures[] = {{"https://downloads.example/r/new.zip", EFI_SECURITY_VIOLATION},
                  {"http://missing.example/r/new.zip", EFI_NOT_FOUND}};
  for (const auto& [location, status] : failures) {
    SCOPED_TRACE(location);
    Script({"HTTP/1.1 307 Again\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n"});
    HttpClient refused({}, {});
    refused.SetHostResolver(resolve);
    ASSERT_EQ(refused.Connect(card, {}, kHome), EFI_SUCCESS);
    EXPECT_EQ(refused.Get("update.orvo.example", "/new.zip", body), status);
    EXPECT_EQ(fake::Tcp4().connections, 1);
  }
}

// Python's http.server with files: in HTTP/1.0 the next request needs a new connection, in HTTP/1.1 it does not.
TEST(Http, AsksPythonsServerAgainOnTheConnectionItKeeps) {
  EFI_HANDLE card = fake::NewTcp4Card();
  for (const auto& [fixture, connections] : {std::pair("python_http10.http", 2), std::pair("python_http11.http", 1)}) {
    SCOPED_TRACE(fixture);
    const Ascii reply(AsAscii(PeerFixture(fixture)));
    Script({reply, reply});
    HttpClient client({}, {});
    ASSERT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
    for (const AsciiView path : {"/index", "/new.zip"}) {
      Buffer body;
      ASSERT_EQ(client.Get("update.orvo.example", path, body), EFI_SUCCESS);
      EXPECT_EQ(ToBytes(body), PeerFixture("deflated.zip"));
    }
    EXPECT_EQ(fake::Tcp4().connections, connections);
  }
}

TEST(Http, KeepsOrDropsTheConnectionAsTheServerSays) {
  const Ascii length = "Content-Length: 1\r\n";
  const TwoRequests cases[] = {
      {"HTTP/1.1 200 OK\r\n" + length + "\r\na", "HTTP/1.1 200 OK\r\n" + length + "\r\nb", 1},
      {"HTTP/1.1 200 OK\r\nConnection: close\r\n" + length + "\r\na", "HTTP/1.1 200 OK\r\n" + length + "\r\nb", 2},
      {"HTTP/1.0 200 OK\r\n" + length + "\r\na", "HTTP/1.0 200 OK\r\n" + length + "\r\nb", 2},
      {"HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\n" + length + "\r\na", "HTTP/1.0 200 OK\r\n" + length + "\r\nb", 1},
  };
  EFI_HANDLE card = fake::NewTcp4Card();
  for (const TwoRequests& test : cases) {
    SCOPED_TRACE(test.first);
    Script({test.first, test.second});
    HttpClient client({}, {});
    ASSERT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
    Buffer body;
    EXPECT_EQ(client.Get("host", "/a", body), EFI_SUCCESS);
    EXPECT_EQ(client.Get("host", "/b", body), EFI_SUCCESS);
    EXPECT_EQ(AsAscii(body), "b");
    EXPECT_EQ(fake::Tcp4().connections, test.connections);
  }
}

// A body without a length is held to the same bound as one that states it.
TEST(Http, ABodyThatRunsToTheCloseIsBounded) {
  EFI_HANDLE card = fake::NewTcp4Card();
  constexpr size_t kLargest = 64 * kMiB;
  for (const auto& [size, status] : {std::pair(kLargest, EFI_SUCCESS), std::pair(kLargest + 1, EFI_BAD_BUFFER_SIZE)}) {
    Script({"HTTP/1.0 200 OK\r\n\r\n", Ascii(size, 'x'), ""});
    HttpClient client({}, {});
    ASSERT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
    Buffer body;
    EXPECT_EQ(client.Get("host", "/big", body), status);
    EXPECT_EQ(body.size(), status == EFI_SUCCESS ? size : 0);
  }
}

}  // namespace
}  // namespace orvo::net
