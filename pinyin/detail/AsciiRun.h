// Finds the end of a run of plain ASCII, 16 bytes at a time: the scanner
// copies or filters such a run without looking at each byte for a lead byte
// or a line feed. SSE2 is part of every x86-64 processor, so no run-time
// check is needed there; other processors take the same test eight bytes at
// a time in plain integer arithmetic. Internal to the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pinyin/detail/Inline.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace IMCode::Detail {

// The number of bytes at the start of [Bytes, Bytes + Length) that are below
// 0x80 and are no line feed.
MIVORA_HOT_STEP std::size_t PlainAsciiPrefix(const unsigned char* Bytes,
                                             std::size_t Length) {
  std::size_t At = 0;
#if defined(__SSE2__)
  const __m128i LineFeed = _mm_set1_epi8('\n');
  for (; At + 16 <= Length; At += 16) {
    const __m128i Block =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes + At));
    // The sign bit marks bytes of 0x80 and above.
    const unsigned Stop = static_cast<unsigned>(
        _mm_movemask_epi8(Block) |
        _mm_movemask_epi8(_mm_cmpeq_epi8(Block, LineFeed)));
    if (Stop != 0) return At + static_cast<std::size_t>(__builtin_ctz(Stop));
  }
#else
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  constexpr std::uint64_t Highs = 0x8080808080808080u;
  for (; At + 8 <= Length; At += 8) {
    std::uint64_t Word;
    std::memcpy(&Word, Bytes + At, 8);
    // A zero byte of Word ^ "\n\n..." is a line feed (the classic test for a
    // zero byte); a set high bit is a byte of 0x80 and above.
    const std::uint64_t Feeds = Word ^ (Ones * '\n');
    const std::uint64_t Stop =
        ((Feeds - Ones) & ~Feeds & Highs) | (Word & Highs);
    if (Stop != 0) break;  // the byte loop below finds which one
  }
#endif
  while (At < Length && Bytes[At] < 0x80 && Bytes[At] != '\n') ++At;
  return At;
}

// The number of bytes at the start of [Bytes, Bytes + Length) that are below
// 0x80, line feeds included, which are added to *LineFeeds: for a whole
// text, where a line feed is a single byte like any other.
MIVORA_HOT_STEP std::size_t AsciiPrefix(const unsigned char* Bytes,
                                        std::size_t Length,
                                        std::uint64_t* LineFeeds) {
  std::size_t At = 0;
  std::uint64_t Feeds = 0;
#if defined(__SSE2__)
  const __m128i LineFeed = _mm_set1_epi8('\n');
  for (; At + 16 <= Length; At += 16) {
    const __m128i Block =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes + At));
    const unsigned High = static_cast<unsigned>(_mm_movemask_epi8(Block));
    unsigned Lf = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(Block, LineFeed)));
    if (High != 0) {
      const unsigned End = static_cast<unsigned>(__builtin_ctz(High));
      Lf &= (1u << End) - 1;
      *LineFeeds += Feeds + static_cast<std::uint64_t>(__builtin_popcount(Lf));
      return At + End;
    }
    Feeds += static_cast<std::uint64_t>(__builtin_popcount(Lf));
  }
#endif
  for (; At < Length && Bytes[At] < 0x80; ++At) Feeds += Bytes[At] == '\n';
  *LineFeeds += Feeds;
  return At;
}

}  // namespace IMCode::Detail
