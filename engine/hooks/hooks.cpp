// Keeps the hook table that the driver's entry hands over.
#include "engine/hooks/hooks.h"

#include "base/containers.h"
#include "base/state_reset.h"

namespace orvo {
namespace {

HookTable gHookTable;

}  // namespace

void InstallHookTable(HookTable table) { gHookTable = std::move(table); }

const HookTableRow* FindHookHandlers(uint32_t id) {
  return FindIf(gHookTable, [id](const HookTableRow& row) { return row.Id() == id; });
}

bool RunBootPasswordHook(bool (*byDefault)()) {
  const HookTableRow* row = FindHookHandlers(kHookCheckBootPassword.id);
  if (!row) return byDefault();

  bool entered = false;
  for (size_t position = 0; position < row->Count(); ++position) {
    entered |= row->Handler(kHookCheckBootPassword, position)();
  }
  return entered;
}

void ResetHooksState() { gHookTable = {}; }

const StateReset kStateReset{StateLayer::Engine, StateLife::Boot, ResetHooksState,
                             [] { return AreDefault(gHookTable); }, StateOrder::Last};

}  // namespace orvo
