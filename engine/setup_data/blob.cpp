// Turns the stored setup data into records.
#include "engine/setup_data/blob.h"

namespace orvo {
namespace {

SetupVariable DecodeVariable(const StoredVariable& stored) {
  SetupVariable variable;
  variable.guid = stored.guid;
  variable.name = FieldText(stored.name);
  variable.attributes = stored.attributes;
  variable.varStoreId = stored.varStoreId;
  variable.size = stored.size;
  variable.nameToken = stored.nameToken;
  variable.neverWritten = stored.flags & StoredVariable::kNeverWritten;
  variable.cacheOnly = stored.flags & StoredVariable::kCacheOnly;
  variable.efiVarStore = stored.flags & StoredVariable::kEfiVarStore;
  variable.nameValue = stored.flags & StoredVariable::kNameValue;
  return variable;
}

StoredVariable EncodeVariable(const SetupVariable& variable) {
  StoredVariable stored = {};
  stored.guid = variable.guid;
  CopyToField(stored.name, variable.name);
  stored.attributes = variable.attributes;
  stored.varStoreId = variable.varStoreId;
  stored.size = variable.size;
  stored.nameToken = variable.nameToken;
  stored.hiiHandle = reinterpret_cast<uintptr_t>(variable.hiiHandle);
  if (variable.neverWritten) stored.flags |= StoredVariable::kNeverWritten;
  if (variable.cacheOnly) stored.flags |= StoredVariable::kCacheOnly;
  if (variable.efiVarStore) stored.flags |= StoredVariable::kEfiVarStore;
  if (variable.nameValue) stored.flags |= StoredVariable::kNameValue;
  return stored;
}

SpecialVariable DecodeSpecialVariable(const StoredSpecialVariable& stored) {
  SpecialVariable special;
  special.guid = stored.guid;
  if (stored.flags & StoredSpecialVariable::kHasKind) special.kind = stored.kind;
  special.launchesFvFile = stored.flags & StoredSpecialVariable::kLaunchesFvFile;
  special.notifiesDriver = stored.flags & StoredSpecialVariable::kNotifiesDriver;
  if (stored.flags & StoredSpecialVariable::kLaunchesPaths) {
    for (StringView paths = FieldText(stored.paths); !paths.empty();) {
      special.launchPaths.emplace_back(TakeUntil(paths, u'|'));
    }
  }
  return special;
}

SetupPage DecodePage(const StoredPage& stored) {
  SetupPage page;
  page.formSetIndex = stored.formSetIndex;
  page.formId = stored.formId;
  page.titleToken = stored.titleToken;
  page.parentPage = stored.parentPage;
  page.notATab = stored.flags & StoredPage::kNotATab;
  page.modal = stored.flags & StoredPage::kModal;
  page.dynamic = stored.flags & StoredPage::kDynamic;
  page.standardFormMap = stored.flags & StoredPage::kStandardFormMap;
  return page;
}

void DecodeControlFlags(const StoredControl& stored, SetupControl& control) {
  control.visible = stored.flags & StoredControl::kVisible;
  control.access = static_cast<AccessAttribute>((stored.flags & StoredControl::kAccessMask) >> 1);
  control.resetRequired = stored.flags & StoredControl::kResetRequired;
  control.readOnly = stored.flags & StoredControl::kReadOnly;
  control.interactive = stored.flags & StoredControl::kInteractive;
  control.defaultByExpression = stored.flags & StoredControl::kDefaultByExpression;
  control.refreshedByEvent = stored.moreFlags & StoredControl::kRefreshedByEvent;
  control.hasReadWriteMap = stored.moreFlags & StoredControl::kHasReadWriteMap;
  control.refresh = stored.refresh;
}

SetupControl ReadControl(ByteReader& reader) {
  const auto stored = reader.Read<StoredControl>();
  SetupControl control;
  control.type = static_cast<SetupControlType>(stored.type & StoredControl::kTypeMask);
  control.variable = VariableAt(stored.variable);
  control.questionId = stored.questionId;
  control.promptToken = stored.promptToken;
  control.helpToken = stored.helpToken;
  control.devicePathToken = stored.devicePathToken;
  control.destinationPage = stored.destinationPage;
  control.targetQuestionId = stored.targetQuestionId;
  control.ordinal = stored.ordinal;
  control.subNumber = stored.subNumber;
  control.opcodeOffset = stored.opcodeOffset;
  control.conditionOffset = stored.conditionOffset;
  DecodeControlFlags(stored, control);

  control.manufacturingDefault = ToBytes(reader.Take(stored.defaultWidth));
  control.standardDefault = ToBytes(reader.Take(stored.defaultWidth));
  for (size_t count = 0; count < stored.storeDefaultCount; ++count) {
    control.storeDefaults.push_back({reader.U16(), ToBytes(reader.Take(stored.defaultWidth))});
  }
  return control;
}

// All reads go through one reader, which remembers a failure.
class BlobDecoder {
 public:
  explicit BlobDecoder(ByteSpan blob) : reader_(blob), header_(reader_.Read<SetupDataHeader>()) {}

  std::optional<StaticSetupData> Decode() {
    data_.rootFormSetGuid = header_.rootFormSetGuid;
    ReadScreenConfig();
    for (const auto& stored : ReadList<StoredVariable>(header_.variableListOffset)) {
      data_.records.AddVariable(DecodeVariable(stored));
    }
    for (const auto& stored : ReadList<StoredSpecialVariable>(header_.specialVariableTableOffset)) {
      data_.specialVariables.push_back(DecodeSpecialVariable(stored));
    }
    data_.records.formSets = ReadList<FormSetGuidRecord>(header_.formSetListOffset);
    ReadFormSetSizes();
    for (uint32_t offset : ReadListOffsets(header_.pageListOffset)) ReadPage(offset);

    if (!reader_.Ok()) return std::nullopt;
    return std::move(data_);
  }

 private:
  std::vector<uint32_t> ReadOffsets(size_t count) {
    return LoadArray<uint32_t>(reader_.Take(count * sizeof(uint32_t)));
  }

  std::vector<uint32_t> ReadListOffsets(size_t list) {
    reader_.Seek(list);
    return ReadOffsets(reader_.U32());
  }

  template <typename Record>
  std::vector<Record> ReadList(size_t list) {
    std::vector<Record> records;
    for (uint32_t offset : ReadListOffsets(list)) {
      reader_.Seek(list + offset);
      records.push_back(reader_.Read<Record>());
    }
    return records;
  }

  void ReadScreenConfig() {
    constexpr size_t kFirstTokenOffset = 8;
    reader_.Seek(header_.screenConfigOffset + kFirstTokenOffset);
    data_.screenConfig = reader_.Read<ScreenConfigRecord>();
  }

  // The table has no entry for the first formset, which is the engine's own.
  void ReadFormSetSizes() {
    reader_.Seek(header_.formSetSizeTableOffset);
    const ByteSpan table = reader_.Take(header_.specialVariableTableOffset - header_.formSetSizeTableOffset);
    data_.formSetSizes.push_back(0);
    for (const auto& entry : LoadArray<StoredFormSetSize>(table)) data_.formSetSizes.push_back(entry.packageLength);
    data_.formSetSizes.resize(data_.records.formSets.size());
  }

  void ReadPage(size_t offset) {
    reader_.Seek(offset);
    const auto stored = reader_.Read<StoredPage>();
    if (stored.formSetIndex >= data_.records.formSets.size()) reader_.Fail();

    SetupPage& page = data_.records.AddPage(DecodePage(stored));
    for (size_t controlOffset : ReadOffsets(stored.controlCount)) {
      reader_.Seek(header_.controlDataOffset + controlOffset);
      const SetupControl& control = data_.records.AddControl(page, ReadControl(reader_));
      if (ToPosition(control.variable) >= data_.records.variables.size()) reader_.Fail();
    }
  }

  ByteReader reader_;
  const SetupDataHeader header_;
  StaticSetupData data_;
};

}  // namespace

std::optional<StaticSetupData> DecodeSetupData(ByteSpan blob) { return BlobDecoder(blob).Decode(); }

Bytes EncodeVariableList(std::span<const SetupVariable> variables) {
  // The records hold 64-bit handles, so they begin on a multiple of eight.
  const size_t firstRecord = AlignUp((1 + variables.size()) * sizeof(uint32_t), alignof(StoredVariable));
  ByteWriter list;
  list.U32(static_cast<uint32_t>(variables.size()));
  for (size_t position = 0; position < variables.size(); ++position) {
    list.U32(static_cast<uint32_t>(firstRecord + position * sizeof(StoredVariable)));
  }
  list.Zeros(firstRecord - list.Size());
  for (const SetupVariable& variable : variables) list.Write(EncodeVariable(variable));
  return list.Finish();
}

}  // namespace orvo
