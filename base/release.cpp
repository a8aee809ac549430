#include "base/release.h"

#include "generated/settings.h"

namespace orvo {
namespace {

constexpr size_t kDateLength = 10;
static_assert(std::size(settings::kBiosDate) == kDateLength + 1);

struct ReleaseStamp {
  char mark[16] = "$ORVO-RELEASE$";
  uint32_t version = settings::kBiosVersion;
  char date[kDateLength]{};

  constexpr ReleaseStamp() {
    for (size_t index = 0; index < kDateLength; ++index) date[index] = static_cast<char>(settings::kBiosDate[index]);
  }
};
static_assert(offsetof(ReleaseStamp, version) == 16 && offsetof(ReleaseStamp, date) == 20);

// Volatile, or the compiler would use the values that it knows.
constinit const volatile ReleaseStamp kStamp;

}  // namespace

unsigned BiosVersion() { return kStamp.version; }

Ascii BiosDate() {
  Ascii date;
  for (const char character : kStamp.date) date += character;
  return date;
}

}  // namespace orvo
