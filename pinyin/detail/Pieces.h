// Stage 3 of the engine, its tables: what each reading and each single byte
// contributes to the joined text under a mode, in the output encoding. A
// piece is the character text and, for a character, its separating space
// ("han ", "? ", " "); a single byte is itself or nothing. Made once per mode
// and encoding on first use, so that writing a character is one table read
// and one copy. Internal to the core.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pinyin/detail/Cells.h"

namespace IMCode::Detail {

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

// Longest piece that one step of the scan may write.
constexpr std::size_t MaxPieceBytes = sizeof(TOutPiece::Bytes);

struct TPieceSet {
  TOutPiece Pieces[PieceMask + 1];  // by piece number
  TOutPiece Singles[256];           // single-byte characters: the byte or
                                    // nothing
};

// The pieces of Mode & 7 (Mode must not be negative) in UTF-8 or GBK; with
// OneLine, the row-A3 codes that stand for a line feed or a carriage return
// (A38A, A38D) give a space instead, so that the pinyin of one line is one
// line.
const TPieceSet& PiecesFor(int Mode, bool Utf8Output, bool OneLine = false);

// How many output bytes the first Joined bytes of a piece's joined text
// take: the cut may fall inside a piece.
std::size_t OutputBytesOfJoinedPrefix(const TOutPiece& Piece,
                                      std::size_t Joined);

}  // namespace IMCode::Detail
