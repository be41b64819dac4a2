// Stage 3 of the engine, its tables: what each reading and each single byte
// contributes to the joined text under a mode and a style, in the output
// encoding. A piece is the character text and, for a character, its
// separating space ("han ", "hàn ", "? ", " "); a single byte is itself or
// nothing. Made once per mode, encoding and style on first use, so that
// writing a character is one table read and one copy. Internal to the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pinyin/Options.h"
#include "pinyin/detail/Cells.h"

namespace IMCode::Detail {

// The bytes of one piece in the output encoding. Joined counts the bytes the
// piece adds to the joined GBK text, which the MaxLen cut counts: in UTF-8
// output a kept byte 0x80 or above takes three bytes (U+20AC for 0x80,
// U+FFFD for the others, as GBK decoding gives a lone byte followed by a
// space), in GBK output one; a letter outside ASCII (a tone letter, a
// bopomofo symbol; Lettered pieces) two in GBK. Width bytes are stored so
// that a piece is always copied whole, and a piece takes a power of two so
// that finding one is a shift. Narrow pieces serve every style but zhuyin,
// whose symbols take three bytes each in UTF-8.
template <std::size_t Width>
struct alignas(Width <= 8 ? 16 : 32) TPieceOf {
  char Bytes[Width];
  std::uint8_t Length;
  std::uint8_t Joined;
  bool Lettered;
};
using TNarrowPiece = TPieceOf<8>;
using TWidePiece = TPieceOf<16>;

// Longest text that one step of the scan may write.
constexpr std::size_t MaxPieceBytes = sizeof(TWidePiece::Bytes);

template <class TPiece>
struct TPieceSetOf {
  // By reading: the piece number, and with a style that writes tones the
  // tone above it.
  std::unique_ptr<TPiece[]> Pieces;
  TPiece Singles[256];  // single-byte characters: the byte or nothing
};
using TNarrowPieceSet = TPieceSetOf<TNarrowPiece>;
using TWidePieceSet = TPieceSetOf<TWidePiece>;

// The pieces of Mode & 7 (Mode must not be negative) in Style, in UTF-8 or
// GBK; with OneLine, the row-A3 codes that stand for a line feed or a
// carriage return (A38A, A38D) give a space instead, so that the pinyin of
// one line is one line. Narrow pieces for every style that StyleNeedsWide-
// Pieces (Styles.h) does not name, wide pieces for those it names.
const TNarrowPieceSet& NarrowPiecesFor(int Mode, bool Utf8Output, bool OneLine,
                                       TStyle Style);
const TWidePieceSet& WidePiecesFor(int Mode, bool Utf8Output, bool OneLine,
                                   TStyle Style);

// How many output bytes the first Joined bytes of a piece's joined text
// take: the cut may fall inside a piece. A cut inside a letter of two GBK
// bytes leaves the letter out whole.
template <class TPiece>
std::size_t OutputBytesOfJoinedPrefix(const TPiece& Piece, std::size_t Joined,
                                      bool Utf8Output);

}  // namespace IMCode::Detail
