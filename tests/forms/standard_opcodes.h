// A driver whose forms are laid out byte by byte as UEFI 2.10 encodes them (section 33.3.8), without our form
// compiler, for the board and for the host. They hold what a conforming driver may send of these opcodes:
//
// | opcode        | variants in the forms                                                                    |
// |---------------|------------------------------------------------------------------------------------------|
// | WARNING_IF    | timeout 0; timeout 2 seconds; one inside a SUPPRESS_IF that holds unless Quiet is on      |
// | REF           | REF (form only); REF2 naming a question; REF2 naming question 0 (the top of the form);    |
// |               | REF3 naming this formset's GUID and a question; REF4 with device path token 0 and question |
// | STRING        | MinSize 3 and MaxSize 8; MinSize 0 and MaxSize 4                                           |
// | RESET_BUTTON  | default id 0 (standard), 1 (manufacturing) and 0x4000 (a platform store of the formset)    |
//
// The buffer varstore "Standard" is kept by FormSetDriver in the UEFI variable of that name.
#pragma once

#include "base/bytes.h"
#include "board/common/formset_driver.h"
#include "uefi/hii.h"
#include "uefi/hii_ifr.h"

namespace orvo::test::standard_opcodes {

inline constexpr EFI_GUID kFormSetGuid = "5C0E3B7A-2F41-4D8E-9A63-1B7C4E2D90F5"_guid;
inline constexpr uint16_t kVarStoreId = 1;
inline constexpr uint16_t kMainForm = 1;
inline constexpr uint16_t kDetailsForm = 2;
inline constexpr uint16_t kStandardStore = 0x0000;
inline constexpr uint16_t kManufacturingStore = 0x0001;
inline constexpr uint16_t kPlatformStore = 0x4000;

// String tokens, from 1 in the order of kTexts.
enum Token : uint16_t {
  kTitle = 1,
  kHelp,
  kWarnedLevel,
  kLoudWarning,
  kQuiet,
  kSevenWarning,
  kTimedLevel,
  kThreeWarning,
  kName,
  kAnyName,
  kToDetails,
  kToDepth,
  kToTop,
  kAcross,
  kThroughPath,
  kStandardDefaults,
  kManufacturingDefaults,
  kPlatformDefaults,
  kDetails,
  kHeight,
  kDepth,
  kEnglish,
  kStandardName,
  kManufacturingName,
  kPlatformName,
};

inline constexpr const char16_t* kTexts[] = {
    u"Standard Opcodes",
    u"Questions laid out by hand from UEFI 2.10.",
    u"Warned Level",
    u"Above 10 is loud.",
    u"Quiet",
    u"Seven is loud while Quiet is on.",
    u"Timed Level",
    u"Three is passing.",
    u"Name",
    u"Any Name",
    u"To Details",
    u"To Depth",
    u"To the Top of Details",
    u"Across to Depth",
    u"Through a Path to Depth",
    u"Standard Defaults",
    u"Manufacturing Defaults",
    u"Platform Defaults",
    u"Details",
    u"Height",
    u"Depth",
    u"English",
    u"Standard",
    u"Manufacturing",
    u"Platform",
};

enum Question : uint16_t {
  kWarnedId = 0x10,
  kQuietId,
  kTimedId,
  kNameId,
  kAnyNameId,
  kHeightId = 0x20,
  kDepthId,
  kLinkIds = 0x30,
};

// Byte offsets in the varstore.
enum Offset : uint16_t {
  kWarnedAt = 0,
  kQuietAt = 1,
  kTimedAt = 2,
  kHeightAt = 3,
  kDepthAt = 4,
  kNameAt = 8,      // 8 characters
  kAnyNameAt = 24,  // 4 characters
  kVarStoreSize = 32,
};

inline constexpr uint8_t kNameMinimum = 3;
inline constexpr uint8_t kNameMaximum = 8;
inline constexpr uint8_t kAnyNameMaximum = 4;
inline constexpr uint8_t kTimedWarningSeconds = 2;

// One opcode: its code, its length with the scope bit, then its body (UEFI 2.10, EFI_IFR_OP_HEADER).
inline Bytes Opcode(uint8_t code, ByteSpan body = {}, bool scope = false) {
  constexpr uint8_t kScope = 0x80;
  ByteWriter writer;
  writer.U8(code).U8(static_cast<uint8_t>((2 + body.size()) | (scope ? kScope : 0))).Append(body);
  return writer.Finish();
}

inline Bytes End() { return Opcode(EFI_IFR_END_OP); }

inline Bytes Join(std::initializer_list<Bytes> parts) {
  ByteWriter writer;
  for (const Bytes& part : parts) writer.Append(part);
  return writer.Finish();
}

inline Bytes Scope(uint8_t code, ByteSpan body, std::initializer_list<Bytes> inside) {
  return Join({Opcode(code, body, true), Join(inside), End()});
}

// EFI_IFR_QUESTION_HEADER: prompt, help, question id, varstore id, offset, flags.
inline ByteWriter& QuestionHeader(ByteWriter& writer, uint16_t prompt, uint16_t id, uint16_t offset) {
  return writer.U16(prompt)
      .U16(kHelp)
      .U16(id)
      .U16(id < kLinkIds ? kVarStoreId : 0)
      .U16(id < kLinkIds ? offset : 0)
      .U8(0);
}

inline Bytes Default(uint16_t store, uint8_t value) {
  return Opcode(EFI_IFR_DEFAULT_OP, ByteWriter().U16(store).U8(EFI_IFR_TYPE_NUM_SIZE_8).U8(value).Finish());
}

inline Bytes QuestionRef(uint16_t id) { return Opcode(EFI_IFR_QUESTION_REF1_OP, ByteWriter().U16(id).Finish()); }
inline Bytes Uint8(uint8_t value) { return Opcode(EFI_IFR_UINT8_OP, Bytes{value}); }

// WARNING_IF: the warning's token and its timeout, then the expression in its scope.
inline Bytes WarningIf(uint16_t text, uint8_t timeout, std::initializer_list<Bytes> expression) {
  return Scope(EFI_IFR_WARNING_IF_OP, ByteWriter().U16(text).U8(timeout).Finish(), expression);
}

// A one-byte NUMERIC from 0 to 20, with its scope.
inline Bytes Numeric(uint16_t prompt, uint16_t id, uint16_t offset, std::initializer_list<Bytes> inside) {
  ByteWriter body;
  QuestionHeader(body, prompt, id, offset).U8(EFI_IFR_TYPE_NUM_SIZE_8).U8(0).U8(20).U8(1);
  return Scope(EFI_IFR_NUMERIC_OP, body.Finish(), inside);
}

inline Bytes Checkbox(uint16_t prompt, uint16_t id, uint16_t offset, std::initializer_list<Bytes> inside) {
  ByteWriter body;
  QuestionHeader(body, prompt, id, offset).U8(0);
  return Scope(EFI_IFR_CHECKBOX_OP, body.Finish(), inside);
}

inline Bytes StringQuestion(uint16_t prompt, uint16_t id, uint16_t offset, uint8_t minimum, uint8_t maximum) {
  ByteWriter body;
  QuestionHeader(body, prompt, id, offset).U8(minimum).U8(maximum).U8(0);
  return Opcode(EFI_IFR_STRING_OP, body.Finish());
}

// REF is 15 bytes long, REF2 17 with a question, REF3 33 with a formset GUID, REF4 35 with a device path token.
enum class RefKind { Ref, Ref2, Ref3, Ref4 };
inline Bytes Ref(RefKind kind, uint16_t prompt, uint16_t id, uint16_t form, uint16_t question = 0) {
  ByteWriter body;
  QuestionHeader(body, prompt, id, 0).U16(form);
  if (kind != RefKind::Ref) body.U16(question);
  if (kind == RefKind::Ref3 || kind == RefKind::Ref4) body.Write(kFormSetGuid);
  if (kind == RefKind::Ref4) body.U16(0);  // no device path: this formset
  return Opcode(EFI_IFR_REF_OP, body.Finish());
}

inline Bytes ResetButton(uint16_t prompt, uint16_t store) {
  return Opcode(EFI_IFR_RESET_BUTTON_OP, ByteWriter().U16(prompt).U16(kHelp).U16(store).Finish());
}

inline Bytes Forms() {
  const Bytes formSet = ByteWriter()
                            .Write(kFormSetGuid)
                            .U16(kTitle)
                            .U16(kHelp)
                            .U8(1)  // one class GUID
                            .Write(EFI_HII_PLATFORM_SETUP_FORMSET_GUID)
                            .Finish();
  const Bytes varStore = ByteWriter().Write(kFormSetGuid).U16(kVarStoreId).U16(kVarStoreSize).Finish();
  const auto defaultStore = [](uint16_t name, uint16_t id) {
    return Opcode(EFI_IFR_DEFAULTSTORE_OP, ByteWriter().U16(name).U16(id).Finish());
  };
  const auto form = [](uint16_t id, uint16_t title) { return ByteWriter().U16(id).U16(title).Finish(); };

  const Bytes main = Scope(
      EFI_IFR_FORM_OP, form(kMainForm, kTitle),
      {Numeric(kWarnedLevel, kWarnedId, kWarnedAt,
               {Default(kStandardStore, 2), Default(kManufacturingStore, 5), Default(kPlatformStore, 9),
                WarningIf(kLoudWarning, 0, {QuestionRef(kWarnedId), Uint8(10), Opcode(EFI_IFR_GREATER_THAN_OP)}),
                Scope(EFI_IFR_SUPPRESS_IF_OP, {},
                      {Opcode(EFI_IFR_EQ_ID_VAL_OP, ByteWriter().U16(kQuietId).U16(0).Finish()),
                       WarningIf(kSevenWarning, 0, {QuestionRef(kWarnedId), Uint8(7), Opcode(EFI_IFR_EQUAL_OP)})})}),
       Checkbox(kQuiet, kQuietId, kQuietAt, {Default(kStandardStore, 0), Default(kManufacturingStore, 1)}),
       Numeric(kTimedLevel, kTimedId, kTimedAt,
               {Default(kStandardStore, 1), Default(kPlatformStore, 3),
                WarningIf(kThreeWarning, kTimedWarningSeconds,
                          {QuestionRef(kTimedId), Uint8(3), Opcode(EFI_IFR_EQUAL_OP)})}),
       StringQuestion(kName, kNameId, kNameAt, kNameMinimum, kNameMaximum),
       StringQuestion(kAnyName, kAnyNameId, kAnyNameAt, 0, kAnyNameMaximum),
       Ref(RefKind::Ref, kToDetails, kLinkIds, kDetailsForm),
       Ref(RefKind::Ref2, kToDepth, kLinkIds + 1, kDetailsForm, kDepthId),
       Ref(RefKind::Ref2, kToTop, kLinkIds + 2, kDetailsForm, 0),
       Ref(RefKind::Ref3, kAcross, kLinkIds + 3, kDetailsForm, kDepthId),
       Ref(RefKind::Ref4, kThroughPath, kLinkIds + 4, kDetailsForm, kDepthId),
       ResetButton(kStandardDefaults, kStandardStore), ResetButton(kManufacturingDefaults, kManufacturingStore),
       ResetButton(kPlatformDefaults, kPlatformStore)});
  const Bytes details =
      Scope(EFI_IFR_FORM_OP, form(kDetailsForm, kDetails),
            {Numeric(kHeight, kHeightId, kHeightAt, {Default(kStandardStore, 1), Default(kManufacturingStore, 4)}),
             Numeric(kDepth, kDepthId, kDepthAt, {Default(kStandardStore, 1)})});

  return Scope(
      EFI_IFR_FORM_SET_OP, formSet,
      {defaultStore(kStandardName, kStandardStore), defaultStore(kManufacturingName, kManufacturingStore),
       defaultStore(kPlatformName, kPlatformStore),
       Opcode(EFI_IFR_VARSTORE_OP, Join({varStore, Bytes{'S', 't', 'a', 'n', 'd', 'a', 'r', 'd', 0}})), main, details});
}

// EFI_HII_STRING_PACKAGE_HDR for "en-US", then one SIBT_STRING_UCS2 block a token and SIBT_END (section 33.3.6).
inline Bytes Strings() {
  constexpr uint8_t kStringUcs2 = 0x14;
  constexpr uint8_t kBlockEnd = 0x00;
  constexpr char kLanguage[] = "en-US";
  constexpr uint32_t kHeaderSize = 4 + 4 + 4 + 16 * 2 + 2 + sizeof(kLanguage);
  ByteWriter blocks;
  for (const char16_t* text : kTexts) blocks.U8(kStringUcs2).TerminatedString(text);
  blocks.U8(kBlockEnd);
  const Bytes body = blocks.Finish();

  ByteWriter package;
  package.U32(static_cast<uint32_t>(kHeaderSize + body.size()) | uint32_t{EFI_HII_PACKAGE_STRINGS} << 24)
      .U32(kHeaderSize)
      .U32(kHeaderSize)
      .Append(Bytes(16 * 2))
      .U16(kEnglish)
      .Append(ByteSpan(reinterpret_cast<const uint8_t*>(kLanguage), sizeof(kLanguage)))
      .Append(body);
  return package.Finish();
}

inline Bytes PackageList() {
  const Bytes forms = Forms();
  ByteWriter formsPackage;
  formsPackage.U32(static_cast<uint32_t>(4 + forms.size()) | uint32_t{EFI_HII_PACKAGE_FORMS} << 24).Append(forms);
  const Bytes packages =
      Join({formsPackage.Finish(), Strings(), ByteWriter().U32(4 | uint32_t{EFI_HII_PACKAGE_END} << 24).Finish()});
  return ByteWriter().Write(kFormSetGuid).U32(static_cast<uint32_t>(20 + packages.size())).Append(packages).Finish();
}

// What the variable holds before anyone has changed it: the standard defaults, and "node" as the name.
inline Bytes StoredDefaults() {
  Bytes bytes(kVarStoreSize);
  bytes[kWarnedAt] = 2;
  bytes[kTimedAt] = 1;
  bytes[kHeightAt] = 1;
  bytes[kDepthAt] = 1;
  const char16_t name[] = u"node";
  for (size_t at = 0; at < 4; ++at) bytes[kNameAt + 2 * at] = static_cast<uint8_t>(name[at]);
  return bytes;
}

class Driver : public FormSetDriver {
 public:
  // The host publishes the list as the board's HII database handed it out.
  explicit Driver(Bytes list = PackageList()) : FormSetDriver(compiled_), list_(std::move(list)) {}

 private:
  Bytes list_;
  Bytes defaults_ = StoredDefaults();
  CompiledVarStore store_{u"Standard", kFormSetGuid, kVarStoreSize, 7, defaults_};  // NV, BS, RT
  CompiledForms compiled_{kFormSetGuid, list_, {&store_, 1}};
};

}  // namespace orvo::test::standard_opcodes
