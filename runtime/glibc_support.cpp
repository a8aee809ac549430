// The names that Debian's archives expect of glibc and that musl lacks, or would answer with a system call.
#include <cstdarg>
#include <cstddef>

#include "runtime/fatal.h"

namespace {

size_t Checked(size_t size, size_t room) {
  if (size > room) orvo::Fatal("buffer overflow in a library");
  return size;
}

}  // namespace

extern "C" {

[[noreturn]] void longjmp(void* context, int value);
int vsnprintf(char* text, size_t size, const char* format, va_list arguments);

void abort() { orvo::Fatal("abort"); }
void __stack_chk_fail() { orvo::Fatal("stack overwritten in a library"); }
void __assert_fail(const char* condition, const char*, unsigned, const char*) { orvo::Fatal(condition); }
void __longjmp_chk(void* context, int value) { longjmp(context, value); }

void* __memcpy_chk(void* to, const void* from, size_t size, size_t room) {
  return __builtin_memcpy(to, from, Checked(size, room));
}

void* __memmove_chk(void* to, const void* from, size_t size, size_t room) {
  return __builtin_memmove(to, from, Checked(size, room));
}

void* __memset_chk(void* to, int value, size_t size, size_t room) {
  return __builtin_memset(to, value, Checked(size, room));
}

int __vsnprintf_chk(char* text, size_t size, int, size_t room, const char* format, va_list arguments) {
  return vsnprintf(text, Checked(size, room), format, arguments);
}

int __snprintf_chk(char* text, size_t size, int flag, size_t room, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = __vsnprintf_chk(text, size, flag, room, format, arguments);
  va_end(arguments);
  return length;
}

int __sprintf_chk(char* text, int flag, size_t room, const char* format, ...) {
  constexpr size_t kLargestSize = __INT_MAX__;  // `room` is all ones when the compiler did not know it.
  va_list arguments;
  va_start(arguments, format);
  const int length = __vsnprintf_chk(text, room < kLargestSize ? room : kLargestSize, flag, room, format, arguments);
  va_end(arguments);
  return length;
}

// libpng's default warnings go to stderr.
int __fprintf_chk(void*, int, const char*, ...) { return 0; }
int fputc(int character, void*) { return character; }

// FreeType's WOFF2 reader; 0 is Brotli's "error".
int BrotliDecoderDecompress(size_t, const void*, size_t*, void*) { return 0; }

}  // extern "C"
