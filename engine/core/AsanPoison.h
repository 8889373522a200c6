#pragma once

// Pools keep freed blocks for reuse, which hides a use after free from
// AddressSanitizer; poisoning a block while it sits in a pool brings that
// check back. Without the sanitizer these do nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CHOMP_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CHOMP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CHOMP_POISON(p, n) ((void)(p), (void)(n))
#define CHOMP_UNPOISON(p, n) ((void)(p), (void)(n))
#endif
