// The board's share of the POST screen: the font for its nine languages, the firmware's version, the opening lines
// and the progress bar.
#include <algorithm>

#include "base/event.h"
#include "base/format.h"
#include "base/nvram.h"
#include "base/protocols.h"
#include "base/release.h"
#include "board/common/processor_name.h"
#include "generated/post_texts.h"
#include "generated/settings.h"
#include "uefi/block_io.h"
#include "uefi/board/firmware_version.h"
#include "uefi/board/password_variable.h"
#include "uefi/board/setup_engine.h"
#include "uefi/board/stages.h"
#include "uefi/hii_database.h"
#include "uefi/hii_string.h"
#include "uefi/text_output.h"

namespace orvo {
namespace {

constexpr uint8_t kWhite = 0x0F;
constexpr uint8_t kLightGray = 0x07;
constexpr uint8_t kLightCyan = 0x0B;

// The bar takes one step with the logo and one at each of these.
constexpr EFI_GUID kProgressStages[] = {stage::kBeforeBootFlowRow, stage::kBeforeTimeout, stage::kAfterTimeout};

EFI_HII_HANDLE strings = nullptr;
Ascii versionRecord;

Ascii ReleaseYear() {
  const String date = ToUtf16(BiosDate());
  return ToAscii(date.substr(date.rfind(u'/') + 1));
}

EFI_STATUS EFIAPI GetRecord(FirmwareVersionRecord id, const char** record) {
  if (!record) return EFI_INVALID_PARAMETER;
  if (id != FirmwareVersionRecord::Setup) return EFI_NOT_FOUND;
  *record = versionRecord.c_str();
  return EFI_SUCCESS;
}

FirmwareVersionProtocol firmwareVersion{.GetRecord = GetRecord};

// In the platform's language, or else in English.
String TextOf(PostText text) {
  auto* hii = Locate<EFI_HII_STRING_PROTOCOL>();
  const Bytes platformLanguage = ReadVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value_or(Bytes());
  for (const Ascii& language : {Ascii(AsAscii(platformLanguage)), Ascii("en-US")}) {
    char16_t line[128];
    size_t size = sizeof line;
    if (!EFI_ERROR(hii->GetString(hii, language.c_str(), strings, static_cast<uint16_t>(text), line, &size, nullptr))) {
      return line;
    }
  }
  return {};
}

size_t CountDrives() {
  const std::vector<EFI_HANDLE> handles = HandlesWith<EFI_BLOCK_IO_PROTOCOL>();
  return std::count_if(handles.begin(), handles.end(), [](EFI_HANDLE handle) {
    return !ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(handle)->Media->LogicalPartition;
  });
}

// The engine keeps to whatever mode the console is in, and the platform starts it in the smallest.
void SelectLargeTextMode(const SetupEngineProtocol& engine) {
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = gST->ConOut;
  for (int32_t mode = 0; console && mode < console->Mode->MaxMode; ++mode) {
    size_t columns = 0;
    size_t rows = 0;
    console->QueryMode(console, mode, &columns, &rows);
    if (columns == engine.columns && rows == engine.rows) console->SetMode(console, mode);
  }
}

void PrintOpeningLines(SetupEngineProtocol& engine) {
  const auto print = [&](uint8_t color, const String& line) {
    engine.SetPostAttribute(color);
    engine.PostMessage(line.c_str());
  };
  print(kWhite, Format(TextOf(PostText::BoardLine), settings::kBoardModel, BiosVersion(), ToUtf16(BiosDate())));
  print(kLightGray, Format(TextOf(PostText::CopyrightLine), settings::kSetupVersion, ReleaseYear()) + u"\n");
  print(kLightGray, Format(TextOf(PostText::ProcessorLine), ProcessorName()));
  print(kLightGray, Format(TextOf(PostText::DrivesLine), CountDrives()) + u"\n");
  print(kLightCyan, TextOf(PostText::KeysLine) + u"\n");
  engine.SetPostAttribute(0);
}

void EFIAPI StepProgress(EFI_EVENT, void* engine) { static_cast<SetupEngineProtocol*>(engine)->StepPostProgressBar(); }

// The bar must exist before the logo is drawn, so there is none when the logo is going to change the resolution.
void CreateProgressBar(SetupEngineProtocol& engine) {
  const auto* graphics = Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  const auto stored = ReadVariableAs<PasswordVariable>(PasswordVariable::kName, PasswordVariable::kGuid);
  if (!graphics || (stored && stored->quietBoot == QuietBoot::NativeResolution)) return;

  constexpr size_t kHeight = 8;
  const size_t screenWidth = graphics->Mode->Info->HorizontalResolution;
  const size_t width = screenWidth / 4;
  engine.InitPostProgressBar((screenWidth - width) / 2, graphics->Mode->Info->VerticalResolution * 2 / 3, width,
                             kHeight, 1 + std::size(kProgressStages));
  for (const EFI_GUID& stage : kProgressStages) Event::OnProtocol(stage, TPL_CALLBACK, StepProgress, &engine).Release();
}

}  // namespace

EFI_STATUS ImageMain() {
  auto* database = Locate<EFI_HII_DATABASE_PROTOCOL>();
  const auto* packages = ProtocolOn<EFI_HII_PACKAGE_LIST_HEADER>(gImageHandle);
  if (!database || !packages) return EFI_NOT_FOUND;
  if (const EFI_STATUS status = database->NewPackageList(database, packages, nullptr, &strings); EFI_ERROR(status)) {
    return status;
  }

  versionRecord = Ascii(settings::kSetupVersion) + ' ' + ReleaseYear();
  InstallOnNewHandle(firmwareVersion);

  if (auto* engine = Locate<SetupEngineProtocol>()) {
    SelectLargeTextMode(*engine);
    PrintOpeningLines(*engine);
    CreateProgressBar(*engine);
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
