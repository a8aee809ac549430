// How a response frames its body and where a redirection leads: the tables of RFC 9112 and RFC 3986, row by row.
#include <gtest/gtest.h>

#include "tests/fake/firmware.h"
#include "update/net/http/chunked_body.h"
#include "update/net/http/http_message.h"

namespace orvo::net {
namespace {

using Result = ChunkedDecoder::Result;

struct Decoded {
  Result result = Result::NeedMore;
  Ascii data;
  size_t leftOver = 0;
};

// Feeds the coded body in pieces of `piece` bytes, as TCP segments may cut it anywhere.
Decoded Decode(AsciiView coded, size_t piece, uint64_t limit) {
  ChunkedDecoder decoder(limit);
  Decoded decoded;
  const auto take = [&](ByteSpan data) {
    decoded.data += AsAscii(data);
    return true;
  };
  for (size_t at = 0; at < coded.size() && decoded.result == Result::NeedMore; at += piece) {
    const ByteSpan part = ElementBytes(coded.substr(at, piece));
    size_t used = 0;
    decoded.result = decoder.Decode(part, used, take);
    if (decoded.result == Result::Done) decoded.leftOver = coded.size() - at - used;
  }
  EXPECT_EQ(decoder.DecodedSize(), decoded.data.size());
  return decoded;
}

// RFC 9112 section 7.1: sizes in hex of either case with leading zeros, extensions with token and quoted values, the
// last chunk with extensions, trailer fields, bare LF line ends (section 2.2), and what is none of these.
TEST(ChunkedBody, DecodesEveryFormThatRfc9112Allows) {
  constexpr uint64_t kRoomy = 1 << 20;
  const struct {
    AsciiView coded;
    Result result;
    AsciiView data = "";
    size_t leftOver = 0;
  } cases[] = {
      {"5\r\nhello\r\n0\r\n\r\n", Result::Done, "hello"},
      {"1\r\na\r\n2\r\nbc\r\n3\r\ndef\r\n0\r\n\r\n", Result::Done, "abcdef"},
      {"A\r\n0123456789\r\na\r\nabcdefghij\r\n0\r\n\r\n", Result::Done, "0123456789abcdefghij"},
      {"0000000000000000000000005\r\nhello\r\n000\r\n\r\n", Result::Done, "hello"},
      {"5;name=value\r\nhello\r\n0;last\r\n\r\n", Result::Done, "hello"},
      {"5 ; a = b ;c\t;d=\"\"\r\nhello\r\n0\r\n\r\n", Result::Done, "hello"},
      {"5;sig=\"a;b\\\"c\\\\ d\"\r\nhello\r\n0\r\n\r\n", Result::Done, "hello"},
      {"5;q=\"\xC3\xA9\"\r\nhello\r\n0\r\n\r\n", Result::Done, "hello"},
      {"5  \r\nhello\r\n0\r\n\r\n", Result::Done, "hello"},
      {"0\r\nExpires: never\r\nX-Checksum:abc\r\n  folded on\r\n\r\n", Result::Done},
      {"5\nhello\n0\n\n", Result::Done, "hello"},
      {"5\r\nhello\n0\r\nA: b\n\r\n", Result::Done, "hello"},
      {"3\r\n\r\n\n\r\n0\r\n\r\n", Result::Done, "\r\n\n"},
      {"0\r\n\r\n", Result::Done},
      {"2\r\nab\r\n0\r\n\r\nHTTP/1.1 200 OK\r\n", Result::Done, "ab", 17},
      // Cut short: more is awaited.
      {"", Result::NeedMore},
      {"5\r\nhel", Result::NeedMore, "hel"},
      {"5\r\nhello\r\n0\r\n", Result::NeedMore, "hello"},
      {"5\r\nhello\r\n0\r\nA: b\r\n", Result::NeedMore, "hello"},
      // Not chunks.
      {"x\r\n", Result::Damaged},
      {"\r\n", Result::Damaged},
      {" 5\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"+5\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"0x5\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"5\r\nhelloX\r\n0\r\n\r\n", Result::Damaged, "hello"},
      {"5\r\nhello0\r\n\r\n", Result::Damaged, "hello"},
      {"5\r\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"5\rx\nhello\r\n", Result::Damaged},
      {"5;\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"5;a=\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"5;a=\"open\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"5;a=b c\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"5;a\x01\r\nhello\r\n0\r\n\r\n", Result::Damaged},
      {"0\r\nnot a field\r\n\r\n", Result::Damaged},
      {"0\r\n: no name\r\n\r\n", Result::Damaged},
      // Larger than any body may be.
      {"FFFFFFFFFFFFFFFFFFFFFFFF\r\n", Result::TooLarge},
      {"100001\r\n", Result::TooLarge},
  };
  for (const auto& test : cases) {
    for (const size_t piece : {test.coded.size() + 1, size_t{1}, size_t{2}, size_t{3}, size_t{7}}) {
      SCOPED_TRACE(testing::Message() << '"' << test.coded << "\" in pieces of " << piece);
      const Decoded decoded = Decode(test.coded, piece, kRoomy);
      EXPECT_EQ(decoded.result, test.result);
      EXPECT_EQ(decoded.data, test.data);
      EXPECT_EQ(decoded.leftOver, test.leftOver);
    }
  }
}

// The bound holds for the data and for the body as it is coded, so that endless framing is no way around it.
TEST(ChunkedBody, TheBoundHoldsForTheDataAndTheCoding) {
  const struct {
    AsciiView coded;
    uint64_t limit;
    Result result;
  } cases[] = {
      {"5\r\nhello\r\n0\r\n\r\n", 15, Result::Done},
      {"5\r\nhello\r\n0\r\n\r\n", 14, Result::TooLarge},
      {"6\r\nhello!\r\n", 5, Result::TooLarge},
      {"0;padding=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n", 20, Result::TooLarge},
      {"0\r\nA: bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\r\n\r\n", 20, Result::TooLarge},
  };
  for (const auto& [coded, limit, result] : cases) {
    SCOPED_TRACE(coded);
    EXPECT_EQ(Decode(coded, coded.size(), limit).result, result);
    EXPECT_EQ(Decode(coded, 1, limit).result, result);
  }
  ChunkedDecoder decoder(1 << 20);
  size_t used = 0;
  EXPECT_EQ(decoder.Decode(ElementBytes(AsciiView("5\r\nhello")), used, [](ByteSpan) { return false; }),
            Result::TooLarge);
}

// RFC 9112 sections 6.1 and 6.3: chunked, applied last and once, frames the body and overrides a Content-Length; a
// message framed both ways, or chunked by an HTTP/1.0 server, leaves the connection unfit to use again; any other
// transfer coding is compression that we do not undo. "identity" is an old name for no coding.
TEST(HttpHead, TransferCodingsFrameTheBodyAsRfc9112Says) {
  const struct {
    AsciiView fields;
    bool chunked;
    bool encoded;
    std::optional<uint64_t> length;
    bool closes;
    AsciiView version = "HTTP/1.1";
  } cases[] = {
      {"Transfer-Encoding: chunked\r\n", true, false, std::nullopt, false},
      {"transfer-encoding:   Chunked  \r\n", true, false, std::nullopt, false},
      {"Transfer-Encoding: identity, chunked\r\n", true, false, std::nullopt, false},
      {"Transfer-Encoding: chunked\r\nContent-Length: 10\r\n", true, false, std::nullopt, true},
      {"Content-Length: 10\r\nTransfer-Encoding: chunked\r\n", true, false, std::nullopt, true},
      {"Transfer-Encoding: chunked\r\n", true, false, std::nullopt, true, "HTTP/1.0"},
      {"Transfer-Encoding: chunked\r\nConnection: close\r\n", true, false, std::nullopt, true},
      {"Transfer-Encoding: gzip, chunked\r\n", false, true, std::nullopt, true},
      {"Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", false, true, std::nullopt, true},
      {"Transfer-Encoding: chunked, gzip\r\n", false, true, std::nullopt, true},
      {"Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", false, true, std::nullopt, true},
      {"Transfer-Encoding: x-private\r\nContent-Length: 3\r\n", false, true, 3, false},
      {"Transfer-Encoding: identity\r\nContent-Length: 3\r\n", false, false, 3, false},
      {"Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n", true, true, std::nullopt, false},
      {"Content-Length: 3\r\n", false, false, 3, false},
      {"", false, false, std::nullopt, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.fields);
    const Ascii head = Ascii(test.version) + " 200 OK\r\n" + Ascii(test.fields) + "\r\n";
    const std::optional<HttpResponseHead> parsed = ParseHttpResponseHead(head);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->isChunked, test.chunked);
    EXPECT_EQ(parsed->isEncoded, test.encoded);
    if (!test.encoded) EXPECT_EQ(parsed->contentLength, test.length);
    if (!test.encoded) EXPECT_EQ(parsed->closes, test.closes);
  }
}

// RFC 9110 section 15.4: these five send the client on with the same GET; 300 leaves the choice to a user, 304 answers
// a condition that we never send, 305 and 306 are no longer used.
TEST(HttpLocation, FiveCodesRedirect) {
  std::vector<unsigned> redirecting;
  for (unsigned code = 300; code < 310; ++code)
    if (IsRedirection(code)) redirecting.push_back(code);
  EXPECT_EQ(redirecting, (std::vector<unsigned>{301, 302, 303, 307, 308}));
}

// RFC 3986 section 5.4: every example of reference resolution, normal and abnormal, against its base
// http://a/b/c/d;p?q, with the strict reading of "http:g"; then what a plain HTTP client cannot follow.
TEST(HttpLocation, ResolvesReferencesAsRfc3986Section5Does) {
  const HttpUrl base{.host = "a", .target = "/b/c/d;p?q"};
  const struct {
    AsciiView reference;
    AsciiView host;
    AsciiView target;
  } cases[] = {
      {"g", "a", "/b/c/g"},
      {"./g", "a", "/b/c/g"},
      {"g/", "a", "/b/c/g/"},
      {"/g", "a", "/g"},
      {"//g", "g", "/"},
      {"?y", "a", "/b/c/d;p?y"},
      {"g?y", "a", "/b/c/g?y"},
      {"#s", "a", "/b/c/d;p?q"},
      {"g#s", "a", "/b/c/g"},
      {"g?y#s", "a", "/b/c/g?y"},
      {";x", "a", "/b/c/;x"},
      {"g;x", "a", "/b/c/g;x"},
      {"g;x?y#s", "a", "/b/c/g;x?y"},
      {"", "a", "/b/c/d;p?q"},
      {".", "a", "/b/c/"},
      {"./", "a", "/b/c/"},
      {"..", "a", "/b/"},
      {"../", "a", "/b/"},
      {"../g", "a", "/b/g"},
      {"../..", "a", "/"},
      {"../../", "a", "/"},
      {"../../g", "a", "/g"},
      {"../../../g", "a", "/g"},
      {"../../../../g", "a", "/g"},
      {"/./g", "a", "/g"},
      {"/../g", "a", "/g"},
      {"g.", "a", "/b/c/g."},
      {".g", "a", "/b/c/.g"},
      {"g..", "a", "/b/c/g.."},
      {"..g", "a", "/b/c/..g"},
      {"./../g", "a", "/b/g"},
      {"./g/.", "a", "/b/c/g/"},
      {"g/./h", "a", "/b/c/g/h"},
      {"g/../h", "a", "/b/c/h"},
      {"g;x=1/./y", "a", "/b/c/g;x=1/y"},
      {"g;x=1/../y", "a", "/b/c/y"},
      {"g?y/./x", "a", "/b/c/g?y/./x"},
      {"g?y/../x", "a", "/b/c/g?y/../x"},
      {"g#s/./x", "a", "/b/c/g"},
      {"g#s/../x", "a", "/b/c/g"},
  };
  for (const auto& [reference, host, target] : cases) {
    SCOPED_TRACE(reference);
    HttpUrl resolved;
    ASSERT_EQ(ResolveLocation(reference, base, resolved), LocationKind::Plain);
    EXPECT_EQ(resolved.host, host);
    EXPECT_EQ(resolved.port, HttpUrl::kDefaultPort);
    EXPECT_EQ(resolved.target, target);
  }
  HttpUrl resolved;
  EXPECT_EQ(ResolveLocation("http:g", base, resolved), LocationKind::Unusable);
}

// What release hosters send: the download host with its port, a numeric address, the same host in capitals.
TEST(HttpLocation, GoesToAnyServerOfPlainHttpAndRefusesTheRest) {
  const HttpUrl base{.host = "update.orvo.example", .target = "/pub/bios/new.zip?v=1"};
  const struct {
    AsciiView location;
    LocationKind kind;
    AsciiView authority = "";
    AsciiView target = "";
  } cases[] = {
      {"/moved/new.zip", LocationKind::Plain, "update.orvo.example", "/moved/new.zip"},
      {"  /moved/new.zip ", LocationKind::Plain, "update.orvo.example", "/moved/new.zip"},
      {"http://update.orvo.example", LocationKind::Plain, "update.orvo.example", "/"},
      {"http://update.orvo.example:/x", LocationKind::Plain, "update.orvo.example", "/x"},
      {"HTTP://Update.Orvo.Example:80/x?y=1", LocationKind::Plain, "Update.Orvo.Example", "/x?y=1"},
      {"http://download.orvo.example:8080/r/new.zip", LocationKind::Plain, "download.orvo.example:8080", "/r/new.zip"},
      {"//cdn.example/x?Signature=a%2Fb&Expires=1", LocationKind::Plain, "cdn.example", "/x?Signature=a%2Fb&Expires=1"},
      {"http://198.51.100.81/x", LocationKind::Plain, "198.51.100.81", "/x"},
      {"https://update.orvo.example/x", LocationKind::Secure},
      {"HTTPS://cdn.example:443/x", LocationKind::Secure},
      {"ftp://cdn.example/x", LocationKind::Unusable},
      {"mailto:someone@example", LocationKind::Unusable},
      {"http:/x", LocationKind::Unusable},
      {"http://", LocationKind::Unusable},
      {"http://user:secret@cdn.example/x", LocationKind::Unusable},
      {"http://[2001:db8::1]/x", LocationKind::Unusable},
      {"http://cdn.example:0/x", LocationKind::Unusable},
      {"http://cdn.example:65536/x", LocationKind::Unusable},
      {"http://cdn.example:8a/x", LocationKind::Unusable},
      {"http://cdn%2Eexample/x", LocationKind::Unusable},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.location);
    HttpUrl resolved;
    EXPECT_EQ(ResolveLocation(test.location, base, resolved), test.kind);
    if (test.kind != LocationKind::Plain) continue;
    EXPECT_EQ(resolved.Authority(), test.authority);
    EXPECT_EQ(resolved.target, test.target);
  }
}

// Any target that fits the request buffer with the rest of the request, and not a byte more.
TEST(HttpRequest, TakesAnyTargetThatFitsTheBuffer) {
  constexpr size_t kBuffer = 1024;
  const size_t fixed = BuildHttpGet("host", "/").value().size() - 1;
  const Ascii longest = "/" + Ascii(kBuffer - 1 - fixed - 1, 's');
  EXPECT_EQ(BuildHttpGet("host", longest).value().size(), kBuffer - 1);
  EXPECT_FALSE(BuildHttpGet("host", longest + "s"));
}

}  // namespace
}  // namespace orvo::net
