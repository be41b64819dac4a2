// Reads one UTF-8 sequence: well-formed sequences as Unicode defines them
// (no overlong forms, no surrogates, nothing above U+10FFFF), so that every
// byte outside one counts as an invalid byte of its own. The engine's decode
// stage reads UTF-8 with it, and the UTF-8/GBK layer and the filter's quoting
// of file names tell valid from invalid bytes with it, so that all count
// alike. Internal to the core.
#pragma once

#include <cstddef>
#include <string_view>

#include "pinyin/detail/Inline.h"

namespace IMCode::Detail {

// Marks a supplementary code point: GBK holds none of them.
constexpr unsigned BeyondBmp = 0x10000;

// True when the three bytes at Bytes are one well-formed sequence, as every
// Han character of the BMP is; its code point goes to *CodePoint. One test
// of the continuation bytes and of the value, which rules out overlong forms
// (below U+0800) and surrogates.
MIVORA_HOT_STEP bool DecodeThreeByteUtf8(const unsigned char* Bytes,
                                         unsigned* CodePoint) {
  const unsigned Lead = Bytes[0], Second = Bytes[1], Third = Bytes[2];
  const unsigned Value =
      (Lead & 0x0Fu) << 12 | (Second & 0x3Fu) << 6 | (Third & 0x3Fu);
  if ((Lead & 0xF0u) != 0xE0u ||
      ((Second & 0xC0u) | (Third & 0xC0u) >> 2) != 0xA0u || Value < 0x800u ||
      (Value & 0xF800u) == 0xD800u)
    return false;
  *CodePoint = Value;
  return true;
}

// The length (2 to 4) of the well-formed sequence at Bytes, whose first byte
// is 0x80 or above, with its code point in *CodePoint (BeyondBmp for four
// bytes); 0 when the first byte starts no well-formed sequence; -1 when the
// Available bytes are a well-formed start that more bytes may complete.
inline int DecodeUtf8(const unsigned char* Bytes, std::size_t Available,
                      unsigned* CodePoint) {
  if (Available >= 3 && DecodeThreeByteUtf8(Bytes, CodePoint)) return 3;
  const unsigned Lead = Bytes[0];
  int Length = 0;
  unsigned Low = 0x80, High = 0xBF;  // range of the second byte
  if (Lead < 0xC2) {
    return 0;  // a continuation byte, or the lead of an overlong form
  } else if (Lead < 0xE0) {
    Length = 2;
  } else if (Lead < 0xF0) {
    Length = 3;
    if (Lead == 0xE0) Low = 0xA0;   // no overlong forms
    if (Lead == 0xED) High = 0x9F;  // no surrogates
  } else if (Lead < 0xF5) {
    Length = 4;
    if (Lead == 0xF0) Low = 0x90;   // no overlong forms
    if (Lead == 0xF4) High = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (Available < 2) return -1;
  const unsigned Second = Bytes[1];
  if (Second < Low || Second > High) return 0;
  if (Length == 2) {
    *CodePoint = (Lead & 0x1Fu) << 6 | (Second & 0x3Fu);
    return 2;
  }
  if (Available < 3) return -1;
  const unsigned Third = Bytes[2];
  if ((Third & 0xC0u) != 0x80u) return 0;
  if (Length == 3) {
    *CodePoint = (Lead & 0x0Fu) << 12 | (Second & 0x3Fu) << 6 | (Third & 0x3Fu);
    return 3;
  }
  if (Available < 4) return -1;
  if ((Bytes[3] & 0xC0u) != 0x80u) return 0;
  *CodePoint = BeyondBmp;
  return 4;
}

// The length (1 to 4) of the well-formed UTF-8 sequence that starts Bytes,
// or 0 when it starts with an ill-formed or incomplete one.
inline std::size_t ValidUtf8SequenceLength(std::string_view Bytes) {
  if (Bytes.empty()) return 0;
  const auto* First = reinterpret_cast<const unsigned char*>(Bytes.data());
  if (*First < 0x80) return 1;
  unsigned CodePoint = 0;
  const int Length = DecodeUtf8(First, Bytes.size(), &CodePoint);
  return Length > 0 ? static_cast<std::size_t>(Length) : 0;
}

}  // namespace IMCode::Detail
