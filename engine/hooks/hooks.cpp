// Keeps the hook table that the driver's entry hands over.
#include "engine/hooks/hooks.h"

#include <algorithm>

namespace orvo {
namespace {

HookTable gHookTable;

} // namespace

void InstallHookTable(HookTable table) { gHookTable = std::move(table); }

const HookTableRow *FindHookHandlers(uint32_t id) {
  const auto row =
      std::find_if(gHookTable.begin(), gHookTable.end(),
                   [id](const auto &row) { return row.Id() == id; });
  return row == gHookTable.end() ? nullptr : &*row;
}

bool RunBootPasswordHook(bool (*byDefault)()) {
  const HookTableRow *row = FindHookHandlers(kHookCheckBootPassword.id);
  if (!row)
    return byDefault();

  bool entered = false;
  for (size_t position = 0; position < row->Count(); ++position) {
    entered |= row->Handler(kHookCheckBootPassword, position)();
  }
  return entered;
}

} // namespace orvo
