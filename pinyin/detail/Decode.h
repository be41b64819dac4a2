// Stage 1 of the engine: bytes to a character. A decoder reads one character
// of its encoding at a byte of 0x80 or above and gives its key (code point or
// GBK code) and cell (Cells.h); bytes below 0x80 are single bytes, which the
// scan hands to the render stage itself. Each decoder has a run step for the
// common case, a character of fixed length that needs no other test, and a
// general step for everything else. Internal to the core.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pinyin/detail/Cells.h"
#include "pinyin/detail/CodePointTable.h"
#include "pinyin/detail/Inline.h"
#include "pinyin/detail/Utf8Decode.h"

namespace IMCode::Detail {

// What the general step finds.
struct TDecoded {
  enum TKind : std::uint8_t {
    Character,  // Length bytes that are one character, of Cell and Key
    Single,     // one byte that is a single-byte character
    Wait        // the start of a character that the next block completes
  };
  TKind Kind;
  std::uint8_t Length;
  bool Invalid;  // the bytes are no character of the encoding
  TCell Cell;    // without the NotCp936 mark
  unsigned Key;
};

// UTF-8: a character is a well-formed sequence; each byte outside one is a
// character without reading of its own. Keys are code points; a character
// beyond the BMP, which GBK lacks, has the key BeyondBmp.
struct TUtf8Decode {
  static constexpr bool Utf8 = true;
  static constexpr int RunBytes = 3;  // every Han character of the BMP

  const TCell* const Cells;  // CodePointCells, toned or not

  MIVORA_HOT_STEP bool RunCharacter(const unsigned char* In, TCell* Cell,
                                    unsigned* Key) const {
    if (!DecodeThreeByteUtf8(In, Key)) return false;
    *Cell = Cells[*Key];
    return true;
  }

  TDecoded Character(const unsigned char* In, std::size_t Left,
                     bool AtEnd) const {
    unsigned CodePoint = 0;
    const int Length = DecodeUtf8(In, Left, &CodePoint);
    if (Length > 0) {
      const TCell Cell =
          CodePoint == BeyondBmp ? TCell{NoReadingPiece} : Cells[CodePoint];
      return {TDecoded::Character, static_cast<std::uint8_t>(Length), false,
              Cell, CodePoint};
    }
    if (Length < 0 && !AtEnd) return {TDecoded::Wait, 0, false, 0, 0};
    return {TDecoded::Character, 1, true, NoReadingPiece, BeyondBmp};
  }

  // The key of the character at Next, for a look ahead: 1 with its key and
  // length; 0 where no character of the BMP stands (ASCII, invalid bytes, a
  // character beyond the BMP, the end of all input); -1 where the input ends
  // and more of it is to come.
  MIVORA_HOT_STEP static int PeekKey(const unsigned char* Next,
                                     const unsigned char* End, bool AtEnd,
                                     unsigned* Key, int* Length) {
    if (Next >= End) return AtEnd ? 0 : -1;
    if (*Next < 0x80) return 0;
    *Length = DecodeUtf8(Next, static_cast<std::size_t>(End - Next), Key);
    if (*Length < 0) return AtEnd ? 0 : -1;
    return *Length > 0 && *Key != BeyondBmp ? 1 : 0;
  }

  // The GBK code of a character's key; 0 where GBK lacks it.
  static unsigned CodeOf(unsigned Key) {
    if (Key >= static_cast<unsigned>(CodePointCount)) return 0;
    const unsigned Code = CodePointGBK[Key];
    return Code >= 0x8140 ? Code : 0;
  }
};

// GBK, read as TextToPinyin reads it: a byte of 0x81 or above and the next
// byte, if 0x40 or above, are one character, whatever CP936 says of the
// pair; what CP936 has no character for is marked Invalid on the way. Keys
// are pair keys.
struct TGbkDecode {
  static constexpr bool Utf8 = false;
  static constexpr int RunBytes = 2;

  const TCell* const Cells;  // GbkPairCells, toned or not

  // Anything but a character of CP936 ends a run: single bytes, a lead byte
  // without its trail, a pair that is no character.
  MIVORA_HOT_STEP bool RunCharacter(const unsigned char* In, TCell* Cell,
                                    unsigned* Key) const {
    *Key = GbkPairKey(In[0], In[1]);
    *Cell = Cells[*Key];
    return (*Cell & NotCp936) == 0;
  }

  TDecoded Character(const unsigned char* In, std::size_t Left,
                     bool AtEnd) const {
    const unsigned Lead = In[0];
    if (Lead >= 0x81) {
      if (Left >= 2) {
        const unsigned Trail = In[1];
        if (Trail >= 0x40) {
          const unsigned Key = GbkPairKey(Lead, Trail);
          const TCell Cell = Cells[Key];
          return {TDecoded::Character, 2, (Cell & NotCp936) != 0,
                  static_cast<TCell>(Cell & ~NotCp936), Key};
        }
      } else if (!AtEnd) {
        return {TDecoded::Wait, 0, false, 0, 0};  // its trail byte may come
      }
      return {TDecoded::Single, 1, true, 0, 0};  // a lead byte without trail
    }
    return {TDecoded::Single, 1, false, 0, 0};  // 0x80
  }

  MIVORA_HOT_STEP static int PeekKey(const unsigned char* Next,
                                     const unsigned char* End, bool AtEnd,
                                     unsigned* Key, int* Length) {
    const std::size_t Left = static_cast<std::size_t>(End - Next);
    if (Left < 2) return !AtEnd && (Left == 0 || Next[0] >= 0x81) ? -1 : 0;
    if (Next[0] < 0x81 || Next[1] < 0x40) return 0;
    *Key = GbkPairKey(Next[0], Next[1]);
    *Length = 2;
    return 1;
  }

  static unsigned CodeOf(unsigned Key) { return GbkCodeOfPair(Key); }
};

}  // namespace IMCode::Detail
