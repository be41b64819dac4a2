#include "tests/reference/ReferenceConverter.h"

#include <climits>
#include <vector>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCodeTables.h"
#include "pinyin/detail/PhraseTables.h"

namespace Reference {
namespace {

bool IsAsciiLetterOrDigit(unsigned char Byte) {
  return (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'Z') ||
         (Byte >= 'a' && Byte <= 'z');
}

// The syllable number of a code in the reading table; 0 outside it.
unsigned SyllableNumberOf(unsigned char Lead, unsigned char Trail) {
  if (Lead < 0x81 || Lead > 0xFE || Trail < 0x40 || Trail > 0xFE) return 0;
  return IMCode::GBKPinyinIndex[IMCode::GBKIndexOf(Lead, Trail)];
}

// The character text of a double-byte character whose syllable number, if
// it is read from the reading table, is Syllable.
std::string CharacterText(unsigned char Lead, unsigned char Trail,
                          unsigned Syllable, int Mode, bool OneLine) {
  const std::string NoReading = Mode & IMCode::pyMarkUnknown ? "?" : "";
  if (Lead == 0xA2) {
    if (Trail >= 0xA1 && Trail <= 0xFE)
      return std::string(IMCode::Row2Numbers[Trail - 0xA1].View());
    return NoReading;
  }
  if (Lead == 0xA3) {
    auto Byte = static_cast<unsigned char>(Trail - 0x80);
    if (OneLine && (Byte == '\n' || Byte == '\r')) Byte = ' ';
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
  if (Syllable == 0) return NoReading;
  const std::string Text(IMCode::SyllableText(static_cast<int>(Syllable)));
  return Mode & IMCode::pyFullSyllable ? Text : Text.substr(0, 1);
}

unsigned PhraseLetter(unsigned char Lead, unsigned char Trail) {
  if (Lead < 0x81 || Lead > 0xFE || Trail < 0x40 || Trail > 0xFE) return 0;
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

bool IsDoubleByte(std::string_view Text, std::size_t At) {
  return At + 1 < Text.size() && static_cast<unsigned char>(Text[At]) >= 0x81 &&
         static_cast<unsigned char>(Text[At + 1]) >= 0x40;
}

}  // namespace

std::string TextToPinyin(std::string_view Text, int Mode, std::int64_t MaxLen,
                         IMCode::TReadings Readings, bool OneLine) {
  if (Mode < 0) return "";
  std::string Joined;
  // Phrase mode: the syllable numbers that the word in progress gives the
  // characters still to come.
  std::vector<unsigned> WordSyllables;
  for (std::size_t At = 0; At < Text.size();) {
    if (!IsDoubleByte(Text, At)) {
      const auto Byte = static_cast<unsigned char>(Text[At]);
      if (Mode & IMCode::pyKeepNonAlnum || IsAsciiLetterOrDigit(Byte))
        Joined += static_cast<char>(Byte);
      ++At;
      continue;
    }
    const auto Lead = static_cast<unsigned char>(Text[At]);
    const auto Trail = static_cast<unsigned char>(Text[At + 1]);
    unsigned Syllable = SyllableNumberOf(Lead, Trail);
    if (Readings == IMCode::TReadings::Phrases) {
      if (WordSyllables.empty()) {
        // The letters of the characters from here on, as far as a word may
        // reach; then the longest of them that is a word.
        std::vector<unsigned> Letters;
        for (std::size_t Next = At;
             Letters.size() < IMCode::PhraseMaxChars &&
             IsDoubleByte(Text, Next) &&
             PhraseLetter(static_cast<unsigned char>(Text[Next]),
                          static_cast<unsigned char>(Text[Next + 1])) != 0;
             Next += 2)
          Letters.push_back(
              PhraseLetter(static_cast<unsigned char>(Text[Next]),
                           static_cast<unsigned char>(Text[Next + 1])));
        for (; !Letters.empty(); Letters.pop_back()) {
          if (const std::uint32_t Node = WordNode(Letters)) {
            for (std::size_t I = Letters.size(); I-- > 0;)
              WordSyllables.push_back(
                  IMCode::PhraseReadingAt[Node].Syllables[I] & 0x3FF);
            break;
          }
        }
      }
      if (!WordSyllables.empty()) {
        Syllable = WordSyllables.back();
        WordSyllables.pop_back();
      }
    }
    Joined += CharacterText(Lead, Trail, Syllable, Mode, OneLine);
    Joined += ' ';
    At += 2;
  }
  if (MaxLen <= 0) return "";
  if (static_cast<std::uint64_t>(MaxLen) < Joined.size())
    Joined.resize(static_cast<std::size_t>(MaxLen));
  const auto IsBlank = [](char Byte) {
    return static_cast<unsigned char>(Byte) <= 0x20;
  };
  std::size_t First = 0, Last = Joined.size();
  while (First < Last && IsBlank(Joined[First])) ++First;
  while (Last > First && IsBlank(Joined[Last - 1])) --Last;
  return Joined.substr(First, Last - First);
}

std::string Utf8ToPinyin(std::string_view Utf8, int Mode, std::int64_t MaxLen,
                         IMCode::TReadings Readings) {
  return IMCode::Encoding::GbkToUtf8(
      TextToPinyin(IMCode::Encoding::Utf8ToGbk(Utf8), Mode, MaxLen, Readings));
}

}  // namespace Reference
