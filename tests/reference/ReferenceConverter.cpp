#include "tests/reference/ReferenceConverter.h"

#include <vector>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCodeTables.h"
#include "pinyin/Styles.h"
#include "pinyin/detail/PhraseTables.h"
#include "pinyin/detail/SimplifiedForms.h"
#include "pinyin/detail/SpellingTables.h"
#include "pinyin/detail/Styles.h"
#include "pinyin/detail/SurnameTables.h"
#include "pinyin/detail/ToneTables.h"
#include "pinyin/detail/UserWords.h"

namespace Reference {
namespace {

using IMCode::Detail::PieceOf;
using IMCode::Detail::ToneOf;

bool IsAsciiLetterOrDigit(unsigned char Byte) {
  return (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z') ||
         (Byte >= 'a' && Byte <= 'z');
}

bool InReadingTable(unsigned char Lead, unsigned char Trail) {
  return Lead >= 0x81 && Lead <= 0xFE && Trail >= 0x40 && Trail <= 0xFE;
}

// The syllable number and tone that the reading table gives a code.
unsigned SyllableNumberOf(unsigned char Lead, unsigned char Trail) {
  if (!InReadingTable(Lead, Trail)) return 0;
  return IMCode::GBKPinyinIndex[IMCode::GBKIndexOf(Lead, Trail)];
}
unsigned ToneOfCode(unsigned char Lead, unsigned char Trail) {
  if (!InReadingTable(Lead, Trail)) return 0;
  return IMCode::Detail::GBKToneIndex[IMCode::GBKIndexOf(Lead, Trail)];
}

unsigned PhraseLetter(unsigned char Lead, unsigned char Trail) {
  if (!InReadingTable(Lead, Trail)) return 0;
  return IMCode::PhraseLetterOf[IMCode::GBKIndexOf(Lead, Trail)];
}

// The node of the word of the phrase table spelt by Letters, or 0.
std::uint32_t WordNode(const std::vector<unsigned>& Letters) {
  std::uint32_t Node = 0;
  for (std::size_t I = 0; I < Letters.size(); ++I) {
    if (I > 0 && IMCode::PhraseTrie[Node].Base == 0) return 0;
    const std::uint32_t Slot = IMCode::PhraseTrie[Node].Base + Letters[I];
    if (IMCode::PhraseTrie[Slot].Letter != Letters[I]) return 0;
    Node = Slot;
  }
  return IMCode::PhraseTrie[Node].WordEnds ? Node : 0;
}

// One character of the text: a single byte, or a double-byte character
// with the syllable and tone chosen for it (syllable 0 for none) and the
// number of the word it stands in (0 for none).
struct TCharacter {
  std::size_t At;
  bool Double;
  unsigned Syllable = 0;
  unsigned Tone = 0;
  int Word = 0;
};

std::vector<TCharacter> Characters(std::string_view Text) {
  std::vector<TCharacter> Found;
  for (std::size_t At = 0; At < Text.size();) {
    const bool Double = At + 1 < Text.size() &&
                        static_cast<unsigned char>(Text[At]) >= 0x81 &&
                        static_cast<unsigned char>(Text[At + 1]) >= 0x40;
    Found.push_back({At, Double});
    At += Double ? 2 : 1;
  }
  return Found;
}

// Whether a double-byte character is one that the tables read as a
// syllable: rows A2, A3 and A6 hold none, whatever the table says there.
bool HasSyllable(unsigned char Lead, unsigned char Trail) {
  return SyllableNumberOf(Lead, Trail) != 0 && Lead != 0xA2 && Lead != 0xA3 &&
         Lead != 0xA6 && Lead != 0xFF && Trail != 0xFF;
}

// What a character of a simplified entry must share with the text's: the
// phrase table's letter, which folds traditional characters as its words
// do, or for a character that no word of the table holds, the simplified
// form.
unsigned WordLetter(unsigned Code) {
  const unsigned Letter = PhraseLetter(static_cast<unsigned char>(Code >> 8),
                                       static_cast<unsigned char>(Code));
  return Letter != 0 ? 0x10000 | Letter
                     : IMCode::Detail::SimplifiedFormByCode()[Code];
}

// The characters of the user's longest entry that the codes Codes start
// with, and the entry's readings in *Readings; 0 for none. A simplified
// entry (one that folding leaves as it is) matches by WordLetter, a
// traditional one the text as written; at equal length a traditional entry
// comes first, and of equal entries the later one.
std::size_t LongestUserWord(const IMCode::Detail::TUserEntries& Entries,
                            const std::vector<unsigned>& Codes,
                            const std::uint16_t** Readings) {
  const std::uint16_t* const Fold = IMCode::Detail::SimplifiedFormByCode();
  std::size_t Best = 0;
  for (const bool Traditional : {true, false}) {
    for (std::size_t Entry = Entries.Count(); Entry-- > 0;) {
      const std::size_t Start = Entries.Starts[Entry];
      const std::size_t Length = Entries.Starts[Entry + 1] - Start;
      bool Folds = false;
      for (std::size_t I = 0; I < Length; ++I)
        Folds =
            Folds || Fold[Entries.Codes[Start + I]] != Entries.Codes[Start + I];
      if (Folds != Traditional || Length <= Best || Length > Codes.size())
        continue;
      bool Matches = true;
      for (std::size_t I = 0; I < Length && Matches; ++I)
        Matches = Traditional ? Codes[I] == Entries.Codes[Start + I]
                              : WordLetter(Codes[I]) ==
                                    WordLetter(Entries.Codes[Start + I]);
      if (Matches) {
        Best = Length;
        *Readings = Entries.Readings.data() + Start;
      }
    }
  }
  return Best;
}

// Chooses the reading of every double-byte character: the table's, or in
// phrase mode that of the longest word starting at it, of the phrase table
// and of the user's words (the user's at equal length), the scan going on
// after the word. With names, the text's first character with a syllable
// and the one after it are read as a surname first.
void ChooseReadings(std::string_view Text, std::vector<TCharacter>& Chars,
                    const IMCode::TOptions& Options) {
  const IMCode::Detail::TUserEntries* const User =
      Options.Words ? &IMCode::Detail::UserWordsOf(*Options.Words).Entries()
                    : nullptr;
  const bool Phrases = Options.Readings == IMCode::TReadings::Phrases ||
                       User != nullptr || Options.Names;
  bool NameToCome = Options.Names;
  const auto Lead = [&](const TCharacter& C) {
    return static_cast<unsigned char>(Text[C.At]);
  };
  const auto Trail = [&](const TCharacter& C) {
    return static_cast<unsigned char>(Text[C.At + 1]);
  };
  const auto Code = [&](const TCharacter& C) {
    return static_cast<unsigned>(Lead(C)) << 8 | Trail(C);
  };
  int Words = 0;
  for (std::size_t I = 0; I < Chars.size();) {
    TCharacter& Char = Chars[I];
    if (!Char.Double) {
      ++I;
      continue;
    }
    Char.Syllable = SyllableNumberOf(Lead(Char), Trail(Char));
    Char.Tone = ToneOfCode(Lead(Char), Trail(Char));
    if (!Phrases) {
      ++I;
      continue;
    }
    if (NameToCome && HasSyllable(Lead(Char), Trail(Char))) {
      NameToCome = false;
      const bool SecondFollows = I + 1 < Chars.size() && Chars[I + 1].Double;
      const IMCode::Detail::TSurname* const Surname = IMCode::Detail::SurnameAt(
          static_cast<std::uint16_t>(Code(Char)),
          static_cast<std::uint16_t>(SecondFollows ? Code(Chars[I + 1]) : 0));
      if (Surname != nullptr) {
        const std::size_t Length = Surname->Second != 0 ? 2 : 1;
        ++Words;
        for (std::size_t K = 0; K < Length; ++K) {
          Chars[I + K].Syllable = PieceOf(Surname->Readings[K]);
          Chars[I + K].Tone = ToneOf(Surname->Readings[K]);
          Chars[I + K].Word = Words;
        }
        I += Length;
        continue;
      }
    }
    std::vector<unsigned> Letters;
    for (std::size_t Next = I;
         Next < Chars.size() && Letters.size() < IMCode::PhraseMaxChars &&
         Chars[Next].Double &&
         PhraseLetter(Lead(Chars[Next]), Trail(Chars[Next])) != 0;
         ++Next)
      Letters.push_back(PhraseLetter(Lead(Chars[Next]), Trail(Chars[Next])));
    for (; !Letters.empty(); Letters.pop_back())
      if (WordNode(Letters) != 0) break;
    const std::uint16_t* Readings =
        Letters.empty() ? nullptr
                        : IMCode::PhraseReadingAt[WordNode(Letters)].Syllables;
    std::size_t Length = Letters.size();
    if (User != nullptr) {
      std::vector<unsigned> Codes;
      for (std::size_t Next = I;
           Next < Chars.size() && Chars[Next].Double &&
           Codes.size() < IMCode::Detail::UserWordMaxChars;
           ++Next)
        Codes.push_back(Code(Chars[Next]));
      const std::uint16_t* UserReadings = nullptr;
      const std::size_t UserLength =
          LongestUserWord(*User, Codes, &UserReadings);
      if (UserLength > 0 && UserLength >= Length) {
        Length = UserLength;
        Readings = UserReadings;
      }
    }
    if (Length == 0) {
      ++I;
      continue;
    }
    ++Words;
    for (std::size_t K = 0; K < Length; ++K) {
      Chars[I + K].Syllable = PieceOf(Readings[K]);
      Chars[I + K].Tone = ToneOf(Readings[K]);
      Chars[I + K].Word = Words;
    }
    I += Length;
  }
}

// 一 and 不 before another syllable: the next syllable's tone is that of
// the next character's reading in the same word, else of its own reading in
// the table.
void ApplyToneSandhi(std::string_view Text, std::vector<TCharacter>& Chars) {
  for (std::size_t I = 0; I + 1 < Chars.size(); ++I) {
    TCharacter& Char = Chars[I];
    if (!Char.Double) continue;
    const std::string_view Code = Text.substr(Char.At, 2);
    const bool Yi = Code == "\xD2\xBB", Bu = Code == "\xB2\xBB";
    const TCharacter& Next = Chars[I + 1];
    if ((!Yi && !Bu) || !Next.Double) continue;
    const auto NextLead = static_cast<unsigned char>(Text[Next.At]);
    const auto NextTrail = static_cast<unsigned char>(Text[Next.At + 1]);
    const bool SameWord = Char.Word != 0 && Char.Word == Next.Word;
    const unsigned NextSyllable =
        SameWord ? Next.Syllable : SyllableNumberOf(NextLead, NextTrail);
    const unsigned NextTone =
        SameWord ? Next.Tone : ToneOfCode(NextLead, NextTrail);
    // Rows A2, A3 and A6 hold no syllables, whatever the table says there.
    if (NextSyllable == 0 || NextLead == 0xA2 || NextLead == 0xA3 ||
        NextLead == 0xA6 || NextTone == 0 || NextTone == 5)
      continue;
    if (Yi && Char.Tone == 1) Char.Tone = NextTone == 4 ? 2 : 4;
    if (Bu && Char.Tone == 4 && NextTone == 4) Char.Tone = 2;
  }
}

// A spelling of UTF-8 in GBK by the catalogue's codes; false where a
// character of it has none.
bool SpellInGbk(std::string_view Utf8, std::string& Gbk) {
  Gbk.clear();
  for (std::size_t At = 0; At < Utf8.size();) {
    if (static_cast<unsigned char>(Utf8[At]) < 0x80) {
      Gbk += Utf8[At++];
      continue;
    }
    bool Known = false;
    for (int I = 0; I < IMCode::Detail::SpellingCharacterCount; ++I) {
      const std::string_view Letter =
          IMCode::Detail::SpellingCharacters[I].Utf8;
      const unsigned Code = IMCode::Detail::SpellingCharacters[I].Gbk;
      if (Utf8.substr(At, Letter.size()) == Letter && Code != 0) {
        Gbk += static_cast<char>(Code >> 8);
        Gbk += static_cast<char>(Code & 0xFF);
        At += Letter.size();
        Known = true;
        break;
      }
    }
    if (!Known) return false;
  }
  return true;
}

// The character text of a double-byte character whose chosen reading is
// Syllable in Tone, in GBK; Letters gets the offsets in it where a letter
// of two bytes starts.
std::string CharacterText(unsigned char Lead, unsigned char Trail,
                          unsigned Syllable, unsigned Tone,
                          const IMCode::TOptions& Options,
                          std::vector<std::size_t>& Letters) {
  const int Mode = Options.Mode;
  const std::string NoReading = Mode & IMCode::pyMarkUnknown ? "?" : "";
  if (Lead == 0xA2) {
    if (Trail >= 0xA1 && Trail <= 0xFE)
      return std::string(IMCode::Row2Numbers[Trail - 0xA1].View());
    return NoReading;
  }
  if (Lead == 0xA3) {
    auto Byte = static_cast<unsigned char>(Trail - 0x80);
    if (Options.OneLine && (Byte == '\n' || Byte == '\r')) Byte = ' ';
    if (Mode & IMCode::pyKeepNonAlnum || IsAsciiLetterOrDigit(Byte))
      return std::string(1, static_cast<char>(Byte));
    return "";
  }
  if (Lead == 0xA6) {
    if (Trail >= 0xA1 && Trail <= 0xB8)
      return std::string(IMCode::GreekLetters[Trail - 0xA1].View());
    if (Trail >= 0xC1 && Trail <= 0xD8)
      return std::string(IMCode::GreekLetters[Trail - 0xC1].View());
    return NoReading;
  }
  if (Syllable == 0 || Lead == 0xFF || Trail == 0xFF) return NoReading;
  if (!IMCode::StyleWritesTones(Options.Style)) Tone = 0;
  std::string Utf8 =
      IMCode::Detail::SyllableInStyle(Options.Style, Syllable, Tone);
  std::string Plain = IMCode::Detail::Spellings[Syllable].Plain;
  if (!(Mode & IMCode::pyFullSyllable)) {
    std::size_t First = 1;
    while (First < Utf8.size() && (Utf8[First] & 0xC0) == 0x80) ++First;
    Utf8 = Utf8.substr(0, First);
    Plain = Plain.substr(0, 1);
  }
  std::string Gbk;
  if (!SpellInGbk(Utf8, Gbk)) Gbk = Plain;
  for (std::size_t At = 0; At < Gbk.size(); ++At)
    if (static_cast<unsigned char>(Gbk[At]) >= 0x80) Letters.push_back(At++);
  return Gbk;
}

}  // namespace

std::string Convert(std::string_view Text, const IMCode::TOptions& Options) {
  if (Options.Mode < 0) return "";
  std::vector<TCharacter> Chars = Characters(Text);
  ChooseReadings(Text, Chars, Options);
  if (Options.ToneSandhi && IMCode::StyleWritesTones(Options.Style))
    ApplyToneSandhi(Text, Chars);

  std::string Joined;
  std::vector<std::size_t> LetterStarts;  // in Joined
  for (const TCharacter& Char : Chars) {
    const auto Byte = static_cast<unsigned char>(Text[Char.At]);
    if (!Char.Double) {
      if (Options.Mode & IMCode::pyKeepNonAlnum || IsAsciiLetterOrDigit(Byte))
        Joined += static_cast<char>(Byte);
      continue;
    }
    std::vector<std::size_t> Letters;
    const std::string CharText =
        CharacterText(Byte, static_cast<unsigned char>(Text[Char.At + 1]),
                      Char.Syllable, Char.Tone, Options, Letters);
    for (const std::size_t Letter : Letters)
      LetterStarts.push_back(Joined.size() + Letter);
    Joined += CharText + ' ';
  }
  if (Options.MaxLen <= 0) return "";
  if (static_cast<std::uint64_t>(Options.MaxLen) < Joined.size()) {
    std::size_t Cut = static_cast<std::size_t>(Options.MaxLen);
    for (const std::size_t Letter : LetterStarts)
      if (Letter + 1 == Cut) Cut = Letter;  // a letter goes whole or not at all
    Joined.resize(Cut);
  }
  const auto IsBlank = [](char Byte) {
    return static_cast<unsigned char>(Byte) <= 0x20;
  };
  std::size_t First = 0, Last = Joined.size();
  while (First < Last && IsBlank(Joined[First])) ++First;
  while (Last > First && IsBlank(Joined[Last - 1])) --Last;
  return Joined.substr(First, Last - First);
}

std::string ConvertUtf8(std::string_view Utf8,
                        const IMCode::TOptions& Options) {
  const std::string Gbk = Convert(IMCode::Encoding::Utf8ToGbk(Utf8), Options);
  // glibc's GBK lacks the codes of ḿ and ǹ in row A8; every other byte goes
  // through it.
  std::string Result, Run;
  const auto Flush = [&] {
    Result += IMCode::Encoding::GbkToUtf8(Run);
    Run.clear();
  };
  for (std::size_t At = 0; At < Gbk.size(); ++At) {
    const std::string_view Pair = std::string_view(Gbk).substr(At, 2);
    if (Pair == "\xA8\xBC" || Pair == "\xA8\xBF") {
      Flush();
      Result += Pair == "\xA8\xBC" ? "\xE1\xB8\xBF" : "\xC7\xB9";
      ++At;
      continue;
    }
    Run += Gbk[At];
    if (static_cast<unsigned char>(Gbk[At]) >= 0x81 && At + 1 < Gbk.size())
      Run += Gbk[++At];
  }
  Flush();
  return Result;
}

std::string TextToPinyin(std::string_view Text, int Mode, std::int64_t MaxLen,
                         IMCode::TReadings Readings, bool OneLine) {
  IMCode::TOptions Options;
  Options.Mode = Mode;
  Options.MaxLen = MaxLen;
  Options.Readings = Readings;
  Options.OneLine = OneLine;
  return Convert(Text, Options);
}

std::string Utf8ToPinyin(std::string_view Utf8, int Mode, std::int64_t MaxLen,
                         IMCode::TReadings Readings) {
  IMCode::TOptions Options;
  Options.Mode = Mode;
  Options.MaxLen = MaxLen;
  Options.Readings = Readings;
  return ConvertUtf8(Utf8, Options);
}

}  // namespace Reference
