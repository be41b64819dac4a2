// What each character contributes to the joined text, as the scanner reads
// it: a piece number for every double-byte GBK code and every BMP code point,
// the same in every mode, and per mode and output encoding the bytes of each
// piece. Built once from the generated tables and the texts of
// CharacterText.h, so that the scanner does one or two table reads per
// character and nothing else. Internal to the core.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pinyin/IMCode.h"

namespace IMCode::Detail {

// Piece numbers. 0 is the no-reading text; 1..SyllableSlotCount the
// syllables; then the readings of rows A2 and A6, the characters of row A3
// by trail byte, and the single byte 0x80 that U+20AC becomes in GBK.
constexpr int Row2PieceBase = SyllableSlotCount + 1;
constexpr int GreekPieceBase = Row2PieceBase + Row2NumberCount;
constexpr int Row3PieceBase = GreekPieceBase + GreekLetterCount;
constexpr int EuroPiece = Row3PieceBase + 256;
constexpr int PieceCount = EuroPiece + 1;
constexpr std::uint16_t NoReadingPiece = 0;

// The bytes of one piece in the output encoding. Joined counts the bytes the
// piece adds to the joined GBK text, which the MaxLen cut counts: in UTF-8
// output a kept byte 0x80 or above takes three bytes (U+20AC for 0x80,
// U+FFFD for the others, as GBK decoding gives a lone byte followed by a
// space), in GBK output one. Eight bytes are stored so that a piece is
// always copied whole, and a piece takes 16 bytes so that finding one is a
// shift.
struct alignas(16) TOutPiece {
  char Bytes[8];
  std::uint8_t Length;
  std::uint8_t Joined;
};

struct TPieceSet {
  TOutPiece Pieces[PieceCount];
  TOutPiece Singles[256];  // single-byte characters: the byte or nothing
};

// The pieces of Mode & 7 (Mode must not be negative) in UTF-8 or GBK; with
// OneLine, those of TextsForMode(Mode, true), where row A3's line breaks are
// spaces.
const TPieceSet& PiecesFor(int Mode, bool Utf8Output, bool OneLine = false);

// Piece number of the double-byte character Lead, Trail at
// GbkPieceIndex(Lead, Trail), for Lead 0x81..0xFF and Trail 0x40..0xFF: rows
// of 192 cells, 48 KiB in all, which stay in a processor's nearest caches.
const std::uint16_t* GbkPieceNumbers();

constexpr int GbkPieceRow = 192;
constexpr unsigned GbkPieceIndex(unsigned Lead, unsigned Trail) {
  return (Lead - 0x81) * GbkPieceRow + (Trail - 0x40);
}

// Piece number of two bytes First, Second of GBK text at GbkPairIndex(First,
// Second) when they are a double-byte character of CP936 as glibc's iconv
// reads it, else NotGbkPair: First below 0x81, Second below 0x40, and the
// pairs that CP936 has no character for (lead 0xFF, trail 0x7F or 0xFF, the
// user-defined areas, the empty cells of rows A1 to A9, FE50 up), which are
// the codes that CodePointGBK gives no code point (a test checks them
// against iconv). The scanner's run of double-byte characters takes one
// look here per character, and whatever is not a character ends the run.
// The index is what a little-endian machine loads from the two bytes; of the
// 128 KiB, the Han characters of GB2312 take 18 KiB.
constexpr std::uint16_t NotGbkPair = 0xFFFF;
static_assert(PieceCount < NotGbkPair);
constexpr unsigned GbkPairIndex(unsigned First, unsigned Second) {
  return First | Second << 8;
}
const std::uint16_t* GbkPairNumbers();

// Piece number of each BMP code point from U+0080 up, as its CP936 code
// gives it; a code point that CP936 lacks has the no-reading text.
const std::uint16_t* CodePointPieceNumbers();

// The phrase-table letter (PhraseTables.h) of each BMP code point, through
// its CP936 code; 0 for a code point that no word holds.
const std::uint16_t* CodePointPhraseLetters();

// How many output bytes the first Joined bytes of a piece's joined text
// take: the cut may fall inside a piece.
std::size_t OutputBytesOfJoinedPrefix(const TOutPiece& Piece,
                                      std::size_t Joined);

}  // namespace IMCode::Detail
