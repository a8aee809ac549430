// The records in which the engine keeps what it knows about variables, forms and questions. They are decoded from the
// setup-data blob at start-up, and made from the drivers' forms packages when setup is entered.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/strings.h"
#include "engine/variables/variable_index.h"
#include "uefi/types.h"

struct EFI_IFR_OP_HEADER;

namespace orvo {

// One NVRAM variable or HII varstore.
struct SetupVariable {
  EFI_GUID guid = {};
  String name;
  uint32_t attributes = 0;  // Zero stands for non-volatile with boot-service and runtime access.
  uint32_t varStoreId = 0;
  EFI_HII_HANDLE hiiHandle = nullptr;  // Of the formset that declared it; null while none has.
  uint16_t size = 0;                   // As declared.
  uint16_t nameToken = 0;              // Of a name/value variable.

  bool neverWritten = false;  // Writes to its store are skipped.
  bool cacheOnly = false;     // It has no store.
  bool efiVarStore = false;   // Reached with GetVariable and SetVariable, wherever it stands in the list.
  bool nameValue = false;
  bool operator==(const SetupVariable&) const = default;
};

struct FormSetGuidRecord {
  EFI_GUID guid = {};
  uint16_t formSetClass = 0;
  uint16_t subclass = 0;

  bool operator==(const FormSetGuidRecord&) const = default;
};

enum class SetupControlType : uint16_t {
  None = 0,  // A form's LOCKED or MODAL_TAG, which is not shown.
  Ref = 1,
  Label = 2,
  Text = 3,
  Date = 4,
  Time = 5,
  OneOf = 6,
  Subtitle = 8,
  InconsistentIf = 9,
  Checkbox = 10,
  Numeric = 11,
  Password = 13,
  MenuTabBar = 14,
  OrderedList = 15,
  String = 19,
  NoSubmitIf = 22,
  Action = 27,
  ResetButton = 28,
  Rule = 29,
  MarkedCheckbox = 31,  // A checkbox marked by a vendor GUID opcode.
  WarningIf = 32,
};

// What the user access level may do with a control. Any but Default overrides the control's conditions.
enum class AccessAttribute : uint8_t { Default = 0, Always = 1, GrayedForUser = 2, HiddenFromUser = 3 };

struct DefaultStoreValue {
  uint16_t storeId = 0;
  Bytes value;

  bool operator==(const DefaultStoreValue&) const = default;
};

inline constexpr uint16_t kNoPage = 0xFFFF;
inline constexpr uint16_t kRootPage = 0;

// One question, statement or check of a form.
struct SetupControl {
  EFI_HII_HANDLE hiiHandle = nullptr;  // Null while the control is not bound to a live formset.
  SetupControlType type = SetupControlType::None;
  VariableIndex variable = VariableIndex::Setup;
  uint16_t questionId = 0;  // For a rule, its rule id; for a check, the id of the question that it is about.
  uint16_t promptToken = 0;
  uint16_t helpToken = 0;
  uint16_t devicePathToken = 0;  // From a VARSTORE_DEVICE in the question's scope.

  uint16_t pageNumber = 0;
  uint16_t destinationPage = kNoPage;  // Of a REF.
  uint16_t targetQuestionId = 0;       // Of a REF2 or later.

  // With the page's form id, these two identify the control from one boot to the next.
  uint16_t ordinal = 0;
  uint16_t subNumber = 0;

  const EFI_IFR_OP_HEADER* opcode = nullptr;     // Null for INCONSISTENT_IF and NO_SUBMIT_IF.
  const EFI_IFR_OP_HEADER* condition = nullptr;  // The outermost open condition; for a rule, its expression.
  const EFI_IFR_OP_HEADER* check = nullptr;      // The INCONSISTENT_IF or NO_SUBMIT_IF of those two types.
  std::shared_ptr<const Bytes> ifr;              // Keeps the bytes behind the three alive.

  // Of a question without storage: its place in its formset's cache-only variable.
  std::optional<uint16_t> privateOffset;

  // Static controls only: where those two are. The opcode counts from the forms package, the condition from the opcode
  // (or from the package without one). Zero means none.
  int64_t opcodeOffset = 0;
  int64_t conditionOffset = 0;

  bool visible = true;  // Clear on the static entries of the root page.
  AccessAttribute access = AccessAttribute::Default;
  bool resetRequired = false;
  bool readOnly = false;
  bool interactive = false;  // The question's driver is called back.
  bool defaultByExpression = false;
  bool refreshedByEvent = false;
  bool hasReadWriteMap = false;
  uint8_t refresh = 0;  // The refresh period in fifths of a second; zero for none.

  // Both have the same size, and are empty when the question has no default.
  Bytes manufacturingDefault;
  Bytes standardDefault;
  std::vector<DefaultStoreValue> storeDefaults;

  size_t DefaultWidth() const { return standardDefault.size(); }

  // Field by field: the IFR pointers are compared as pointers.
  bool operator==(const SetupControl&) const = default;
};

// One form.
struct SetupPage {
  EFI_HII_HANDLE hiiHandle = nullptr;  // Null while the page is not bound to a live formset.
  uint16_t formSetIndex = 0;           // In SetupData::formSets.
  uint16_t formId = 0;
  uint16_t titleToken = 0;
  uint16_t pageNumber = 0;
  uint16_t parentPage = kRootPage;

  bool notATab = false;
  bool modal = false;
  bool dynamic = false;  // The top page of a formset that the static data does not know.
  bool standardFormMap = false;
  bool detached = false;  // Its formset has just been removed, and may yet come back with new forms.

  std::vector<SetupControl*> controls;  // In form order; owned by the SetupData.
};

enum class SpecialVariableKind : uint32_t {
  None = 0,
  BootOrder = 1,
  SpecialAction = 2,
  DriverCallback = 3,
  Language = 5,
  LegacyGroupOrder = 7,
  DriveSecurity = 8,
  DynamicPages = 14,
  DriverHealthList = 16,
  DriverHealthItem = 17,
  DriverOrder = 18,
};

// Marks a variable as special: a control whose condition tests it is a generated list or an engine action.
struct SpecialVariable {
  EFI_GUID guid = {};  // The variable's GUID, and also the name of the firmware file that launchesFvFile starts.
  SpecialVariableKind kind = SpecialVariableKind::None;
  bool launchesFvFile = false;
  std::vector<String> launchPaths;  // Tried in turn on every file system.
  bool notifiesDriver = false;      // The control's driver is called back before the list is generated.
  bool operator==(const SpecialVariable&) const = default;
};

// The tokens of the text browser's banner lines.
struct ScreenConfigRecord {
  uint16_t titleToken = 0;
  uint16_t versionToken = 0;
  uint16_t bannerToken = 0;
};

}  // namespace orvo
