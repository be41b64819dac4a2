// Phrase mode: words of the phrase table choose the readings of their
// characters, and nothing else of the conversion changes.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "pinyin/PinyinStream.h"
#include "pinyin/detail/PhraseTables.h"

namespace {

using IMCode::TextToPinyin;
using IMCode::TReadings;

std::string Gbk(std::string_view Utf8) {
  IMCode::Encoding::TUtf8ToGbk Encoder;
  std::string Text;
  EXPECT_TRUE(Encoder.Convert(Utf8, Text, true).Clean()) << Utf8;
  return Text;
}

std::string ByPhrase(std::string_view Text, int Mode = IMCode::pyFullSyllable,
                     int MaxLen = INT_MAX) {
  return TextToPinyin(Text, Mode, MaxLen, TReadings::Phrases);
}

struct TCase {
  const char* Id;
  const char* Text;  // UTF-8, converted to GBK for the core
  int Mode;
  int MaxLen;
  const char* Table;    // the default, one reading per character
  const char* Phrases;  // with the words of the phrase table
};

const TCase Cases[] = {
    // Context decides the reading of a polyphone.
    {"yinhang", "银行", 1, 255, "yin hang", "yin hang"},
    {"xingzou", "行走", 1, 255, "hang zou", "xing zou"},
    {"chongqing", "重庆", 1, 255, "zhong qing", "chong qing"},
    {"zhongyao", "重要", 1, 255, "zhong yao", "zhong yao"},
    {"yinyue", "音乐", 1, 255, "yin le", "yin yue"},
    // A character inside no word reads as it most often does.
    {"lone_character", "行", 1, 255, "hang", "xing"},
    {"lone_traditional_character", "長", 1, 255, "zhang", "chang"},
    // Traditional characters find the simplified word; each character
    // still reads as itself would within the word.
    {"zhege", "這個", 1, 255, "zhe ge", "zhe ge"},
    {"huiyi", "會議", 1, 255, "hui yi", "hui yi"},
    {"traditional_sentence", "我們去銀行取錢，這個會議很重要", 1, 255,
     "wo men qu yin hang qu qian  zhe ge hui yi hen zhong yao",
     "wo men qu yin hang qu qian  zhe ge hui yi hen zhong yao"},
    {"traditional_xingzou", "銀行行長行走", 1, 255,
     "yin hang hang zhang hang zou", "yin hang hang zhang xing zou"},
    // The longest word from the left wins and the scan goes on after it:
    // 不会 takes 会, so 会计 (kuai ji) never forms.
    {"longest_from_the_left", "不会计算", 1, 255, "bu hui ji suan",
     "bu hui ji suan"},
    {"three_characters", "会计师", 1, 255, "hui ji shi", "kuai ji shi"},
    {"four_characters", "中国银行行长", 1, 255, "zhong guo yin hang hang zhang",
     "zhong guo yin hang hang zhang"},
    // At the end of the input the longest word that fits wins: 中国银 is
    // the start of 中国银行, and reads 中国 and 银.
    {"end_inside_a_longer_word", "重庆银", 1, 255, "zhong qing yin",
     "chong qing yin"},
    {"word_at_the_very_end", "走到重庆", 1, 255, "zou dao zhong qing",
     "zou dao chong qing"},
    // A word is consecutive characters: any single byte between them
    // breaks it, and ASCII joins as in the default.
    {"ascii_breaks_a_word", "重a庆", 1, 255, "zhong aqing", "zhong aqing"},
    {"ascii_around_a_word", "abc重庆def", 1, 255, "abczhong qing def",
     "abcchong qing def"},
    {"line_break_breaks_a_word", "重\n庆", 5, 255, "zhong \nqing",
     "zhong \nqing"},
    // Every mode bit acts as in the default; only the syllables differ.
    {"initials", "重庆行走", 0, 255, "z q h z", "c q x z"},
    {"bit_8_ignored", "重庆", 8, 255, "z q", "c q"},
    {"mark_unknown", "重庆。行走", 3, 255, "zhong qing ? hang zou",
     "chong qing ? xing zou"},
    {"no_mark_two_spaces", "重庆。行走", 1, 255, "zhong qing  hang zou",
     "chong qing  xing zou"},
    {"keep", "重庆, 行走!", 5, 255, "zhong qing , hang zou !",
     "chong qing , xing zou !"},
    {"full_width_form_breaks_a_word", "重Ａ庆", 1, 255, "zhong A qing",
     "zhong A qing"},
    {"negative_mode", "重庆", -1, 255, "", ""},
    // The cut counts bytes of the joined text: a word after the cut still
    // chooses the readings before it.
    {"cut_inside_a_word", "重庆", 1, 7, "zhong q", "chong q"},
    {"cut_at_one_byte", "行走", 1, 1, "h", "x"},
    {"cut_zero", "重庆", 1, 0, "", ""},
};

TEST(PhraseReadings, GivesTheResultOfEachCase) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Id);
    const std::string Text = Gbk(Case.Text);
    EXPECT_EQ(TextToPinyin(Text, Case.Mode, Case.MaxLen), Case.Table);
    EXPECT_EQ(ByPhrase(Text, Case.Mode, Case.MaxLen), Case.Phrases);
  }
}

std::string StreamInBlocks(std::string_view Text, int Mode, int MaxLen,
                           std::size_t BlockSize) {
  std::string Out;
  IMCode::TPinyinStream Stream(
      Mode, MaxLen, [&Out](std::string_view P) { Out += P; },
      TReadings::Phrases);
  for (std::size_t At = 0; At < Text.size(); At += BlockSize)
    Stream.Feed(Text.substr(At, BlockSize));
  Stream.Finish();
  return Out;
}

// A word cut by a block boundary reads as whole: the stream holds back the
// start of a possible word until what follows decides it.
TEST(PhraseReadings, StreamMatchesWholeTextForEveryBlockSize) {
  const std::string Texts[] = {
      Gbk("中国银行行长在重庆行走"),
      Gbk("會計師 銀行卡，音樂會"),
      Gbk("重庆银"),                   // ends inside a longer word
      Gbk("重") + "\xBA",              // a lead byte after a word's start
      Gbk("x中国银行") + "\x81\x81 ",  // a word before codes of no letter
      Gbk("银行") + "\xFF\xFF" + Gbk("行走"),
  };
  for (const std::string& Text : Texts) {
    for (int Mode : {-1, 0, 1, 3, 5, 7}) {
      for (int MaxLen : {0, 1, 5, 12, INT_MAX}) {
        const std::string Expected = ByPhrase(Text, Mode, MaxLen);
        for (std::size_t Block = 1; Block <= Text.size() + 1; ++Block) {
          ASSERT_EQ(StreamInBlocks(Text, Mode, MaxLen, Block), Expected)
              << "mode " << Mode << ", limit " << MaxLen << ", block " << Block
              << ", text of " << Text.size() << " bytes";
        }
      }
    }
  }
}

TEST(PhraseReadings, EachFinishStartsAFreshText) {
  std::string Out;
  IMCode::TPinyinStream Stream(
      1, INT_MAX, [&Out](std::string_view P) { Out += P; }, TReadings::Phrases);
  // 重 ends one text and 庆 starts the next: they form no word, and the
  // rest of a word cut off by the limit does not carry into the next text.
  for (const std::string& Line : {Gbk("重"), Gbk("庆"), Gbk("重庆")}) {
    Stream.Feed(Line);
    Stream.Finish();
    Out += '|';
  }
  EXPECT_EQ(Out, "zhong|qing|chong qing|");

  std::string Cut;
  IMCode::TPinyinStream Short(
      1, 3, [&Cut](std::string_view P) { Cut += P; }, TReadings::Phrases);
  Short.Feed(Gbk("会计师"));
  Short.Finish();
  Short.Feed(Gbk("师"));
  Short.Finish();
  EXPECT_EQ(Cut, "kuashi");
}

// Double-byte codes of no word: all of them but those of the characters
// that some word holds, its traditional forms included.
std::vector<std::string> CodesOfNoWord() {
  std::vector<std::string> Codes;
  for (int Lead = 0x81; Lead <= 0xFF; ++Lead) {
    for (int Trail = 0x40; Trail <= 0xFF; ++Trail) {
      const bool InTable = Lead != 0xFF && Trail != 0xFF;
      if (InTable && IMCode::PhraseLetterOf[IMCode::GBKIndexOf(Lead, Trail)])
        continue;
      Codes.push_back({static_cast<char>(Lead), static_cast<char>(Trail)});
    }
  }
  return Codes;
}

// Where no word can form, phrase mode is the default byte for byte: random
// texts of codes of no word, single bytes, and characters of words each
// standing alone between single bytes, of those that alone read as in the
// default.
TEST(PhraseReadings, EqualsTheDefaultWhereNoWordForms) {
  const std::vector<std::string> NoWord = CodesOfNoWord();
  const std::string Alone = Gbk("重乐了会银的中");
  for (std::size_t At = 0; At < Alone.size(); At += 2) {
    ASSERT_EQ(ByPhrase(Alone.substr(At, 2)),
              TextToPinyin(Alone.substr(At, 2), 1, INT_MAX));
  }
  // No lone lead byte: it would pair with the next code's lead byte into a
  // character that may start a word.
  const std::string Singles = std::string("\x00\x20\x0D\x0A,?aZ9\x80", 10);
  std::mt19937 Random(20261211);
  std::uniform_int_distribution<std::size_t> PickCode(0, NoWord.size() - 1);
  std::uniform_int_distribution<std::size_t> PickAlone(0, Alone.size() / 2 - 1);
  std::uniform_int_distribution<std::size_t> PickSingle(0, Singles.size() - 1);
  std::uniform_int_distribution<int> PickKind(0, 2);
  std::uniform_int_distribution<int> PickLength(0, 60);
  std::uniform_int_distribution<int> PickMode(-1, 9);
  std::uniform_int_distribution<int> PickLimit(-1, 300);

  for (int Round = 0; Round < 20000; ++Round) {
    std::string Text;
    for (int Piece = PickLength(Random); Piece > 0; --Piece) {
      switch (PickKind(Random)) {
        case 0:
          Text += NoWord[PickCode(Random)];
          break;
        case 1:
          Text += Singles[PickSingle(Random)];
          break;
        default:
          // A lone character of a word, closed by a byte that no word holds.
          Text += Alone.substr(2 * PickAlone(Random), 2);
          Text += "a";
      }
    }
    const int Mode = PickMode(Random);
    const int MaxLen = PickLimit(Random);
    ASSERT_EQ(ByPhrase(Text, Mode, MaxLen), TextToPinyin(Text, Mode, MaxLen))
        << "round " << Round << ", mode " << Mode << ", limit " << MaxLen;
  }
}

// Every reading that the table gives names a filled slot of the list.
TEST(PhraseReadings, EveryWordReadingNamesASyllable) {
  for (std::uint32_t Slot = 0; Slot < IMCode::PhraseTrieSize; ++Slot) {
    if (!IMCode::PhraseTrie[Slot].WordEnds) continue;
    const auto& Syllables = IMCode::PhraseReadingAt[Slot].Syllables;
    ASSERT_FALSE(
        IMCode::SyllableText(IMCode::Detail::PieceOf(Syllables[0])).empty())
        << Slot;
    for (int Char = 1; Char < IMCode::PhraseMaxChars; ++Char) {
      if (Syllables[Char] != 0) {
        ASSERT_FALSE(
            IMCode::SyllableText(IMCode::Detail::PieceOf(Syllables[Char]))
                .empty())
            << Slot;
      }
    }
  }
}

}  // namespace
