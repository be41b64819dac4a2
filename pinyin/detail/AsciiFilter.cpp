// The filter of AsciiFilter.h: a left-pack of the kept bytes of each 16, with
// a table of byte shuffles, one per pattern of eight kept or dropped bytes.
#include "pinyin/detail/AsciiFilter.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MIVORA_ASCII_FILTER_SSSE3 1
#endif

namespace IMCode::Detail {
namespace {

constexpr bool IsLetterOrDigit(unsigned Byte) {
  return (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z') ||
         (Byte >= 'a' && Byte <= 'z');
}

constexpr std::array<std::uint8_t, 128> Kept = [] {
  std::array<std::uint8_t, 128> Table{};
  for (unsigned Byte = 0; Byte < 128; ++Byte)
    Table[Byte] = IsLetterOrDigit(Byte) ? 1 : 0;
  return Table;
}();

char* FilterBytes(const unsigned char* In, std::size_t Length, char* Out) {
  for (std::size_t I = 0; I < Length; ++I) {
    // Read once: for all the compiler knows, the store could change the
    // input.
    const unsigned char Byte = In[I];
    *Out = static_cast<char>(Byte);
    Out += Kept[Byte];
  }
  return Out;
}

#if defined(MIVORA_ASCII_FILTER_SSSE3)

// For each pattern of eight bits (bit i: byte i is kept), the shuffle that
// moves the kept bytes of eight to the front, in order, and how many there
// are.
struct TPackTable {
  std::uint64_t Shuffle[256];
  std::uint8_t Count[256];
};

constexpr TPackTable MakePackTable() {
  TPackTable Table{};
  for (unsigned Pattern = 0; Pattern < 256; ++Pattern) {
    std::uint64_t Shuffle = 0;
    unsigned Count = 0;
    for (unsigned Bit = 0; Bit < 8; ++Bit)
      if (Pattern >> Bit & 1) Shuffle |= std::uint64_t{Bit} << (8 * Count++);
    Table.Shuffle[Pattern] = Shuffle;
    Table.Count[Pattern] = static_cast<std::uint8_t>(Count);
  }
  return Table;
}
constexpr TPackTable Pack = MakePackTable();

__attribute__((target("ssse3"))) char* FilterSixteens(const unsigned char* In,
                                                      std::size_t Length,
                                                      char* Out) {
  // A byte b is a digit when b - '0' is below 10, a letter when (b | 0x20) -
  // 'a' is below 26: unsigned tests, made signed by flipping the top bit of
  // both sides.
  const __m128i Top = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i Zero = _mm_set1_epi8('0');
  const __m128i DigitEnd = _mm_set1_epi8(static_cast<char>(10 ^ 0x80));
  const __m128i SmallA = _mm_set1_epi8('a');
  const __m128i LetterEnd = _mm_set1_epi8(static_cast<char>(26 ^ 0x80));
  const __m128i Lower = _mm_set1_epi8(0x20);
  const __m128i High = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8,
                                     8, 8);
  std::size_t At = 0;
  for (; At + 16 <= Length; At += 16) {
    const __m128i Bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(In + At));
    const __m128i Digit = _mm_cmplt_epi8(
        _mm_xor_si128(_mm_sub_epi8(Bytes, Zero), Top), DigitEnd);
    const __m128i Letter = _mm_cmplt_epi8(
        _mm_xor_si128(_mm_sub_epi8(_mm_or_si128(Bytes, Lower), SmallA), Top),
        LetterEnd);
    const unsigned Mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(Digit, Letter)));
    if (Mask == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), Bytes);
      Out += 16;
      continue;
    }
    const unsigned Low = Mask & 0xFF, Upper = Mask >> 8;
    const __m128i Shuffle =
        _mm_add_epi8(_mm_set_epi64x(static_cast<long long>(Pack.Shuffle[Upper]),
                                    static_cast<long long>(Pack.Shuffle[Low])),
                     High);
    const __m128i Packed = _mm_shuffle_epi8(Bytes, Shuffle);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), Packed);
    Out += Pack.Count[Low];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(Out),
                     _mm_unpackhi_epi64(Packed, Packed));
    Out += Pack.Count[Upper];
  }
  return FilterBytes(In + At, Length - At, Out);
}

using TFilter = char* (*)(const unsigned char*, std::size_t, char*);

TFilter ChooseFilter() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") ? FilterSixteens : FilterBytes;
}

#endif

}  // namespace

char* KeepAsciiLettersAndDigits(const unsigned char* In, std::size_t Length,
                                char* Out) {
#if defined(MIVORA_ASCII_FILTER_SSSE3)
  // Short runs, the most of them, are quicker byte by byte.
  if (Length < 16) return FilterBytes(In, Length, Out);
  static const TFilter Filter = ChooseFilter();
  return Filter(In, Length, Out);
#else
  return FilterBytes(In, Length, Out);
#endif
}

}  // namespace IMCode::Detail
