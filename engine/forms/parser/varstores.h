// Binds the varstores of the formset being parsed, and the storage of its questions, to setup variables.
#pragma once

#include "engine/forms/ifr.h"
#include "engine/forms/parser/formset_entry.h"

namespace orvo {

class VarStoreMap {
 public:
  // Registers every varstore that the formset declares, wherever it does.
  explicit VarStoreMap(FormSetEntry& entry);

  // Sets the variable of a question whose defaults have been read. One without storage gets a private slot.
  void Bind(SetupControl& question);

 private:
  struct Row {
    uint16_t varStoreId;
    VariableIndex variable;
  };

  void RegisterVarStore(const ifr::Opcode* op);
  VariableIndex NameValueVariable(VariableIndex first, const SetupControl& question);
  void BindPrivately(SetupControl& question);

  FormSetEntry& entry_;
  std::vector<Row> rows_;
};

// The formset is gone for good: its varstores can be neither read nor written any more.
void UnbindVarStores(EFI_HII_HANDLE hiiHandle);

}  // namespace orvo
