// The piece sets of Pieces.h: the character texts of each mode, from the
// generated tables, as bytes of the output encoding.
#include "pinyin/detail/Pieces.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

#include "pinyin/Options.h"

namespace IMCode::Detail {
namespace {

bool IsAsciiLetterOrDigit(unsigned Byte) {
  return (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z') ||
         (Byte >= 'a' && Byte <= 'z');
}

// One GBK byte of pinyin in the output encoding. Pinyin holds a byte 0x80 or
// above only as a kept single byte or a row-A3 byte, each followed by a space
// or the end of the text, so GBK decoding reads it alone: 0x80 is U+20AC,
// every other such byte is no character and becomes U+FFFD.
void AppendOutputByte(unsigned char Byte, bool Utf8Output, TOutPiece& Piece) {
  if (!Utf8Output || Byte < 0x80) {
    Piece.Bytes[Piece.Length++] = static_cast<char>(Byte);
    return;
  }
  const char* Sequence = Byte == 0x80 ? "\xE2\x82\xAC" : "\xEF\xBF\xBD";
  for (int I = 0; I < 3; ++I) Piece.Bytes[Piece.Length++] = Sequence[I];
}

// The GBK bytes Text, and a separating space after them for a character, in
// the output encoding.
TOutPiece OutPieceOf(std::string_view Text, bool Spaced, bool Utf8Output) {
  TOutPiece Piece{};
  for (const char Byte : Text)
    AppendOutputByte(static_cast<unsigned char>(Byte), Utf8Output, Piece);
  if (Spaced) Piece.Bytes[Piece.Length++] = ' ';
  Piece.Joined = static_cast<std::uint8_t>(Text.size() + (Spaced ? 1 : 0));
  return Piece;
}

std::unique_ptr<TPieceSet> MakePieceSet(int Mode, bool Utf8Output,
                                        bool OneLine) {
  const bool Full = Mode & pyFullSyllable;
  const bool Keep = Mode & pyKeepNonAlnum;
  const std::string_view NoReading = Mode & pyMarkUnknown ? "?" : "";
  auto Set = std::make_unique<TPieceSet>();
  const auto Character = [&](std::string_view Text) {
    return OutPieceOf(Text, true, Utf8Output);
  };

  for (TOutPiece& Piece : Set->Pieces) Piece = Character(NoReading);
  for (int Number = 1; Number <= SyllableSlotCount; ++Number) {
    const std::string_view Text = SyllableText(Number);
    // Every slot that a cell names holds letters; the one empty slot is
    // never named, and gets the empty text should that ever change.
    Set->Pieces[Number] = Character(Full ? Text : Text.substr(0, 1));
  }
  // Readings of the symbol rows are used whole in every mode.
  for (int Slot = 0; Slot < Row2NumberCount; ++Slot)
    Set->Pieces[Row2PieceBase + Slot] = Character(Row2Numbers[Slot].View());
  for (int Slot = 0; Slot < GreekLetterCount; ++Slot)
    Set->Pieces[GreekPieceBase + Slot] = Character(GreekLetters[Slot].View());
  // A full-width form of row A3 stands for the byte (trail - 0x80) mod 256,
  // which passes the same filter as a single-byte character.
  for (unsigned Trail = 0; Trail < 256; ++Trail) {
    unsigned Byte = (Trail - 0x80u) & 0xFFu;
    if (OneLine && (Byte == '\n' || Byte == '\r')) Byte = ' ';
    const char Text[1] = {static_cast<char>(Byte)};
    Set->Pieces[Row3PieceBase + Trail] =
        Character(Keep || IsAsciiLetterOrDigit(Byte) ? std::string_view(Text, 1)
                                                     : std::string_view{});
  }
  for (unsigned Byte = 0; Byte < 256; ++Byte) {
    const char Text[1] = {static_cast<char>(Byte)};
    Set->Singles[Byte] = OutPieceOf(
        std::string_view(Text, Keep || IsAsciiLetterOrDigit(Byte) ? 1 : 0),
        false, Utf8Output);
  }
  // U+20AC is the single byte 0x80 of GBK.
  Set->Pieces[EuroPiece] = Set->Singles[0x80];
  return Set;
}

}  // namespace

const TPieceSet& PiecesFor(int Mode, bool Utf8Output, bool OneLine) {
  // Each set is made when first asked for, once, and kept for the program's
  // life; a set already made is found without a lock.
  constexpr std::size_t SetCount = 32;
  static std::array<std::atomic<const TPieceSet*>, SetCount> Made{};
  static std::array<std::unique_ptr<TPieceSet>, SetCount> Owned;
  static std::mutex Making;
  const std::size_t Index =
      (OneLine ? 16 : 0) + (Utf8Output ? 8 : 0) + (Mode & 7);
  if (const TPieceSet* Set = Made[Index].load(std::memory_order_acquire))
    return *Set;
  const std::lock_guard<std::mutex> Lock(Making);
  if (!Owned[Index]) {
    Owned[Index] = MakePieceSet(Mode & 7, Utf8Output, OneLine);
    Made[Index].store(Owned[Index].get(), std::memory_order_release);
  }
  return *Owned[Index];
}

std::size_t OutputBytesOfJoinedPrefix(const TOutPiece& Piece,
                                      std::size_t Joined) {
  if (Piece.Length == Piece.Joined) return Joined;
  // A byte of 0x80 or above stands for three bytes of UTF-8.
  std::size_t Output = 0;
  for (std::size_t I = 0; I < Joined; ++I)
    Output += static_cast<unsigned char>(Piece.Bytes[Output]) >= 0x80 ? 3 : 1;
  return Output;
}

}  // namespace IMCode::Detail
