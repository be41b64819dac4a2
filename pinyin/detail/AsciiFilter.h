// Keeps the ASCII letters and digits of a run of plain ASCII and drops the
// rest, as the modes without pyKeepNonAlnum do with single bytes. Most of
// what a conversion reads is such runs (the words and markup between Han
// characters), so they are filtered 16 bytes at a time where the processor
// has SSSE3's byte shuffle (chosen once, at run time: x86-64 as such
// guarantees only SSE2), and a byte at a time elsewhere. Internal to the
// core.
#pragma once

#include <cstddef>

namespace IMCode::Detail {

// Writes the letters and digits of In[0, Length), all of them below 0x80, to
// Out in order and returns the end of what it wrote. It may write up to 16
// bytes past that end (never past Out + Length + 16): the caller's buffer
// has room for them.
char* KeepAsciiLettersAndDigits(const unsigned char* In, std::size_t Length,
                                char* Out);

}  // namespace IMCode::Detail
