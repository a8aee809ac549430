#include "tests/fake/collation.h"

#include <ctype.h>
#include <fnmatch.h>

#include "base/protocols.h"
#include "base/strings.h"
#include "uefi/unicode_collation.h"

namespace orvo::fake {
namespace {

bool EFIAPI MetaiMatch(EFI_UNICODE_COLLATION_PROTOCOL*, const char16_t* text, const char16_t* pattern) {
  return fnmatch(ToAscii(pattern).c_str(), ToAscii(text).c_str(), FNM_CASEFOLD) == 0;
}

template <int (*Convert)(int)>
void EFIAPI ChangeCase(EFI_UNICODE_COLLATION_PROTOCOL*, char16_t* text) {
  for (; *text; ++text) *text = isascii(*text) ? Convert(*text) : *text;
}

}  // namespace

void InstallCollation() {
  static EFI_UNICODE_COLLATION_PROTOCOL collation{
      .MetaiMatch = MetaiMatch, .StrLwr = ChangeCase<tolower>, .StrUpr = ChangeCase<toupper>};
  InstallOnNewHandle(collation);
}

}  // namespace orvo::fake
