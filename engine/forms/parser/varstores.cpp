// Matches varstore declarations with the list of setup variables.
#include "engine/forms/parser/varstores.h"

#include "engine/forms/parser/limits.h"
#include "engine/forms/parser/question_details.h"
#include "engine/forms/question.h"
#include "engine/setup_data/setup_data.h"
#include "engine/strings/hii_strings.h"
#include "engine/variables/cache.h"

namespace orvo {
namespace {

using ifr::Opcode;

bool IsVarStore(const Opcode* op) { return op->OpCode >= EFI_IFR_VARSTORE_OP && op->OpCode <= EFI_IFR_VARSTORE_EFI_OP; }

String NameAt(const Opcode* op, size_t offset) {
  const AsciiView field = AsAscii(ifr::Tail(op, offset));
  return ToUtf16(field.substr(0, field.find('\0')));
}

SetupVariable Decode(const Opcode* op) {
  if (op->OpCode == EFI_IFR_VARSTORE_OP) {
    const auto store = ifr::Read<EFI_IFR_VARSTORE>(op);
    return {.guid = store.Guid, .name = NameAt(op, sizeof(store)), .varStoreId = store.VarStoreId, .size = store.Size};
  }
  if (op->OpCode == EFI_IFR_VARSTORE_NAME_VALUE_OP) {
    const auto store = ifr::Read<EFI_IFR_VARSTORE_NAME_VALUE>(op);
    return {.guid = store.Guid, .varStoreId = store.VarStoreId, .nameValue = true};
  }
  const auto store = ifr::Read<EFI_IFR_VARSTORE_EFI>(op);
  return {.guid = store.Guid,
          .name = NameAt(op, sizeof(store)),
          .attributes = store.Attributes,
          .varStoreId = store.VarStoreId,
          .size = store.Size,
          .efiVarStore = true};
}

// A variable in NVRAM is the same for everyone. A driver's own varstore is not, even if another device has its name.
bool IsSameVariable(VariableIndex index, const SetupVariable& declared) {
  const SetupVariable& known = *GetVariableRecord(index);
  if (known.guid != declared.guid || known.nameValue != declared.nameValue) return false;
  if (declared.nameValue) return !known.hiiHandle || known.hiiHandle == declared.hiiHandle;
  if (known.name != declared.name || (known.cacheOnly && known.name.empty())) return false;
  return known.hiiHandle == declared.hiiHandle || index == VariableIndex::Setup || IsDirectVariable(index) ||
         (!known.hiiHandle && known.size == declared.size);
}

template <typename Predicate>
std::optional<VariableIndex> FindVariableIf(Predicate matches) {
  for (size_t position = 0; GetVariableRecord(VariableAt(position)); ++position) {
    if (matches(VariableAt(position))) return VariableAt(position);
  }
  return std::nullopt;
}

VariableIndex AppendVariableRecord(SetupVariable variable) {
  const VariableIndex index = CurrentSetupData().AddVariable(std::move(variable));
  if (ToPosition(index) + 1 == kMaxVariables) ReportParserLimit(u"Reached VKS Maximum supported variables");
  return index;
}

}  // namespace

VarStoreMap::VarStoreMap(FormSetEntry& entry) : entry_(entry) {
  for (const Opcode* op : ifr::Inside(ifr::FormSetOf(*entry.package))) {
    if (IsVarStore(op)) RegisterVarStore(op);
  }
  entry.firstVarStore = rows_.empty() ? std::nullopt : std::optional(rows_.front().variable);
}

void VarStoreMap::RegisterVarStore(const Opcode* op) {
  SetupVariable declared = Decode(op);
  declared.hiiHandle = entry_.hiiHandle;
  const auto varStoreId = static_cast<uint16_t>(declared.varStoreId);
  const auto index = FindVariableIf([&](VariableIndex each) { return IsSameVariable(each, declared); });
  if (!index) return rows_.push_back({varStoreId, AppendVariableRecord(std::move(declared))});

  SetupVariable& known = *GetVariableRecord(*index);
  known.hiiHandle = declared.hiiHandle;
  known.varStoreId = declared.varStoreId;
  known.efiVarStore = declared.efiVarStore;
  if (!declared.nameValue) known.size = declared.size;
  rows_.push_back({varStoreId, *index});
}

void VarStoreMap::Bind(SetupControl& question) {
  const EFI_IFR_QUESTION_HEADER header = ifr::QuestionHeader(question.opcode);
  const auto row =
      std::find_if(rows_.begin(), rows_.end(), [&](const Row& each) { return each.varStoreId == header.VarStoreId; });
  if (header.VarStoreId == 0 || row == rows_.end()) return BindPrivately(question);

  question.variable = row->variable;
  if (GetVariableRecord(row->variable)->nameValue) question.variable = NameValueVariable(row->variable, question);
  SetupVariable& variable = *GetVariableRecord(question.variable);
  if (!variable.nameValue && !variable.efiVarStore) return;
  variable.nameToken = header.VarStoreInfo;
  if (variable.name.empty()) variable.name = GetHiiString(entry_.hiiHandle, header.VarStoreInfo);
}

// Each name of a name/value varstore is a variable of its own; the first takes the record of the declaration.
VariableIndex VarStoreMap::NameValueVariable(VariableIndex first, const SetupControl& question) {
  SetupVariable named = *GetVariableRecord(first);
  const bool firstIsFree = named.name.empty();
  named.name = GetHiiString(entry_.hiiHandle, ifr::QuestionHeader(question.opcode).VarStoreInfo);
  named.size = static_cast<uint16_t>(DeclaredWidth(question.opcode));
  if (named.name.empty()) return first;

  std::optional<VariableIndex> index = FindVariableIf(
      [&](VariableIndex each) { return IsSameVariable(each, named) && GetVariableRecord(each)->name == named.name; });
  if (!index && firstIsFree) index = first;
  if (!index) return AppendVariableRecord(std::move(named));
  *GetVariableRecord(*index) = std::move(named);
  return *index;
}

void VarStoreMap::BindPrivately(SetupControl& question) {
  if (!entry_.privateVariable) {
    entry_.privateVariable = AppendVariableRecord(
        {.guid = entry_.identity.guid, .hiiHandle = entry_.hiiHandle, .neverWritten = true, .cacheOnly = true});
  }
  question.variable = *entry_.privateVariable;

  const size_t width = std::max(DeclaredWidth(question.opcode), question.DefaultWidth());
  std::vector<PrivateSlot>& slots = entry_.privateSlots;
  auto slot = std::lower_bound(slots.begin(), slots.end(), question.questionId,
                               [](const PrivateSlot& each, uint16_t id) { return each.questionId < id; });
  if (slot == slots.end() || slot->questionId != question.questionId || slot->width < width) {
    // Should the 64 KiB of a varstore ever be used up, the remaining questions share their end.
    uint16_t& size = GetVariableRecord(question.variable)->size;
    slot = slots.insert(slot, {question.questionId, size, width});
    if (size + width < UINT16_MAX) size += width;
  }
  question.privateOffset = slot->offset;
}

void UnbindVarStores(EFI_HII_HANDLE hiiHandle) {
  for (const VariableIndex index : AllVariables()) {
    SetupVariable& variable = *GetVariableRecord(index);
    if (variable.hiiHandle != hiiHandle) continue;
    variable.hiiHandle = nullptr;
    if (!IsDirectVariable(index)) ReplaceCachedVariable(index, {});
  }
}

}  // namespace orvo
