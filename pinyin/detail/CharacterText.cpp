// The per-mode texts of CharacterText.h: what each character adds to the
// joined text under each mode, prepared once from the generated tables.
#include "pinyin/detail/CharacterText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace IMCode::Detail {
namespace {

bool IsAsciiLetterOrDigit(unsigned Byte) {
  return (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z') ||
         (Byte >= 'a' && Byte <= 'z');
}

// A character text followed by its separating space.
TPiece SpacedPiece(std::string_view Text) {
  TPiece Piece{};
  std::copy(Text.begin(), Text.end(), Piece.Bytes);
  Piece.Bytes[Text.size()] = ' ';
  Piece.Length = static_cast<std::uint8_t>(Text.size() + 1);
  return Piece;
}

TModeTexts PrepareMode(int Mode, bool OneLine) {
  const bool Full = Mode & pyFullSyllable;
  const bool Keep = Mode & pyKeepNonAlnum;
  TModeTexts Texts{};

  Texts.NoReading = SpacedPiece(Mode & pyMarkUnknown ? "?" : "");
  Texts.Syllables[0] = Texts.NoReading;
  for (int Number = 1; Number <= SyllableSlotCount; ++Number) {
    const std::string_view Text = SyllableText(Number);
    // Every slot that a cell names holds letters; the one empty slot is
    // never named, and gets the empty text should that ever change.
    Texts.Syllables[Number] = SpacedPiece(Full ? Text : Text.substr(0, 1));
  }
  // Readings of the symbol rows are used whole in every mode.
  for (int Slot = 0; Slot < Row2NumberCount; ++Slot)
    Texts.Row2[Slot] = SpacedPiece(Row2Numbers[Slot].View());
  for (int Slot = 0; Slot < GreekLetterCount; ++Slot)
    Texts.Greek[Slot] = SpacedPiece(GreekLetters[Slot].View());
  // A full-width form of row A3 stands for the byte (trail - 0x80) mod 256,
  // which passes the same filter as a single-byte character.
  for (unsigned Trail = 0; Trail < 256; ++Trail) {
    unsigned Byte = (Trail - 0x80u) & 0xFFu;
    if (OneLine && (Byte == '\n' || Byte == '\r')) Byte = ' ';
    const char Text[1] = {static_cast<char>(Byte)};
    Texts.Row3[Trail] = SpacedPiece(Keep || IsAsciiLetterOrDigit(Byte)
                                        ? std::string_view(Text, 1)
                                        : std::string_view{});
  }
  for (unsigned Byte = 0; Byte < 256; ++Byte)
    Texts.KeepSingle[Byte] = Keep || IsAsciiLetterOrDigit(Byte);
  return Texts;
}

}  // namespace

const TModeTexts& TextsForMode(int Mode, bool OneLine) {
  static const auto AllModes = [] {
    std::array<TModeTexts, 16> Modes{};
    for (int Bits = 0; Bits < 8; ++Bits) {
      Modes[Bits] = PrepareMode(Bits, false);
      Modes[8 + Bits] = PrepareMode(Bits, true);
    }
    return Modes;
  }();
  return AllModes[(OneLine ? 8 : 0) + (Mode & 7)];
}

}  // namespace IMCode::Detail
