// Runs the whole driver from power-on many times within one test, each time in a process of its own.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tests/host/support/setup_session.h"

namespace orvo::test {

// Returns what `run` returns in a copy of this process. Fails the test, and returns nothing, when it fails or crashes.
std::optional<Bytes> RunIsolated(const Ascii& label, const std::function<Bytes()>& run);

// About `sample` of the cases 0 to count - 1, evenly spread. With ORVO_SWEEP=0/1 in the environment all of them;
// 0/3, 1/3 and 2/3 share them out among three runs.
std::vector<size_t> CasesToRun(size_t count, size_t sample);

// For handing variables out of such a process.
Bytes Pack(const std::vector<fake::Variable>& variables);
std::vector<fake::Variable> Unpack(ByteSpan packed);

// The reference board with two boot options whose images return, so that setup comes again after them.
void PrepareBootableBoard();

// The driver's entry and its boot flow, with Del held. False when the entry reports an error.
bool PowerOnWithSetupKey();
bool IsSetupOnScreen();
bool RunUntilSetup();

// From the advanced mode through every form, page and dialog, and back. Changes nothing.
void VisitEveryPage();
// Leaves from the advanced mode, in whatever language, and waits for a boot option to start.
void DiscardAndBoot();

}  // namespace orvo::test
