#include "update/net/ppp/login.h"

#include <bearssl/bearssl_hash.h>

#include <array>

#include "base/debug.h"
#include "runtime/library_guard.h"

namespace orvo::net {
namespace {

using Md5Digest = std::array<uint8_t, br_md5_SIZE>;

Md5Digest Md5(std::initializer_list<ByteSpan> parts) {
  const LibraryGuard guard;
  br_md5_context context;
  br_md5_init(&context);
  for (const ByteSpan part : parts) br_md5_update(&context, part.data(), part.size());
  Md5Digest digest;
  br_md5_out(&context, digest.data());
  SecureWipe(AsMutableBytes(context));
  return digest;
}

void AppendCounted(ByteWriter& writer, ByteSpan bytes) { writer.U8(static_cast<uint8_t>(bytes.size())).Append(bytes); }

}  // namespace

void Login::SendPapRequest() {
  if (!timer_.TakeAttempt()) return Conclude(State::Refused);
  DebugPrint("PAP Send Authentication\n");
  ByteWriter data;
  AppendCounted(data, ElementBytes(FieldText(account_.Login_Name)));
  AppendCounted(data, ElementBytes(FieldText(account_.Login_Password)));
  sender_.Request(PppProtocol::Pap, PppCode::PapRequest, data.View());
  SecureWipe(data.View());
}

void Login::Tick() {
  if (timer_.Tick()) SendPapRequest();
}

void Login::PPP_PAP_Interpret(const PppPacket& packet) {
  DebugPrint("PPP_PAP_Interpret\n");
  if (packet.code == PppCode::PapAck) Conclude(State::Accepted);
  if (packet.code == PppCode::PapNak) Conclude(State::Refused);
}

void Login::PPP_CHAP_Interpret(const PppPacket& packet) {
  DebugPrint("PPP_CHAP_Interpret\n");
  if (packet.code == PppCode::ChapChallenge) AnswerChallenge(packet);
  if (packet.code == PppCode::ChapSuccess) Conclude(State::Accepted);
  if (packet.code == PppCode::ChapFailure) Conclude(State::Refused);
}

void Login::AnswerChallenge(const PppPacket& challenge) {
  ByteReader reader(challenge.data);
  const ByteSpan value = reader.Take(reader.U8());
  if (value.empty()) return;
  ByteWriter response;
  AppendCounted(response,
                Md5({AsBytes(challenge.identifier), ElementBytes(FieldText(account_.Login_Password)), value}));
  response.Append(ElementBytes(FieldText(account_.Login_Name)));
  sender_.Send(PppProtocol::Chap, PppCode::ChapResponse, challenge.identifier, response.View());
}

void Login::Conclude(State state) {
  if (state == State::Accepted) DebugPrint("Authentication Success\n");
  state_ = state;
  timer_.Stop();
}

}  // namespace orvo::net
