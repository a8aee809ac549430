// What the parts of the in-memory firmware share.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "base/bytes.h"
#include "uefi/status.h"

namespace orvo::fake {

// PowerCycle ends every part, the last made first; each is made again when it is next used, as at power-on.
void RememberPart(void (*end)());

// Made on first use and never destroyed: the driver's globals still call the firmware while the process ends. After a
// power cycle it is made afresh in the same place, so that references to it stay good.
template <typename T>
T& Singleton() {
  static T* instance = nullptr;
  static bool made = false;
  if (!made) {
    if (!instance) {
      instance = static_cast<T*>(::operator new(sizeof(T)));
      RememberPart([] {
        if (std::exchange(made, false)) std::destroy_at(instance);
      });
    }
    std::construct_at(instance);
    made = true;
  }
  return *instance;
}

// A device announces itself only once it is whole, as the driver's notification may use it at once.
template <typename Device>
Device& Connected(void (*install)(Device&)) {
  struct Installed {
    bool done = false;
  };
  if (!std::exchange(Singleton<Installed>().done, true)) install(Singleton<Device>());
  return Singleton<Device>();
}

// Ends the test on a call that would corrupt or stop real firmware.
[[noreturn]] void Misuse(const char* what);

// The UEFI way of returning data into a caller's buffer.
inline EFI_STATUS CopyOut(ByteSpan data, size_t* size, void* buffer) {
  const size_t room = *size;
  *size = data.size();
  if (room < data.size()) return EFI_BUFFER_TOO_SMALL;
  if (!buffer && !data.empty()) return EFI_INVALID_PARAMETER;
  CopyBytes({static_cast<uint8_t*>(buffer), room}, data);
  return EFI_SUCCESS;
}

// Makes the n-th of some kind of operation fail, once.
class FaultPlan {
 public:
  void FailNth(size_t n) {
    countdown_ = n;
    struck_ = false;
  }
  void FailAll(bool failing) { failAll_ = failing; }
  bool HasStruck() const { return struck_; }
  size_t Count() const { return count_; }

  bool Strikes() {
    ++count_;
    const bool strikes = (countdown_ != 0 && --countdown_ == 0) || failAll_;
    struck_ |= strikes;
    return strikes;
  }

 private:
  size_t countdown_ = 0;
  size_t count_ = 0;
  bool failAll_ = false;
  bool struck_ = false;
};

}  // namespace orvo::fake
