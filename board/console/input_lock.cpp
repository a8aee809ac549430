#include "board/console/input_lock.h"

#include <utility>

#include "base/bytes.h"

namespace orvo {
namespace {

struct {
  String password;
  String typed;
  decltype(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::ReadKeyStroke) read = nullptr;
  decltype(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL::ReadKeyStrokeEx) readEx = nullptr;
} lock;

void TakeTowardsPassword(char16_t character) {
  if (character != CHAR_CARRIAGE_RETURN) {
    if (character && lock.typed.size() <= lock.password.size()) lock.typed += character;
    return;
  }
  if (lock.typed == lock.password) SecureWipe(lock.password);
  SecureWipe(lock.typed);
}

EFI_STATUS Filter(EFI_STATUS status, EFI_INPUT_KEY* key) {
  if (EFI_ERROR(status) || !IsInputLocked()) return status;
  TakeTowardsPassword(key->UnicodeChar);
  *key = {};
  return EFI_NOT_READY;
}

EFI_STATUS EFIAPI Read(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input, EFI_INPUT_KEY* key) {
  return Filter(lock.read(input, key), key);
}

EFI_STATUS EFIAPI ReadEx(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* input, EFI_KEY_DATA* data) {
  return data ? Filter(lock.readEx(input, data), &data->Key) : EFI_INVALID_PARAMETER;
}

}  // namespace

void AttachInputLock(EFI_SIMPLE_TEXT_INPUT_PROTOCOL& input, EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& inputEx) {
  lock.read = std::exchange(input.ReadKeyStroke, Read);
  lock.readEx = std::exchange(inputEx.ReadKeyStrokeEx, ReadEx);
}

void LockInput(StringView password) {
  SecureWipe(lock.password);
  SecureWipe(lock.typed);
  lock.password = password;
}

bool IsInputLocked() { return !lock.password.empty(); }

}  // namespace orvo
