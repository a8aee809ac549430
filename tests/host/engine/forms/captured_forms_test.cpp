// Forms that other drivers published on the reference board: the platform's configuration, its network, security and
// RAM disk drivers, and the driver of a network card's option ROM. tests/forms/captured/capture.py took each package
// list out of the board's HII database. Here each is published again behind a driver that keeps its varstores in
// memory and takes configuration strings as UEFI 2.10, section 35.2.1, writes them: every condition and expression is
// evaluated, and every question is read, written, saved and read again.
#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "base/device_path.h"
#include "base/format.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "engine/defaults/default_sets.h"
#include "engine/exit/exit_actions.h"
#include "engine/expressions/evaluator.h"
#include "engine/forms/conditions.h"
#include "engine/forms/formsets.h"
#include "engine/forms/ifr.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"
#include "engine/startup/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"
#include "engine/variables/store.h"
#include "tests/fake/firmware.h"
#include "tests/fake/hii.h"
#include "tests/fake/volume.h"
#include "tests/host/support/config_grammar.h"
#include "tests/host/support/driver.h"
#include "uefi/hii_config.h"
#include "uefi/hii_database.h"

namespace orvo::test {
namespace {

// A hexadecimal <Number>: its first digits are the value's last byte.
Bytes BytesOfNumber(StringView digits, size_t width) {
  Bytes bytes(width);
  for (size_t i = 0; i < digits.size() && i / 2 < width; ++i) {
    bytes[i / 2] |= *HexDigitValue(digits[digits.size() - 1 - i]) << (i % 2 * 4);
  }
  return bytes;
}

String NumberOfBytes(ByteSpan bytes) {
  String digits;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) digits += Format(u"%02x", *byte);
  return digits;
}

// The driver behind one captured package list. Buffer varstores live in memory, as a driver's configuration
// structures do; a name/value varstore keeps each value as the digits that it was given.
class CapturedDriver {
 public:
  explicit CapturedDriver(Bytes list) : list_(std::move(list)) {
    path_ = DevicePathOf(list_).value_or(
        DevicePath().Append(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, ByteSpan(list_).first(sizeof(EFI_GUID))));
    orvo::Install(handle_, *const_cast<EFI_DEVICE_PATH_PROTOCOL*>(path_.Get()));
    orvo::Install(handle_, access_.protocol);
    hiiHandle_ = fake::AddPackageList(list_, handle_);
  }

  CapturedDriver(const CapturedDriver&) = delete;
  CapturedDriver& operator=(const CapturedDriver&) = delete;

  // Leaves the firmware as it found it.
  ~CapturedDriver() {
    auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
    database->RemovePackageList(database, hiiHandle_);
    gBS->UninstallProtocolInterface(handle_, &EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid, &access_.protocol);
    gBS->UninstallProtocolInterface(handle_, &EFI_DEVICE_PATH_PROTOCOL::kGuid,
                                    const_cast<EFI_DEVICE_PATH_PROTOCOL*>(path_.Get()));
  }

  EFI_HII_HANDLE HiiHandle() const { return hiiHandle_; }

  // What the driver answers to a callback; without one, every callback is EFI_UNSUPPORTED.
  using Answerer = std::function<EFI_STATUS(EFI_BROWSER_ACTION, EFI_QUESTION_ID, EFI_IFR_TYPE_VALUE&)>;
  void Answer(Answerer answer) { answer_ = std::move(answer); }

  // Publishes the forms again, as a driver does that updates a label of its form; by default the same.
  void UpdateForms(std::optional<Bytes> list = std::nullopt) {
    if (list) list_ = std::move(*list);
    auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
    database->UpdatePackageList(database, hiiHandle_,
                                reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list_.data()));
  }
  const Bytes& List() const { return list_; }
  size_t Routed() const { return routed_; }
  const std::vector<String>& Refused() const { return refused_; }

 private:
  struct Access {
    EFI_HII_CONFIG_ACCESS_PROTOCOL protocol;
    CapturedDriver* driver;
  };

  static std::optional<DevicePath> DevicePathOf(ByteSpan list) {
    ByteReader reader(list.subspan(sizeof(EFI_HII_PACKAGE_LIST_HEADER)));
    while (const auto header = LoadAt<EFI_HII_PACKAGE_HEADER>(reader.Rest())) {
      if (header->Type == EFI_HII_PACKAGE_END || header->Length < sizeof(*header)) break;
      const ByteSpan package = reader.Rest().subspan(0, std::min<size_t>(header->Length, reader.Rest().size()));
      if (header->Type == EFI_HII_PACKAGE_DEVICE_PATH) return DevicePath::Parse(package.subspan(sizeof(*header)));
      reader.Skip(package.size());
    }
    return std::nullopt;
  }

  static CapturedDriver& Of(const EFI_HII_CONFIG_ACCESS_PROTOCOL* protocol) {
    return *reinterpret_cast<const Access*>(protocol)->driver;
  }

  // A string that breaks the grammar is refused with Progress at the first character that does.
  EFI_STATUS Refuse(const char16_t* text, const char16_t** progress, const ConfigString& parsed) {
    if (parsed.fault.empty()) return EFI_SUCCESS;
    *progress = text + parsed.faultAt;
    refused_.push_back(String(ViewOf(text)) + u": " + parsed.fault);
    return EFI_INVALID_PARAMETER;
  }

  EFI_STATUS Extract(const char16_t* request, const char16_t** progress, char16_t** results) {
    *progress = request;
    const ConfigString parsed = ParseConfigRequest(ViewOf(request), ConfigLabels::AnyText);
    if (const EFI_STATUS status = Refuse(request, progress, parsed); EFI_ERROR(status)) return status;
    String answer = String(ViewOf(request).substr(0, ViewOf(request).find(u"&PATH=") + 6 + parsed.path.size()));
    Bytes& buffer = buffers_[parsed.guid + parsed.name];
    std::optional<size_t> offset;
    for (const auto& [label, value] : parsed.elements) {
      if (label == u"OFFSET" && value) {
        offset = LoadUnsigned(BytesOfNumber(*value, sizeof(uint64_t)));
      } else if (label == u"WIDTH" && value && offset) {
        const size_t width = LoadUnsigned(BytesOfNumber(*value, sizeof(uint64_t)));
        if (buffer.size() < *offset + width) buffer.resize(*offset + width);
        answer += Format(u"&OFFSET=%x&WIDTH=%x&VALUE=", *offset, width) +
                  NumberOfBytes(ByteSpan(buffer).subspan(*offset, width));
        offset.reset();
      } else if (!value) {
        const auto stored = named_.find(label);
        answer += u"&" + label + u"=" + (stored == named_.end() ? String(u"0000") : stored->second);
      } else {
        *progress = request + ViewOf(request).find(label);
        refused_.push_back(String(ViewOf(request)));
        return EFI_INVALID_PARAMETER;
      }
    }
    *progress = request + ViewOf(request).size();
    *results = AllocatePoolString(answer);
    return EFI_SUCCESS;
  }

  EFI_STATUS Route(const char16_t* configuration, const char16_t** progress) {
    ++routed_;
    *progress = configuration;
    const ConfigString parsed = ParseConfigResp(ViewOf(configuration), ConfigLabels::AnyText);
    if (const EFI_STATUS status = Refuse(configuration, progress, parsed); EFI_ERROR(status)) return status;
    Bytes& buffer = buffers_[parsed.guid + parsed.name];
    std::optional<size_t> offset;
    std::optional<size_t> width;
    for (const auto& [label, value] : parsed.elements) {
      if (!value) return EFI_INVALID_PARAMETER;
      if (label == u"OFFSET") {
        offset = LoadUnsigned(BytesOfNumber(*value, sizeof(uint64_t)));
      } else if (label == u"WIDTH") {
        width = LoadUnsigned(BytesOfNumber(*value, sizeof(uint64_t)));
      } else if (label == u"VALUE" && offset && width) {
        if (buffer.size() < *offset + *width) buffer.resize(*offset + *width);
        CopyBytes(MutableByteSpan(buffer).subspan(*offset, *width), BytesOfNumber(*value, *width));
        offset.reset();
        width.reset();
      } else if (label != u"OFFSET" && label != u"WIDTH" && label != u"VALUE") {
        named_[label] = *value;
      } else {
        return EFI_INVALID_PARAMETER;
      }
    }
    *progress = configuration + ViewOf(configuration).size();
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI ExtractConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* request,
                                         const char16_t** progress, char16_t** results) {
    if (!request || !progress || !results) return EFI_INVALID_PARAMETER;
    return Of(self).Extract(request, progress, results);
  }

  static EFI_STATUS EFIAPI RouteConfig(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, const char16_t* configuration,
                                       const char16_t** progress) {
    if (!configuration || !progress) return EFI_INVALID_PARAMETER;
    return Of(self).Route(configuration, progress);
  }

  // The drivers' own checks are not part of their forms.
  static EFI_STATUS EFIAPI Callback(const EFI_HII_CONFIG_ACCESS_PROTOCOL* self, EFI_BROWSER_ACTION action,
                                    EFI_QUESTION_ID question, uint8_t, EFI_IFR_TYPE_VALUE* value,
                                    EFI_BROWSER_ACTION_REQUEST*) {
    const CapturedDriver& driver = Of(self);
    return driver.answer_ && value ? driver.answer_(action, question, *value) : EFI_UNSUPPORTED;
  }

  Bytes list_;
  DevicePath path_;
  Access access_{{ExtractConfig, RouteConfig, Callback}, this};
  EFI_HANDLE handle_ = nullptr;
  EFI_HII_HANDLE hiiHandle_ = nullptr;
  std::map<String, Bytes> buffers_;
  std::map<String, String> named_;
  std::vector<String> refused_;
  Answerer answer_;
  size_t routed_ = 0;
};

// The value that a question is given: another of its options, the other state of a check box, another number within
// its limits, or a text as long as it allows. Nothing for the questions that a user does not type or pick a value for.
std::optional<Bytes> AnotherValue(const SetupControl& control) {
  const size_t width = GetQuestionWidth(control.opcode);
  const uint64_t current = ReadQuestionNumber(control);
  switch (control.opcode->OpCode) {
    case EFI_IFR_CHECKBOX_OP: return NumberAtWidth(current ? 0 : 1, width);
    case EFI_IFR_ONE_OF_OP:
      for (const QuestionOption& option : GetQuestionOptions(control).options) {
        if (option.value != current) return NumberAtWidth(option.value, width);
      }
      return std::nullopt;
    case EFI_IFR_NUMERIC_OP: {
      const uint64_t minimum = GetQuestionMinimum(control.opcode);
      const uint64_t maximum = GetQuestionMaximum(control.opcode);
      if (minimum == maximum) return std::nullopt;
      const uint64_t step = std::max<uint64_t>(GetQuestionStep(control.opcode), 1);
      return NumberAtWidth(current != minimum ? minimum : std::min(maximum, minimum + step), width);
    }
    case EFI_IFR_STRING_OP: {
      const size_t length =
          std::clamp<size_t>(4, GetQuestionMinimum(control.opcode), GetQuestionMaximum(control.opcode));
      return TextAtWidth(String(u"orvo").substr(0, length) + String(length - std::min<size_t>(length, 4), u'x'), width);
    }
    default: return std::nullopt;
  }
}

bool IsRouted(const SetupControl& control) {
  return GetStoredWidth(control) != 0 && !control.privateOffset && !IsDirectVariable(control.variable) &&
         !GetVariableRecord(control.variable)->cacheOnly;
}

// A fixture and what it shows.
struct Capture {
  const char* name;
  bool storesValues;  // Some of its questions keep their values in a varstore.
  // What the engine does not yet do that the loading or the saving of this capture asks of it, or a fault of the
  // capture's own. The test must then find that fault, and says when it is gone, so that these are emptied as the
  // engine is mended.
  const char* loadWaitsFor = nullptr;
  const char* saveWaitsFor = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Capture& capture) { return out << capture.name; }

class CapturedFormsTest : public ::testing::TestWithParam<Capture> {
 protected:
  CapturedFormsTest() {
    StartDriver();
    driver.emplace(fake::ReadHostFile(Ascii("captured_forms/") + GetParam().name + ".hii"));
  }

  template <typename Visit>
  void ForEachControl(Visit visit) const {
    ForEachLiveControl([&](const SetupControl& control) {
      if (control.hiiHandle == driver->HiiHandle()) visit(control);
    });
  }

  void Note(const SetupControl& control, const char* what) {
    problems.push_back(ToAscii(GetHiiString(control.hiiHandle, control.promptToken)) + ": " + what);
  }

  void Judge(const char* waitsFor) {
    for (const String& refused : driver->Refused()) problems.push_back("refused " + ToAscii(refused));
    if (!waitsFor) {
      EXPECT_THAT(problems, ::testing::IsEmpty());
      return;
    }
    EXPECT_THAT(problems, ::testing::Not(::testing::IsEmpty()))
        << "This capture no longer waits for " << waitsFor << ": take that off its entry.";
  }

  std::optional<CapturedDriver> driver;
  std::vector<Ascii> problems;
};

TEST_P(CapturedFormsTest, LoadsAndEvaluatesEveryConditionAndReadsEveryQuestion) {
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  const std::optional<FormSetTitle> title = GetFormSetTitle(driver->HiiHandle());
  ASSERT_TRUE(title);
  EXPECT_FALSE(GetHiiString(driver->HiiHandle(), title->title).empty());

  size_t questions = 0;
  ForEachControl([&](const SetupControl& control) {
    for (const ifr::Opcode* scope : ifr::EnclosingScopes(control.condition, control.opcode)) {
      ExpressionValue result;
      if (EFI_ERROR(EvaluateExpression(control, scope, result))) Note(control, "a condition fails");
    }
    EvaluateControlCondition(control);
    EvaluateDefaultExpression(control);
    questions += control.opcode && ifr::IsQuestion(control.opcode);
    if (IsRouted(control) && GetCachedVariable(control.variable).empty()) Note(control, "unreadable");
  });
  EXPECT_GT(questions, 0u);
  Judge(GetParam().loadWaitsFor);
}

// Where a control stands in its formset, from one visit to the next.
using ControlKey = std::tuple<uint16_t, uint16_t, uint16_t, uint16_t>;
ControlKey KeyOf(const SetupControl& control) {
  return {control.pageNumber, control.ordinal, control.subNumber, control.questionId};
}

TEST_P(CapturedFormsTest, EveryQuestionTakesAValueThatIsSavedAndReadAgain) {
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  std::vector<const SetupControl*> edited;
  ForEachControl([&](const SetupControl& control) {
    if (control.readOnly || !control.opcode || (!IsRouted(control) && !IsDirectVariable(control.variable))) return;
    const std::optional<Bytes> value = AnotherValue(control);
    if (!value) return;
    ASSERT_EQ(WriteQuestionBytes(control, *value), EFI_SUCCESS);
    edited.push_back(&control);
  });
  if (!GetParam().storesValues) {
    EXPECT_THAT(edited, ::testing::IsEmpty()) << "its questions are only answered by callbacks";
    return;
  }
  ASSERT_FALSE(edited.empty());
  // Read once all are written: of two questions over the same bytes the later one has the last word.
  std::map<ControlKey, Bytes> expected;
  for (const SetupControl* control : edited) {
    expected[KeyOf(*control)] = ReadQuestionBytes(*control, GetQuestionWidth(control->opcode));
  }

  if (SaveChangesWithoutPrompt() != SaveResult::Saved) problems.push_back("not saved");
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  size_t found = 0;
  ForEachControl([&](const SetupControl& control) {
    const auto value = expected.find(KeyOf(control));
    if (value == expected.end()) return;
    if (ReadQuestionBytes(control, value->second.size()) != value->second) Note(control, "lost its value");
    ++found;
  });
  EXPECT_EQ(found, expected.size());
  Judge(GetParam().saveWaitsFor);
}

// The platform's configuration driver installs its forms on a handle whose device path is one vendor node of its own
// file name. The platform's own form browser, traced on the bare platform, asks for the page's varstore with this
// header and the block "&OFFSET=0&WIDTH=0024", and routes "&OFFSET=0000&WIDTH=0020&VALUE=...&OFFSET=0020&WIDTH=0004
// &VALUE=..." back; the driver refuses both with EFI_NOT_FOUND and Progress at the start, as it refuses ours.
constexpr StringView kPlatformBrowsersHeader =
    u"GUID=1cc53572800cab4c87ac3b084a6304b1&NAME=004d00610069006e0046006f0072006d00530074006100740065"
    u"&PATH=01041400dfc5dcd907405e4390988970935504b27fff0400";

TEST(CapturedPlatformForm, IsAskedForAndSavedUnderTheHeaderThatThePlatformsOwnBrowserSends) {
  StartDriver();
  const CapturedDriver driver(fake::ReadHostFile("captured_forms/platform.hii"));
  const fake::RoutedStrings strings;
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  const SetupControl* resolution = nullptr;
  ForEachLiveControl([&](const SetupControl& control) {
    if (control.hiiHandle == driver.HiiHandle() && control.opcode->OpCode == EFI_IFR_ONE_OF_OP) resolution = &control;
  });
  ASSERT_NE(resolution, nullptr);
  ASSERT_EQ(WriteQuestionBytes(*resolution, NumberAtWidth(2, sizeof(uint32_t))), EFI_SUCCESS);
  ASSERT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);

  EXPECT_THAT(strings.requests, ::testing::Contains(String(kPlatformBrowsersHeader) + u"&OFFSET=0&WIDTH=24"));
  const String routed = String(kPlatformBrowsersHeader) + u"&OFFSET=0&WIDTH=24&VALUE=00000002" + String(64, u'0');
  EXPECT_THAT(strings.configurations, ::testing::ElementsAre(routed));
}

// A goto within the formset leads to the form that it names, on the first visit and after the driver has updated its
// forms.
TEST_P(CapturedFormsTest, EveryGotoLeadsToTheFormThatItNamesAlsoAfterAnUpdate) {
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  const auto check = [&](const char* when) {
    ForEachControl([&](const SetupControl& control) {
      if (!control.opcode || control.opcode->OpCode != EFI_IFR_REF_OP) return;
      if (control.opcode->Length >= offsetof(EFI_IFR_REF4, DevicePath)) return;
      const uint16_t formId = ifr::Read<EFI_IFR_REF>(control.opcode).FormId;
      if (formId == 0) return;
      const SetupPage* page = GetPageRecord(control.destinationPage);
      if (!page || page->hiiHandle != control.hiiHandle || page->formId != formId) {
        problems.push_back(ToAscii(GetHiiString(control.hiiHandle, control.promptToken)) + ": leads elsewhere " + when);
      }
    });
  };
  check("at first");
  driver->UpdateForms();
  ApplyFormSetNotifications();
  check("after an update");
  Judge(nullptr);
}

// The RAM disk driver fills its list of disks into its main form when that opens, and gives the size of a new disk,
// a question without storage, only when it is asked for the values: after each update of its forms too.
TEST(CapturedRamDiskForms, AQuestionWithoutStorageIsAskedForItsValueAgainWhenItsFormIsUpdated) {
  constexpr EFI_QUESTION_ID kSize = 8193;
  constexpr uint64_t kPageSize = 0x1000;
  StartDriver();
  CapturedDriver driver(fake::ReadHostFile("captured_forms/ram_disk.hii"));
  size_t asked = 0;
  driver.Answer([&](EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, EFI_IFR_TYPE_VALUE& value) {
    if (action != EFI_BROWSER_ACTION_RETRIEVE || question != kSize) return EFI_UNSUPPORTED;
    ++asked;
    value.u64 = kPageSize;
    return EFI_SUCCESS;
  });
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  const auto size = [&] {
    std::optional<uint64_t> value;
    ForEachLiveControl([&](const SetupControl& control) {
      if (control.hiiHandle == driver.HiiHandle() && control.questionId == kSize) value = ReadQuestionNumber(control);
    });
    return value;
  };
  EXPECT_EQ(size(), kPageSize);

  driver.UpdateForms();
  ApplyFormSetNotifications();
  EXPECT_EQ(size(), kPageSize) << "asked again";
  EXPECT_EQ(asked, 2u);
}

// The Secure Boot driver's mode is a question without storage. The driver updates its forms as its KEK and DB pages
// open; a mode that the user has chosen meanwhile stays chosen, and is what the driver is asked about after each
// update, as the board shows it to the driver.
TEST(CapturedSecureBootForms, AModeThatTheUserChoseSurvivesTheDriversUpdatesOfItsForms) {
  constexpr EFI_QUESTION_ID kMode = 4097;
  constexpr uint8_t kStandardMode = 0, kCustomMode = 1;
  StartDriver();
  CapturedDriver driver(fake::ReadHostFile("captured_forms/secure_boot.hii"));
  std::vector<uint8_t> retrieved;
  driver.Answer([&](EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, EFI_IFR_TYPE_VALUE& value) {
    if (action != EFI_BROWSER_ACTION_RETRIEVE || question != kMode) return EFI_UNSUPPORTED;
    retrieved.push_back(value.u8);
    return EFI_SUCCESS;
  });
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  const auto mode = [&]() -> const SetupControl* {
    const SetupControl* found = nullptr;
    ForEachLiveControl([&](const SetupControl& control) {
      if (control.hiiHandle == driver.HiiHandle() && control.questionId == kMode) found = &control;
    });
    return found;
  };
  ASSERT_TRUE(mode());
  ASSERT_TRUE(mode()->privateOffset) << "the mode has no storage";
  EXPECT_EQ(ReadQuestionNumber(*mode()), kStandardMode);

  ASSERT_EQ(WriteQuestionBytes(*mode(), AsBytes(kCustomMode)), EFI_SUCCESS);
  for (const char* update : {"the first update", "the second update"}) {
    driver.UpdateForms();
    ApplyFormSetNotifications();
    ASSERT_TRUE(mode()) << update;
    EXPECT_EQ(ReadQuestionNumber(*mode()), kCustomMode) << update;
  }
  EXPECT_THAT(retrieved, ::testing::ElementsAre(kStandardMode, kCustomMode, kCustomMode));

  // A visit that begins again starts from the form's own value.
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  EXPECT_EQ(ReadQuestionNumber(*mode()), kStandardMode);
  driver.UpdateForms();
  ApplyFormSetNotifications();
  EXPECT_EQ(ReadQuestionNumber(*mode()), kStandardMode);
}

// The package list with opcodes put after the label of this number (a GUID opcode, UEFI 2.10, section 33.3.8.3.31),
// as HII's UpdateForm does.
Bytes WithOpcodesAfterLabel(const Bytes& list, uint16_t label, ByteSpan opcodes) {
  constexpr size_t kListLength = offsetof(EFI_HII_PACKAGE_LIST_HEADER, PackageLength);
  constexpr size_t kLabelExtension = 2 + sizeof(EFI_GUID);  // after the header and the GUID: the kind, then the number
  constexpr uint8_t kLabelKind = 0;
  constexpr uint32_t kPackageLengthMask = 0xFFFFFF;
  Bytes result = list;
  size_t package = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  while (package + sizeof(uint32_t) <= result.size()) {
    const uint32_t header = *LoadAt<uint32_t>(ByteSpan(result).subspan(package));
    const size_t length = header & kPackageLengthMask;
    if ((header >> 24) == EFI_HII_PACKAGE_FORMS) {
      for (size_t at = package + sizeof(uint32_t); at + 2 <= package + length; at += result[at + 1] & 0x7F) {
        const ByteSpan op = ByteSpan(result).subspan(at);
        const bool isLabel = op[0] == EFI_IFR_GUID_OP && (op[1] & 0x7F) >= kLabelExtension + 3 &&
                             op[kLabelExtension] == kLabelKind &&
                             *LoadAt<uint16_t>(op.subspan(kLabelExtension + 1)) == label;
        if (!isLabel) continue;
        result.insert(result.begin() + at + (op[1] & 0x7F), opcodes.begin(), opcodes.end());
        const uint32_t grown = (header & ~kPackageLengthMask) | static_cast<uint32_t>(length + opcodes.size());
        CopyBytes(MutableByteSpan(result).subspan(package, sizeof(grown)), AsBytes(grown));
        const uint32_t listLength = static_cast<uint32_t>(result.size());
        CopyBytes(MutableByteSpan(result).subspan(kListLength, sizeof(listLength)), AsBytes(listLength));
        return result;
      }
    }
    package += length;
  }
  ADD_FAILURE() << "no label " << label;
  return result;
}

// The iSCSI driver lists the network cards in its MAC selection form when "Add an Attempt" is chosen, each a goto to
// its attempt form, and the browser then shows that form.
TEST(CapturedIscsiForms, AGotoThatTheDriverPutsIntoAFormIsShownThereAndLeadsToItsForm) {
  constexpr uint16_t kMacSelectionForm = 2, kAttemptForm = 3, kMacLabel = 0x3000, kFirstCard = 0x1000;
  StartDriver();
  CapturedDriver driver(fake::ReadHostFile("captured_forms/iscsi.hii"));
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  const auto pageOf = [&](uint16_t formId) -> const SetupPage* {
    for (size_t number = 0; const SetupPage* page = GetPageRecord(number); ++number) {
      if (page->hiiHandle == driver.HiiHandle() && page->formId == formId) return page;
    }
    return nullptr;
  };
  const SetupPage* macSelection = pageOf(kMacSelectionForm);
  ASSERT_NE(macSelection, nullptr);
  const uint16_t macSelectionNumber = macSelection->pageNumber;

  EFI_IFR_REF card{};
  card.Header = {EFI_IFR_REF_OP, sizeof(card), 0};
  card.Question.Header.Prompt = card.Question.Header.Help = GetPageRecord(kRootPage)->controls.front()->promptToken;
  card.Question.QuestionId = kFirstCard;
  card.Question.VarStoreInfo = 0xFFFF;
  card.Question.Flags = EFI_IFR_FLAG_CALLBACK;
  card.FormId = kAttemptForm;
  driver.UpdateForms(WithOpcodesAfterLabel(driver.List(), kMacLabel, AsBytes(card)));
  ApplyFormSetNotifications();

  macSelection = pageOf(kMacSelectionForm);
  ASSERT_NE(macSelection, nullptr);
  EXPECT_EQ(macSelection->pageNumber, macSelectionNumber) << "the page keeps its number";
  const auto shown = std::ranges::find_if(macSelection->controls, [](const SetupControl* control) {
    return control->questionId == kFirstCard && control->type == SetupControlType::Ref;
  });
  ASSERT_NE(shown, macSelection->controls.end());
  ASSERT_NE(pageOf(kAttemptForm), nullptr);
  EXPECT_EQ((*shown)->destinationPage, pageOf(kAttemptForm)->pageNumber);
}

// The HTTP boot driver makes a boot option of every configuration that it is routed, so a save routes its store only
// when one of its values changed.
TEST(CapturedHttpBootForms, ASaveRoutesTheDriversStoreOnlyWhenAValueInItChanged) {
  StartDriver();
  CapturedDriver driver(fake::ReadHostFile("captured_forms/http_boot.hii"));
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);
  ASSERT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);
  EXPECT_EQ(driver.Routed(), 0u) << "nothing changed";

  const SetupControl* uri = nullptr;
  ForEachLiveControl([&](const SetupControl& control) {
    if (control.hiiHandle == driver.HiiHandle() && control.type == SetupControlType::String) uri = &control;
  });
  ASSERT_NE(uri, nullptr);
  ASSERT_EQ(WriteQuestionBytes(*uri, TextAtWidth(u"http://192.0.2.1/boot.efi", GetQuestionWidth(uri->opcode))),
            EFI_SUCCESS);
  ASSERT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);
  EXPECT_EQ(driver.Routed(), 1u);
  ASSERT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);
  EXPECT_EQ(driver.Routed(), 1u) << "saved already";
}

// The TCG2 driver's form puts a NOT over a number (QUESTION_REF1, NOT, UINT64 0x17, EQUAL): that expression has no
// value, and its condition counts as false, as it would in any browser. The form's own fault, not the engine's.
constexpr char kNotOverANumber[] = "a condition whose NOT stands over a number";

INSTANTIATE_TEST_SUITE_P(FromTheBoard, CapturedFormsTest,
                         ::testing::Values(Capture{"platform", true}, Capture{"iscsi", true}, Capture{"ipv4", true},
                                           Capture{"ipv6", true}, Capture{"vlan", true}, Capture{"http_boot", true},
                                           Capture{"tls", true}, Capture{"ram_disk", false},
                                           Capture{"secure_boot", true}, Capture{"tcg2", true, kNotOverANumber},
                                           Capture{"option_rom", true}, Capture{"standard_opcodes", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// On the board all of these formsets are there at once, and many use the same question ids: each question keeps its
// own value, and every store is saved and read again, whatever the other formsets hold.
TEST(CapturedFormsTogether, QuestionsWithTheSameIdsInSeveralFormSetsKeepTheirOwnValues) {
  StartDriver();
  std::vector<std::unique_ptr<CapturedDriver>> drivers;
  for (const char* name : {"platform", "iscsi", "ipv4", "ipv6", "vlan", "http_boot", "tls", "ram_disk", "secure_boot",
                           "tcg2", "option_rom"}) {
    drivers.push_back(std::make_unique<CapturedDriver>(fake::ReadHostFile(Ascii("captured_forms/") + name + ".hii")));
  }
  const auto isCaptured = [&](const SetupControl& control) {
    return std::ranges::any_of(drivers, [&](const auto& driver) { return driver->HiiHandle() == control.hiiHandle; });
  };
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);

  std::vector<const SetupControl*> edited;
  ForEachLiveControl([&](const SetupControl& control) {
    if (!isCaptured(control) || control.readOnly || !control.opcode || !IsRouted(control)) return;
    if (const std::optional<Bytes> value = AnotherValue(control)) {
      ASSERT_EQ(WriteQuestionBytes(control, *value), EFI_SUCCESS);
      edited.push_back(&control);
    }
  });
  ASSERT_GT(edited.size(), 100u);
  std::map<ControlKey, Bytes> expected;
  for (const SetupControl* control : edited) {
    expected[KeyOf(*control)] = ReadQuestionBytes(*control, GetQuestionWidth(control->opcode));
  }
  EXPECT_EQ(SaveChangesWithoutPrompt(), SaveResult::Saved);
  ASSERT_EQ(LoadSetupState(), EFI_SUCCESS);

  std::vector<Ascii> lost;
  size_t found = 0;
  ForEachLiveControl([&](const SetupControl& control) {
    const auto value = expected.find(KeyOf(control));
    if (!isCaptured(control) || value == expected.end()) return;
    ++found;
    if (ReadQuestionBytes(control, value->second.size()) != value->second) {
      lost.push_back(ToAscii(GetHiiString(control.hiiHandle, control.promptToken)));
    }
  });
  EXPECT_EQ(found, expected.size());
  EXPECT_THAT(lost, ::testing::IsEmpty());
}

}  // namespace
}  // namespace orvo::test
