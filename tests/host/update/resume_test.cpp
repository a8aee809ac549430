// A download whose connection stalls or ends early is taken up again on a new one, from where it stopped.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/fake/firmware.h"
#include "tests/fake/tcp4.h"
#include "update/net/http/http_client.h"
#include "update/net/http/http_message.h"

namespace orvo::net {
namespace {

constexpr size_t kUnlimited = SIZE_MAX;

// One connection of the server: how many body bytes it sends before it stalls or closes, and how it answers a range.
struct Connection {
  size_t bodyBytes = kUnlimited;
  bool closes = false;  // At the end of those bytes, rather than stall.
  enum Answer { Ranges, IgnoresRanges, WrongRange } answer = Ranges;
  Ascii reply = "";      // What a real server answered, in place of the server's own.
  bool chunked = false;  // The body in chunks of 1,000 bytes (RFC 9112 section 7.1); `bodyBytes` counts coded bytes.
};

// The chunked coding of `body`, as a server that sends what it has at hand writes it.
Ascii Chunked(AsciiView body) {
  constexpr size_t kChunkSize = 1'000;
  Ascii coded;
  for (size_t at = 0; at < body.size(); at += kChunkSize) {
    const AsciiView chunk = body.substr(at, kChunkSize);
    coded += ToAscii(Format(u"%x", chunk.size())) + "\r\n" + Ascii(chunk) + "\r\n";
  }
  return coded + "0\r\n\r\n";
}

// The card's peer serves one file as a server of ranges would (RFC 9110 sections 14 and 13.1.5), one segment of TCP's
// usual size at each poll, so that progress is seen between them. At the end of a connection's bytes it stalls or
// closes.
struct RangeServer {
  static constexpr size_t kSegmentSize = 1460;

  static inline Ascii file;
  static inline Ascii validatorField;  // The head's validator line, or nothing.
  static inline Ascii validator;       // What an If-Range must name for the range to be served.
  static inline std::vector<Connection> plan;

  static void Serve(Ascii contents, std::vector<Connection> connections, Ascii field = "ETag: \"v1\"\r\n",
                    Ascii named = "\"v1\"") {
    file = std::move(contents);
    plan = std::move(connections);
    validatorField = std::move(field);
    validator = std::move(named);
    fake::Tcp4() = {.onePartPerPoll = true,
                    .largestPart = kSegmentSize,
                    .onConnect = [] { fake::Tcp4().segments.clear(); },
                    .onRequest = Answer};
  }

  static const std::vector<Ascii>& Requests() { return fake::Tcp4().requests; }

  static const Connection& Current() {
    static const Connection kLast;  // Beyond the plan the server is sound.
    return Requests().size() <= plan.size() ? plan[Requests().size() - 1] : kLast;
  }

  // The offset of a range that the server may serve, as the request names it.
  static std::optional<uint64_t> RangeAsked(AsciiView request) {
    const size_t range = request.find("\r\nRange: bytes=");
    const size_t condition = request.find("\r\nIf-Range: " + validator + "\r\n");
    if (range == Ascii::npos || condition == Ascii::npos) return std::nullopt;
    AsciiView offset = request.substr(range + AsciiView("\r\nRange: bytes=").size());
    return ParseUnsigned(TakeUntil(offset, '-'));
  }

  static Ascii Respond(const Connection& connection, AsciiView request) {
    std::optional<uint64_t> offset =
        connection.answer == Connection::IgnoresRanges ? std::nullopt : RangeAsked(request);
    const uint64_t first = offset.value_or(0);
    const uint64_t stated = connection.answer == Connection::WrongRange ? first - 1 : first;
    Ascii head = offset ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(stated) + "-" +
                              std::to_string(file.size() - 1) + "/" + std::to_string(file.size()) + "\r\n"
                        : Ascii("HTTP/1.1 200 OK\r\n");
    const Ascii framing = connection.chunked ? Ascii("Transfer-Encoding: chunked\r\n")
                                             : "Content-Length: " + std::to_string(file.size() - first) + "\r\n";
    head += validatorField + framing + "\r\n";
    const Ascii body = connection.chunked ? Chunked(AsciiView(file).substr(first)) : file.substr(first);
    return head + body.substr(0, connection.bodyBytes);
  }

  static Ascii Cut(const Connection& connection) {
    const size_t body = connection.reply.find("\r\n\r\n") + 4;
    return connection.reply.substr(0, connection.bodyBytes == kUnlimited ? kUnlimited : body + connection.bodyBytes);
  }

  static void Answer(AsciiView request) {
    const Connection& connection = Current();
    fake::Tcp4().segments = {connection.reply.empty() ? Respond(connection, request) : Cut(connection)};
    if (connection.closes) fake::Tcp4().segments.emplace_back();
  }
};

Ascii FileOf(size_t size) {
  Ascii contents(size, '\0');
  for (size_t offset = 0; offset < size; ++offset) contents[offset] = static_cast<char>('a' + offset * 7 % 26);
  return contents;
}

// What the progress box would have shown, a sample at each poll.
struct Download {
  EFI_STATUS status = EFI_NOT_READY;
  Ascii body;
  std::vector<uint64_t> shown;
  bool lengthHeld = true;

  bool NeverWentBack() const { return std::is_sorted(shown.begin(), shown.end()); }
};

Download Fetch() {
  EFI_HANDLE card = fake::NewTcp4Card();
  HttpClient client({}, {});
  Download download;
  EXPECT_EQ(client.Connect(card, {}, {}), EFI_SUCCESS);
  client.SetWaitHandler([&] {
    const DownloadProgress& progress = client.Progress();
    if (progress.contentLength == 0) return;
    download.shown.push_back(progress.received);
    download.lengthHeld &=
        progress.contentLength == RangeServer::file.size() && progress.received <= RangeServer::file.size();
  });
  Buffer body;
  download.status = client.Get("host", "/new.zip", body);
  download.body = AsAscii(body);
  EXPECT_EQ(client.Progress().received, 0u);
  return download;
}

// Whether the nth request asked for the body from that offset on.
testing::AssertionResult AskedFrom(size_t request, uint64_t offset) {
  const Ascii& asked = RangeServer::Requests().at(request);
  const Ascii range =
      "\r\nRange: bytes=" + std::to_string(offset) + "-\r\nIf-Range: " + RangeServer::validator + "\r\n";
  if (asked.find(range) != Ascii::npos) return testing::AssertionSuccess();
  return testing::AssertionFailure() << asked;
}

TEST(Resume, AStalledOrCutDownloadGoesOnWhereItStopped) {
  const Ascii file = FileOf(20'000);
  for (const bool closes : {false, true}) {
    SCOPED_TRACE(closes ? "closed early" : "stalled");
    RangeServer::Serve(file, {{5'000, closes}, {3'000, closes}});
    const Download download = Fetch();
    EXPECT_EQ(download.status, EFI_SUCCESS);
    EXPECT_TRUE(download.body == file);
    ASSERT_EQ(RangeServer::Requests().size(), 3u);
    EXPECT_EQ(RangeServer::Requests()[0].find("Range:"), Ascii::npos);
    EXPECT_TRUE(AskedFrom(1, 5'000));
    EXPECT_TRUE(AskedFrom(2, 8'000));
    EXPECT_TRUE(download.lengthHeld);
    EXPECT_TRUE(download.NeverWentBack());
  }
}

// A chunked body is as resumable as one of known length when its validator is strong: the range's answer tells its
// length, and may come in chunks too. Without a validator it starts over.
TEST(Resume, AChunkedBodyGoesOnWhereItStopped) {
  const Ascii file = FileOf(20'000);
  for (const bool restInChunks : {false, true}) {
    SCOPED_TRACE(restInChunks ? "rest in chunks" : "rest of known length");
    RangeServer::Serve(
        file, {{5'000, true, Connection::Ranges, "", true}, {kUnlimited, false, Connection::Ranges, "", restInChunks}});
    const Download download = Fetch();
    EXPECT_EQ(download.status, EFI_SUCCESS);
    EXPECT_TRUE(download.body == file);
    ASSERT_EQ(RangeServer::Requests().size(), 2u);
    // Each 1,000 bytes of data took seven more of framing.
    EXPECT_TRUE(AskedFrom(1, 4'967));
  }
  RangeServer::Serve(file,
                     {{5'000, true, Connection::Ranges, "", true}, {kUnlimited, false, Connection::Ranges, "", true}},
                     "", "\"v1\"");
  const Download download = Fetch();
  EXPECT_EQ(download.status, EFI_SUCCESS);
  EXPECT_TRUE(download.body == file);
  ASSERT_EQ(RangeServer::Requests().size(), 2u);
  EXPECT_EQ(RangeServer::Requests()[1].find("Range:"), Ascii::npos);

  // A range other than the one asked for is refused, in chunks as well.
  RangeServer::Serve(
      file + "x", {{5'000, true, Connection::Ranges, "", true}, {kUnlimited, false, Connection::WrongRange, "", true}});
  EXPECT_EQ(Fetch().status, EFI_PROTOCOL_ERROR);
}

// The whole body again is taken as it comes, from the start; a range other than the one asked for is refused.
TEST(Resume, AServerThatIgnoresTheRangeStartsOverAndAWrongRangeIsRefused) {
  const Ascii file = FileOf(20'000);
  RangeServer::Serve(file, {{5'000}, {kUnlimited, false, Connection::IgnoresRanges}});
  Download download = Fetch();
  EXPECT_EQ(download.status, EFI_SUCCESS);
  EXPECT_TRUE(download.body == file);
  EXPECT_TRUE(AskedFrom(1, 5'000));
  EXPECT_FALSE(download.NeverWentBack());  // The box shows the restart as it is.

  RangeServer::Serve(file, {{5'000}, {kUnlimited, false, Connection::WrongRange}});
  download = Fetch();
  EXPECT_EQ(download.status, EFI_PROTOCOL_ERROR);
  EXPECT_TRUE(download.body.empty());
  EXPECT_EQ(RangeServer::Requests().size(), 2u);
}

// A weak entity tag cannot select a range; a modification date can, when the reply came a second or more later. Without
// either the body starts over.
TEST(Resume, OnlyAStrongValidatorLetsTheBodyGoOn) {
  const Ascii file = FileOf(9'000);
  const struct {
    Ascii field;
    Ascii named;
    bool resumes;
  } cases[] = {
      {"ETag: \"v1\"\r\nLast-Modified: Tue, 05 Jun 2030 10:00:00 GMT\r\n", "\"v1\"", true},
      {"Date: Tue, 05 Jun 2030 10:00:07 GMT\r\nLast-Modified: Tue, 05 Jun 2030 10:00:00 GMT\r\n",
       "Tue, 05 Jun 2030 10:00:00 GMT", true},
      {"Date: Tue, 05 Jun 2030 10:00:00 GMT\r\nLast-Modified: Tue, 05 Jun 2030 10:00:00 GMT\r\n",
       "Tue, 05 Jun 2030 10:00:00 GMT", false},
      {"Last-Modified: Tue, 05 Jun 2030 10:00:00 GMT\r\n", "Tue, 05 Jun 2030 10:00:00 GMT", false},
      {"ETag: W/\"v1\"\r\n", "W/\"v1\"", false},
      {"", "", false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.field);
    RangeServer::Serve(file, {{4'000, true}}, test.field, test.named);
    const Download download = Fetch();
    EXPECT_EQ(download.status, EFI_SUCCESS);
    EXPECT_TRUE(download.body == file);
    ASSERT_EQ(RangeServer::Requests().size(), 2u);
    EXPECT_EQ(RangeServer::Requests()[1].find("Range:") != Ascii::npos, test.resumes);
    EXPECT_EQ(download.NeverWentBack(), test.resumes);
  }
}

// However the server behaves, the user's wait ends: three connections in a row without a new byte, or 32 in all.
TEST(Resume, GivesUpWhenTheServerStopsGivingOrGivesTooLittle) {
  const Ascii file = FileOf(9'000);
  RangeServer::Serve(file, {{2'000}, {0}, {0, true}, {0}, {0}});
  Download download = Fetch();
  EXPECT_EQ(download.status, EFI_TIMEOUT);
  EXPECT_TRUE(download.body.empty());
  EXPECT_EQ(RangeServer::Requests().size(), 4u);

  RangeServer::Serve(file, std::vector<Connection>(100, {100}));
  download = Fetch();
  EXPECT_EQ(download.status, EFI_TIMEOUT);
  EXPECT_EQ(RangeServer::Requests().size(), 33u);

  // Many connections that each bring something still make the whole.
  RangeServer::Serve(file, std::vector<Connection>(9, {1'000}));
  download = Fetch();
  EXPECT_EQ(download.status, EFI_SUCCESS);
  EXPECT_TRUE(download.body == file);
}

Ascii PeerReply(AsciiView name) { return Ascii(AsAscii(fake::ReadHostFile("fixtures/peers/" + Ascii(name)))); }

AsciiView BodyOf(AsciiView reply) { return reply.substr(reply.find("\r\n\r\n") + 4); }

// nginx serves the rest of the file that its entity tag names; Python's http.server sends the whole file again, which
// is taken from the start. Both are cut where their captures asked for the rest.
TEST(Resume, GoesOnWithWhatNginxAndPythonsHttpServerAnswer) {
  constexpr size_t kAskedFrom = 400;
  const struct {
    AsciiView server;
    bool closes;
  } cases[] = {{"nginx", false}, {"python", true}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.server);
    const Ascii whole = PeerReply(Ascii(test.server) + "_whole.http");
    const Ascii rest = PeerReply(Ascii(test.server) + "_rest.http");
    const HttpResponseHead head = ParseHttpResponseHead(whole.substr(0, whole.find("\r\n\r\n") + 4)).value();
    RangeServer::Serve(
        Ascii(BodyOf(whole)),
        {{kAskedFrom, test.closes, Connection::Ranges, whole}, {kUnlimited, true, Connection::Ranges, rest}}, "",
        head.validator);
    const Download download = Fetch();
    EXPECT_EQ(download.status, EFI_SUCCESS);
    EXPECT_TRUE(download.body == BodyOf(whole));
    EXPECT_TRUE(AskedFrom(1, kAskedFrom));
  }
}

TEST(Resume, TheRangeAndItsAnswerAreReadAsTheStandardWritesThem) {
  const Ascii request = BuildHttpGet("host", "/a.zip", RangeRequest{1234, "\"5f-1a\""}).value();
  EXPECT_TRUE(request.ends_with("\r\nRange: bytes=1234-\r\nIf-Range: \"5f-1a\"\r\n\r\n"));
  EXPECT_FALSE(BuildHttpGet("host", "/a.zip", RangeRequest{1, "\"a\"\rInjected: 1"}));
  EXPECT_FALSE(BuildHttpGet("host", "/a.zip", RangeRequest{1, ""}));

  const struct {
    AsciiView field;
    std::optional<ContentRange> range;
  } cases[] = {
      {"bytes 100-199/200", ContentRange{100, 199, 200}},
      {"Bytes 0-0/1", ContentRange{0, 0, 1}},
      {"bytes */200", std::nullopt},
      {"bytes 100-199/*", std::nullopt},
      {"bytes 100-200/200", std::nullopt},
      {"bytes 150-100/200", std::nullopt},
      {"items 0-1/2", std::nullopt},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.field);
    const Ascii head = "HTTP/1.1 206 Partial Content\r\nContent-Range: " + Ascii(test.field) + "\r\n\r\n";
    const std::optional<HttpResponseHead> parsed = ParseHttpResponseHead(head);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->range.has_value(), test.range.has_value());
    if (parsed->range && test.range) {
      EXPECT_EQ(parsed->range->first, test.range->first);
      EXPECT_EQ(parsed->range->last, test.range->last);
      EXPECT_EQ(parsed->range->complete, test.range->complete);
    }
  }
}

}  // namespace
}  // namespace orvo::net
