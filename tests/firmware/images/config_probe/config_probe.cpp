// Tries configuration strings (UEFI 2.10, section 35.2.1) on the driver of an option ROM's formset, straight through
// its Config Access and through the platform's Config Routing, and logs what the driver answers to each and what it
// holds afterwards. The formset's varstore is a name/value one; the value tried is an address.
#include <algorithm>

#include "base/config_strings.h"
#include "base/debug.h"
#include "base/hardware.h"
#include "base/pool.h"
#include "base/protocols.h"
#include "engine/defaults/default_sets.h"
#include "engine/forms/config/config_routing.h"
#include "engine/forms/form_browser.h"
#include "engine/forms/formsets.h"
#include "engine/forms/parser/forms_package.h"
#include "engine/setup_data/records.h"
#include "engine/setup_data/setup_data.h"
#include "engine/startup/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "uefi/pci_io.h"

namespace orvo {
namespace {

constexpr AsciiView kAddress = "10.0.2.99";
constexpr AsciiView kOtherAddress = "10.0.2.98";  // tried with the card's EEPROM watched
constexpr StringView kFormSetPrefix = u"iPXE";
constexpr StringView kSetting = u"ip";
constexpr long kHeaderElements = 3;  // GUID, NAME and PATH

struct Driver {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
  String header;  // GUID, an empty NAME and PATH, as setup builds it for a name/value varstore
};

enum class Way { Direct, Routed };

const char* NameOf(Way way) { return way == Way::Direct ? "direct" : "routed"; }

String Digits(uint64_t value, unsigned count, bool upper) {
  const char* const digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  String text(count, u'0');
  for (unsigned at = count; at-- > 0; value >>= 4) text[at] = digits[value & 0xF];
  return text;
}

// Each character as `digits` hexadecimal digits: 4 for a UTF-16 unit, 2 for a byte.
String Encode(AsciiView text, unsigned digits, bool upper) {
  String encoded;
  for (const char character : text) encoded += Digits(static_cast<uint8_t>(character), digits, upper);
  return encoded;
}

// The value of the setting in an answer, as text; "(none)" when the answer has none.
String ValueIn(StringView answer) {
  const String key = u"&" + String(kSetting) + u"=";
  const size_t at = answer.find(key);
  if (at == StringView::npos) return u"(none)";
  Bytes text(2 * kAddress.size() + 2, 0);
  if (!DecodeNameValue(answer.substr(at + 1), kSetting, text)) return u"(none)";
  return u"\"" + LoadString(text) + u"\"";
}

EFI_STATUS Extract(const Driver& driver, Way way, const String& request, String& answer) {
  const char16_t* progress = nullptr;
  PoolPtr<char16_t> results;
  const EFI_STATUS status =
      way == Way::Direct
          ? driver.access->ExtractConfig(driver.access, request.c_str(), &progress, results.Out())
          : gHii.configRouting->ExtractConfig(gHii.configRouting, request.c_str(), &progress, results.Out());
  answer = EFI_ERROR(status) ? String() : String(ViewOf(results.Get()));
  return status;
}

String ReadBack(const Driver& driver) {
  String answer;
  const EFI_STATUS status = Extract(driver, Way::Direct, driver.header + u"&" + String(kSetting), answer);
  return EFI_ERROR(status) ? Format(u"(%r)", status) : ValueIn(answer);
}

// Where Progress points, counted from the start of the string.
long PlaceOf(const String& sent, const char16_t* progress) {
  const bool inside = progress >= sent.c_str() && progress <= sent.c_str() + sent.size();
  return inside ? progress - sent.c_str() : -1;
}

void Route(const Driver& driver, Way way, AsciiView label, const String& configuration) {
  const char16_t* progress = nullptr;
  const EFI_STATUS status = way == Way::Direct
                                ? driver.access->RouteConfig(driver.access, configuration.c_str(), &progress)
                                : gHii.configRouting->RouteConfig(gHii.configRouting, configuration.c_str(), &progress);
  DebugPrint("config probe: route %a %a: %r at %d of %d, then holds %s\n", label, NameOf(way), status,
             PlaceOf(configuration, progress), configuration.size(), ReadBack(driver));
}

void ReportRead(const Driver& driver, Way way, AsciiView label, const String& request) {
  String answer;
  const EFI_STATUS status = Extract(driver, way, request, answer);
  const long elements = std::count(answer.begin(), answer.end(), u'=');
  DebugPrint("config probe: extract %a %a: %r, %d settings, holds %s\n", label, NameOf(way), status,
             elements > kHeaderElements ? elements - kHeaderElements : 0, ValueIn(answer));
}

// The card's own storage, where it has one that we can read: the 93C46 serial EEPROM of a Realtek 8139, reached
// through the card's 9346 command register in its I/O space. 64 words of 16 bits, six address bits.
namespace eeprom {

constexpr uint16_t kVendorRealtek = 0x10EC;
constexpr uint16_t kDevice8139 = 0x8139;
constexpr uint32_t kPciVendorOffset = 0x00;
constexpr uint32_t kPciIoBarOffset = 0x10;
constexpr uint32_t kIoBarMask = ~0x3u;
constexpr uint16_t kCommandRegister = 0x50;
constexpr uint8_t kProgramMode = 0x80;
constexpr uint8_t kChipSelect = 0x08;
constexpr uint8_t kClock = 0x04;
constexpr uint8_t kDataIn = 0x02;
constexpr uint8_t kDataOut = 0x01;
constexpr unsigned kAddressBits = 6;
constexpr unsigned kWords = 1u << kAddressBits;
constexpr unsigned kWordBits = 16;
// Start bit and opcode, sent before the address: read is 110, write 101, write-enable 100 with address 11xxxx.
constexpr uint32_t kRead = 0b110, kWrite = 0b101, kEnable = 0b100;
constexpr uint32_t kEnableAddress = 0b110000;
constexpr unsigned kCommandBits = 3;
constexpr unsigned kWriteWaitPolls = 100000;

std::optional<uint16_t> FindCard() {
  for (EFI_HANDLE handle : HandlesWith<EFI_PCI_IO_PROTOCOL>()) {
    auto* pci = ProtocolOn<EFI_PCI_IO_PROTOCOL>(handle);
    uint16_t ids[2] = {};
    uint32_t bar = 0;
    if (!pci || EFI_ERROR(pci->Pci.Read(pci, EfiPciIoWidthUint16, kPciVendorOffset, 2, ids))) continue;
    if (ids[0] != kVendorRealtek || ids[1] != kDevice8139) continue;
    if (EFI_ERROR(pci->Pci.Read(pci, EfiPciIoWidthUint32, kPciIoBarOffset, 1, &bar))) continue;
    return static_cast<uint16_t>(bar & kIoBarMask);
  }
  return std::nullopt;
}

struct Wires {
  uint16_t port;

  void Set(uint8_t lines) const { hardware::Out8(port, kProgramMode | lines); }
  void Send(uint32_t bits, unsigned count) const {
    while (count-- > 0) {
      const uint8_t data = (bits >> count) & 1 ? kDataIn : 0;
      Set(kChipSelect | data);
      Set(kChipSelect | data | kClock);
      Set(kChipSelect | data);
    }
  }
  uint16_t Receive() const {
    uint16_t word = 0;
    for (unsigned bit = 0; bit < kWordBits; ++bit) {
      Set(kChipSelect | kClock);
      word = static_cast<uint16_t>(word << 1 | (hardware::In8(port) & kDataOut));
      Set(kChipSelect);
    }
    return word;
  }
  void Deselect() const { Set(0); }
  void Leave() const { hardware::Out8(port, 0); }
};

std::vector<uint16_t> ReadAll(uint16_t port) {
  const Wires wires{static_cast<uint16_t>(port + kCommandRegister)};
  std::vector<uint16_t> words;
  for (unsigned address = 0; address < kWords; ++address) {
    wires.Send(kRead << kAddressBits | address, kCommandBits + kAddressBits);
    words.push_back(wires.Receive());
    wires.Deselect();
  }
  wires.Leave();
  return words;
}

// True when the chip said it was ready again after the write.
bool WriteWord(uint16_t port, unsigned address, uint16_t word) {
  const Wires wires{static_cast<uint16_t>(port + kCommandRegister)};
  wires.Send(kEnable << kAddressBits | kEnableAddress, kCommandBits + kAddressBits);
  wires.Deselect();
  wires.Send(kWrite << kAddressBits | address, kCommandBits + kAddressBits);
  wires.Send(word, kWordBits);
  wires.Deselect();
  wires.Set(kChipSelect);
  bool ready = false;
  for (unsigned poll = 0; poll < kWriteWaitPolls && !ready; ++poll) ready = hardware::In8(wires.port) & kDataOut;
  wires.Deselect();
  wires.Leave();
  return ready;
}

unsigned Differences(const std::vector<uint16_t>& before, const std::vector<uint16_t>& after) {
  unsigned count = 0;
  for (size_t at = 0; at < before.size() && at < after.size(); ++at) count += before[at] != after[at];
  return count;
}

}  // namespace eeprom

// Whether a refused configuration left anything in the card's EEPROM, and whether the EEPROM keeps a word at all.
void ProbeEeprom(const Driver& driver, const String& configuration) {
  constexpr size_t kWordsShown = 10;  // The card's identifiers and its MAC address.
  const std::optional<uint16_t> port = eeprom::FindCard();
  if (!port) return;
  const std::vector<uint16_t> before = eeprom::ReadAll(*port);
  String first;
  for (size_t at = 0; at < kWordsShown; ++at) first += Format(u" %04x", before[at]);
  DebugPrint("config probe: eeprom reads:%s\n", first);
  Route(driver, Way::Direct, "with the EEPROM watched", configuration);
  const std::vector<uint16_t> after = eeprom::ReadAll(*port);
  DebugPrint("config probe: eeprom words changed by the configuration: %d\n", eeprom::Differences(before, after));

  constexpr unsigned kLastWord = eeprom::kWords - 1;
  const uint16_t trial = static_cast<uint16_t>(~after[kLastWord]);
  const bool ready = eeprom::WriteWord(*port, kLastWord, trial);
  const uint16_t kept = eeprom::ReadAll(*port)[kLastWord];
  DebugPrint("config probe: eeprom word written directly: %a, ready %a\n", kept == trial ? "kept" : "not kept",
             ready ? "yes" : "no");
  eeprom::WriteWord(*port, kLastWord, after[kLastWord]);
}

void Probe(EFI_HII_HANDLE hiiHandle) {
  Driver driver;
  const std::optional<DevicePath> path = GetFormSetDevicePath(hiiHandle);
  if (EFI_ERROR(FindConfigAccess(hiiHandle, driver.access)) || !path) return;
  for (const VariableIndex index : AllVariables()) {
    const SetupVariable& variable = *GetVariableRecord(index);
    if (variable.hiiHandle == hiiHandle && variable.nameValue) {
      driver.header = BuildConfigHeader(variable.guid, StringView(), path->View());
    }
  }

  for (const Way way : {Way::Direct, Way::Routed}) {
    ReportRead(driver, way, "one setting", driver.header + u"&" + String(kSetting));
    ReportRead(driver, way, "every setting", driver.header);
  }
  String everything;  // sent back unchanged at the end
  Extract(driver, Way::Direct, driver.header, everything);

  const String withHeader = driver.header + u"&" + String(kSetting) + u"=";
  const struct {
    AsciiView label;
    String configuration;
  } trials[] = {
      {"2 digits a byte", withHeader + Encode(kAddress, 2, false)},
      {"2 digits a byte upper", withHeader + Encode(kAddress, 2, true)},
      {"text as it stands", withHeader + ToUtf16(kAddress)},
      {"unknown setting", driver.header + u"&no-such-setting=" + Encode(kAddress, 4, false)},
      {"4 digits a unit upper", withHeader + Encode(kAddress, 4, true)},
      {"empty", withHeader},
      {"4 digits a unit", withHeader + Encode(kAddress, 4, false)},
      {"empty again", withHeader},
      {"without header", String(kSetting) + u"=" + Encode(kAddress, 4, false)},
      {"every setting unchanged", everything},
  };
  for (const auto& trial : trials) {
    if (trial.configuration.empty()) continue;  // The driver gave no answer to send back.
    for (const Way way : {Way::Direct, Way::Routed}) Route(driver, way, trial.label, trial.configuration);
  }
  ProbeEeprom(driver, withHeader + Encode(kOtherAddress, 4, false));
}

}  // namespace

EFI_STATUS ImageMain() {
  LocateHiiProtocols();
  LoadSetupData(gImageHandle);
  BuildLanguageList();
  RemoveForeignFormBrowser();
  InstallOnNewHandle(gFormBrowser);
  LoadSetupState();
  ApplyFormSetNotifications();
  std::vector<EFI_HII_HANDLE> formSets;
  ListFormSetHandles(formSets);
  for (EFI_HII_HANDLE formSet : formSets) {
    const std::optional<FormSetTitle> title = GetFormSetTitle(formSet);
    if (title && GetHiiString(formSet, title->title).starts_with(kFormSetPrefix)) Probe(formSet);
  }
  DebugPrint("config probe: done\n");
  while (true) gBS->Stall(1000);  // The formsets' drivers hold on to this image's form browser.
}

}  // namespace orvo
