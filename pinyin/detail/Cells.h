// Stage 1 of the engine, the decode, ends in a cell: what the tables say of
// one character before any choice. Its reading (a piece number and, where
// the tables know it, a tone) and, for GBK, whether CP936 has the
// character. The engine's tables of cells are made once, on first use, from
// the generated tables, so that decoding a character is one table read.
// Internal to the core.
#pragma once

#include <cstdint>

#include "pinyin/IMCodeTables.h"

namespace IMCode::Detail {

// Piece numbers: every text a character can contribute, before a mode or a
// style writes it. 0 is the no-reading text; 1..SyllableCount - 1 the
// syllables (1..407 those of the syllable list, then the syllables that only
// other readings take, which tools/data/extra_syllables.txt lists); then the
// readings of rows A2 and A6, the characters of row A3 by trail byte, and the
// single byte 0x80 that U+20AC becomes in GBK.
constexpr int SyllableCount = 424;
constexpr int Row2PieceBase = SyllableCount;
constexpr int GreekPieceBase = Row2PieceBase + Row2NumberCount;
constexpr int Row3PieceBase = GreekPieceBase + GreekLetterCount;
constexpr int EuroPiece = Row3PieceBase + 256;
constexpr int PieceCount = EuroPiece + 1;
constexpr std::uint16_t NoReadingPiece = 0;

// A reading, which stage 2 (the choice) hands to stage 3 (the render): a
// piece number in the low bits and the tone above them (1-4, 5 for the
// neutral tone, 0 where none is known). The generated tables store the
// readings of words in the same form.
using TReading = std::uint16_t;
constexpr unsigned ToneShift = 10;
constexpr TReading PieceMask = (1u << ToneShift) - 1;
constexpr TReading ReadingMask = PieceMask | 7u << ToneShift;
static_assert(PieceCount <= PieceMask + 1);

// Tones: 1 to 4 the four tones, NeutralTone the neutral tone (了 le, 的 de),
// NoTone where none is known or the reading is no syllable.
constexpr unsigned NoTone = 0;
constexpr unsigned NeutralTone = 5;

// Set by the phrase choice, when the render asks for it, on a character
// that goes on the word its predecessor began: the render of joined words
// writes it without separator. No piece set is indexed by it.
constexpr TReading ContinuesWord = 1u << 13;
static_assert((ReadingMask & ContinuesWord) == 0);

constexpr unsigned PieceOf(TReading Reading) { return Reading & PieceMask; }
constexpr unsigned ToneOf(TReading Reading) { return Reading >> ToneShift & 7; }

// A cell: the character's own reading, and in GBK the mark of a code that is
// no character of CP936 as glibc's iconv reads it (lead 0xFF, trail 0x7F or
// 0xFF, the user-defined areas, the empty cells of rows A1 to A9, FE50 up):
// the conversion reads such a pair as a character all the same, and only the
// report of bad input tells of it.
using TCell = std::uint16_t;
constexpr TCell NotCp936 = 0x8000;
static_assert((ReadingMask & NotCp936) == 0);

// The engine's one index of a pair of bytes of GBK text: the two bytes as
// one 16-bit value, the first byte low, which is what a little-endian
// machine loads from them in one step. (The generated tables keep a code at
// GBKIndexOf, the index of the table format.)
constexpr unsigned GbkPairKey(unsigned First, unsigned Second) {
  return First | Second << 8;
}

// The code of the double-byte character of a pair key: lead * 256 + trail,
// as codes are written (B0A1), which the records of readings carry and the
// tables of surnames are keyed by.
constexpr unsigned GbkCodeOfPair(unsigned Key) {
  return (Key & 0xFF) << 8 | Key >> 8;
}

// The cell of every pair of bytes at GbkPairKey(First, Second). A pair that
// is no double-byte character at all (First below 0x81, Second below 0x40)
// is marked NotCp936 too, so that the scan's run of characters ends at it
// with the same one test. Toned cells carry the tone of their syllable
// (ToneTables.h); the others none, for the styles that write no tone.
const TCell* GbkPairCells(bool Toned);

// The cell of every BMP code point from U+0080 up, as its CP936 code gives
// it; a code point that CP936 lacks has the no-reading text, and U+20AC the
// piece of the byte 0x80.
const TCell* CodePointCells(bool Toned);

}  // namespace IMCode::Detail
