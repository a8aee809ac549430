// Gives every test a machine that has just been powered on, so that a test binary can run as one process in any order.
#include "tests/host/support/fresh_start.h"

#include <gtest/gtest.h>
#include <sanitizer/common_interface_defs.h>

#include <string_view>

#include "driver/wiring.h"
#include "tests/fake/firmware.h"

namespace orvo::test {
namespace {

std::string NameOf(const StateReset& entry) {
  char symbol[512] = "";
  // One byte in, since the symbolizer takes an address for that of a return, which lies past its call.
  __sanitizer_symbolize_pc(reinterpret_cast<char*>(entry.ResetFunction()) + 1, "%f in %s", symbol, sizeof symbol);
  const std::string_view here = __FILE__;
  const std::string_view root = here.substr(0, here.rfind("tests/host/"));
  std::string name = symbol;
  if (const size_t at = name.find(root); !root.empty() && at != std::string::npos) name.erase(at, root.size());
  return name;
}

// A registration without a check counts as one that never gets fresh.
bool IsStale(const StateReset& entry) { return !entry.HasCheck() || !entry.IsFresh(); }
bool IsStaleVisitState(const StateReset& entry) { return entry.Life() == StateLife::Visit && IsStale(entry); }

std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += "\n  " + name;
  return list;
}

}  // namespace

void StartAfresh() {
  ResetAllState();
  UnwireDriver();
  fake::PowerCycle();
}

std::vector<std::string> Registrations(bool (*select)(const StateReset& entry)) {
  std::vector<std::string> names;
  StateReset::ForEach([&](const StateReset& entry) {
    if (select(entry)) names.push_back(NameOf(entry));
  });
  return names;
}

void ExpectNothingSurvivesTheResets() {
  ResetVisitState();
  if (const auto stale = Registrations(IsStaleVisitState); !stale.empty()) {
    ADD_FAILURE() << "state of a visit that its reset left behind:" << Listed(stale);
  }
  ResetAllState();
  if (const auto stale = Registrations(IsStale); !stale.empty()) {
    ADD_FAILURE() << "state that its reset left behind:" << Listed(stale);
  }
}

}  // namespace orvo::test
