// Writes raw IFR.
#include "tests/host/support/ifr_writer.h"

#include "base/device_path.h"
#include "base/format.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "tests/fake/hii.h"
#include "uefi/hii_ifr.h"

namespace orvo::test {
namespace {

constexpr EFI_GUID kFormSet = "6B2E9D14-70A3-4C5F-8B61-D4F03A27C9E5"_guid;

// The text comes from the first node alone, whatever its type, and a payload that yields no GUID
// prints as the zero GUID. The string is pool memory, which the protocol leaves to the caller to
// free.
char16_t* EFIAPI VendorPathText(const EFI_DEVICE_PATH_PROTOCOL* raw, bool, bool) {
  const DevicePath path = *DevicePath::Copy(raw);
  return AllocatePoolString(Format(u"VenHw(%G)", LoadAt<EFI_GUID>(path.Nodes().at(0).Payload()).value_or(EFI_GUID{})));
}

// The top bit of an opcode's second byte opens a scope; the seven bits below it hold the length.
constexpr uint8_t kScopeBit = 0x80;

}  // namespace

Bytes Cat(std::initializer_list<Bytes> parts) {
  ByteWriter writer;
  for (const Bytes& part : parts) writer.Append(part);
  return writer.Finish();
}

// The length counts the two header bytes, so a body of one byte gives 3. A body may have at most
// 125 bytes, or the length runs into the scope bit.
Bytes Op(uint8_t code, ByteSpan body) {
  return Cat({Bytes{code, static_cast<uint8_t>(sizeof(EFI_IFR_OP_HEADER) + body.size())}, ToBytes(body)});
}

// The length stays that of the head alone: with a one-byte body the second byte becomes 0x83.
// Scopes opened in `inside` must be closed there, since the END added here closes the innermost
// one.
Bytes Scoped(uint8_t code, ByteSpan body, std::initializer_list<Bytes> inside) {
  Bytes head = Op(code, body);
  head[1] |= kScopeBit;
  return Cat({head, Cat(inside), Op(EFI_IFR_END_OP)});
}

Bytes Scoped(uint8_t code, std::initializer_list<Bytes> inside) { return Scoped(code, {}, inside); }

Bytes U8(uint8_t value) { return Op(EFI_IFR_UINT8_OP, Bytes{value}); }
Bytes U16Body(uint16_t value) { return ByteWriter().U16(value).Finish(); }
Bytes Ref(uint16_t questionId) { return Op(EFI_IFR_QUESTION_REF1_OP, U16Body(questionId)); }

// Makes 11 bytes: five words and a flags byte of zero. The fields of the particular question
// opcode follow them.
Bytes QuestionHeader(uint16_t prompt, uint16_t help, uint16_t questionId, uint16_t varStoreId, uint16_t offset) {
  return ByteWriter().U16(prompt).U16(help).U16(questionId).U16(varStoreId).U16(offset).U8(0).Finish();
}

// Opens the formset's scope, which Package closes. The 1 ahead of the class GUID says how many
// class GUIDs follow.
IfrWriter::IfrWriter(uint16_t titleToken, uint16_t helpToken) {
  code_.Write(EFI_IFR_FORM_SET{{EFI_IFR_FORM_SET_OP, sizeof(EFI_IFR_FORM_SET), 1},
                               kFormSet,
                               titleToken,
                               helpToken,
                               1,
                               EFI_HII_PLATFORM_SETUP_FORMSET_GUID});
}

IfrWriter& IfrWriter::Raw(ByteSpan opcodes) {
  code_.Append(opcodes);
  return *this;
}

// Opens a scope that the caller has to close with End before the next form or Package.
IfrWriter& IfrWriter::Form(uint16_t formId) {
  return Raw(AsBytes(EFI_IFR_FORM{{EFI_IFR_FORM_OP, sizeof(EFI_IFR_FORM), 1}, formId, 0}));
}

IfrWriter& IfrWriter::End() { return Raw(AsBytes(EFI_IFR_OP_HEADER{EFI_IFR_END_OP, sizeof(EFI_IFR_OP_HEADER), 0})); }

// Appends an END to the stored code, so it can be called once per writer. With a form still open,
// that END would close the form and leave the formset open.
Bytes IfrWriter::Package() { return fake::MakePackage(EFI_HII_PACKAGE_FORMS, End().code_.View()); }

EFI_HII_HANDLE AddFormsPackage(ByteSpan package) {
  return fake::AddPackageList(fake::MakePackageList(kFormSet, package));
}

void InstallVendorPathText() {
  // Static, because the installed protocol is used after this function has returned.
  static EFI_DEVICE_PATH_TO_TEXT_PROTOCOL protocol{.ConvertDevicePathToText = VendorPathText};
  InstallOnNewHandle(protocol);
}

}  // namespace orvo::test
