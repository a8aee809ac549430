// Fills the one-of questions that setup repeats for each slot of an order, and the language question, with options.
#pragma once

#include <cstddef>

namespace orvo {

struct SetupControl;

// One option for each entry and a "Disabled" one; the entry at position `slot` is the default.
void BuildBootOrderOptions(SetupControl& control, size_t slot);
void BuildDriverOrderOptions(SetupControl& control, size_t slot);
void BuildLegacyGroupOptions(SetupControl& control, size_t slot);

// Also moves the question into the engine's string package, where the language names are.
void BuildLanguageOptions(SetupControl& control);

// Forgets the option name tokens of the order questions, as at power-on.
void ResetOrderOptionsState();

}  // namespace orvo
