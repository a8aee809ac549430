// What libstdc++'s headers and the compiler call in the library that we do not link.
#include <memory>

#include "runtime/fatal.h"

namespace std {

void __throw_bad_alloc() { orvo::Fatal("out of memory"); }
void __throw_bad_array_new_length() { orvo::Fatal("array too long"); }
void __throw_bad_function_call() { orvo::Fatal("call of an empty function"); }
void __throw_length_error(const char* where) { orvo::Fatal(where); }
void __throw_logic_error(const char* where) { orvo::Fatal(where); }
void __throw_out_of_range(const char* where) { orvo::Fatal(where); }
void __throw_out_of_range_fmt(const char* where, ...) { orvo::Fatal(where); }
void terminate() noexcept { orvo::Fatal("terminate"); }

// Asked only by code that was compiled with RTTI.
bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }

}  // namespace std

extern "C" {

void __cxa_pure_virtual() { orvo::Fatal("call of a pure virtual function"); }
void __cxa_throw_bad_array_new_length() { std::__throw_bad_array_new_length(); }

// Tells shared_ptr that it needs no atomic operations.
char __libc_single_threaded = 1;

// AGG's archive has unwind tables and type information. Nothing throws or casts, so they are never looked at.
void _Unwind_Resume(void*) { orvo::Fatal("exception"); }
void __gxx_personality_v0() { orvo::Fatal("exception"); }
const void* classTypeInfo[3] asm("_ZTVN10__cxxabiv117__class_type_infoE");
const void* derivedClassTypeInfo[3] asm("_ZTVN10__cxxabiv120__si_class_type_infoE");

}  // extern "C"
