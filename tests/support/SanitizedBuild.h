// Whether this build runs under a sanitizer. AddressSanitizer's shadow memory
// and quarantine, and ThreadSanitizer's shadow of every word, make a
// process's resident size and the allocator's counts say nothing about its
// own use, so the tests of memory bounds skip themselves under any of them.
#pragma once

namespace Hardening {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressSanitized = true;
#else
inline constexpr bool AddressSanitized = false;
#endif
#else
inline constexpr bool AddressSanitized = false;
#endif

#if defined(__SANITIZE_THREAD__)
inline constexpr bool ThreadSanitized = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool ThreadSanitized = true;
#else
inline constexpr bool ThreadSanitized = false;
#endif
#else
inline constexpr bool ThreadSanitized = false;
#endif

inline constexpr bool Sanitized = AddressSanitized || ThreadSanitized;

}  // namespace Hardening
