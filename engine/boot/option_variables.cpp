#include "engine/boot/option_variables.h"

#include "base/nvram.h"
#include "base/protocols.h"

namespace orvo {
namespace {

constexpr size_t kNumberDigits = 4;

struct NamePattern {
  OptionKind kind;
  const char16_t* pattern;
};

constexpr NamePattern kPatterns[] = {
    {OptionKind::Boot, u"boot[0-9a-f][0-9a-f][0-9a-f][0-9a-f]"},
    {OptionKind::Driver, u"Driver[0-9a-f][0-9a-f][0-9a-f][0-9a-f]"},
    {OptionKind::Key, u"Key[0-9a-f][0-9a-f][0-9a-f][0-9a-f]"},
};

std::optional<OptionVariable> Classify(EFI_UNICODE_COLLATION_PROTOCOL& collation, const String& name) {
  if (name.size() < kNumberDigits) return std::nullopt;
  const std::optional<uint64_t> number = ParseUnsigned(StringView(name).substr(name.size() - kNumberDigits), 16);
  if (!number) return std::nullopt;
  for (const auto& [kind, pattern] : kPatterns) {
    if (collation.MetaiMatch(&collation, name.c_str(), pattern)) {
      return OptionVariable{kind, static_cast<uint16_t>(*number), name};
    }
  }
  return std::nullopt;
}

}  // namespace

EFI_UNICODE_COLLATION_PROTOCOL* LocateUnicodeCollation() {
  if (auto* collation = Locate<EFI_UNICODE_COLLATION_PROTOCOL>()) return collation;
  return Locate<EFI_UNICODE_COLLATION_PROTOCOL>(EFI_UNICODE_COLLATION_PROTOCOL::kFirstVersionGuid);
}

std::optional<std::vector<OptionVariable>> ListOptionVariables() {
  EFI_UNICODE_COLLATION_PROTOCOL* collation = LocateUnicodeCollation();
  if (!collation) return std::nullopt;

  std::vector<OptionVariable> options;
  for (const VariableName& variable : ListVariables()) {
    if (variable.guid != EFI_GLOBAL_VARIABLE) continue;
    if (std::optional<OptionVariable> option = Classify(*collation, variable.name)) options.push_back(*option);
  }
  return options;
}

}  // namespace orvo
