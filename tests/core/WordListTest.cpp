// The user's word lists and names: the list format and its errors, the
// precedence of the user's words over the phrase table's, names read as
// names, and the engine against the reference converter with words and
// names at every cut and for every cut of the input into blocks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "pinyin/PinyinScanner.h"
#include "pinyin/ReadingScanner.h"
#include "pinyin/Styles.h"
#include "pinyin/WordList.h"
#include "tests/reference/ReferenceConverter.h"
#include "tests/support/TempFolder.h"

namespace {

using IMCode::TOptions;
using IMCode::TStyle;
using IMCode::TTextEncoding;
using IMCode::TWordList;
using IMCode::TWordListError;

std::shared_ptr<const TWordList> List(const std::string& Text) {
  return TWordList::FromText(Text, "words.txt");
}

// The pinyin of UTF-8 Text with the words of List in Style, checked to be
// that of its GBK form too.
std::string Convert(const std::string& Text,
                    std::shared_ptr<const TWordList> Words,
                    TStyle Style = TStyle::Plain, bool Names = false) {
  TOptions Options;
  Options.Words = std::move(Words);
  Options.Style = Style;
  Options.Names = Names;
  Options.TextPerLine = true;
  Options.LineFeedAfterText = true;
  const std::string Utf8 = IMCode::Utf8ToPinyin(Text, Options);
  EXPECT_EQ(IMCode::Encoding::GbkToUtf8(IMCode::TextToPinyin(
                IMCode::Encoding::Utf8ToGbk(Text), Options)),
            Utf8)
      << "GBK differs from UTF-8 for " << Text;
  return Utf8;
}

TEST(WordList, LinesThatCannotBeReadNameTheListAndTheLine) {
  const struct {
    std::string Text;
    std::uint64_t Line;
    std::string Reason;
  } Cases[] = {
      {"词语\n", 1, "no syllables for 词语"},
      {"词语 ci yu\n\n# a comment\n词语   ci  # yu\n", 4,
       "1 syllable for 2 characters"},
      {"词 ci yu zi", 1, "3 syllables for 1 character"},
      {"词语 ci yx\n", 1, "unknown syllable \"yx\""},
      {"词语 ci yu6\n", 1, "unknown syllable \"yu6\""},
      {"词语 ci r\n", 1, "unknown syllable \"r\""},
      {"\r\n词语 ci yu\r\n\xE8\xAF\x8D\xFF ci\r\n", 3, "invalid UTF-8"},
      {"# \xC0\xAF\n", 1, "invalid UTF-8"},
      {"一二三四五六七八九十一二三四五六七 yi er san si wu liu qi ba jiu "
       "shi yi er san si wu liu qi",
       1, "一二三四五六七八九十一二三四五六七 has 17 characters, at most 16"},
      {"a ci", 1, "\"a\" is no Chinese character of GBK"},
      {"汉\xF0\xA0\xAE\xB7 han ji", 1,
       "\"\xF0\xA0\xAE\xB7\" is no Chinese character of GBK"},
      {"汉， han dou", 1, "\"，\" is no Chinese character of GBK"},
      {"\xE4\xB8\x80\xE2\x82\xAC yi ou", 1,
       "\"€\" is no Chinese character of GBK"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    try {
      List(Case.Text);
      ADD_FAILURE() << "read without error";
    } catch (const TWordListError& Error) {
      EXPECT_EQ(Error.ListName(), "words.txt");
      EXPECT_EQ(Error.Line(), Case.Line);
      EXPECT_EQ(Error.Reason(), Case.Reason);
      EXPECT_EQ(std::string(Error.what()),
                "words.txt:" + std::to_string(Case.Line) + ": " + Case.Reason);
    }
    // The reader without exceptions gives the same error, and no list.
    std::optional<TWordListError> Error;
    EXPECT_EQ(TWordList::TryFromText(Case.Text, "words.txt", Error), nullptr);
    ASSERT_TRUE(Error.has_value());
    EXPECT_EQ(std::string(Error->what()),
              "words.txt:" + std::to_string(Case.Line) + ": " + Case.Reason);
  }
  std::optional<TWordListError> Error =
      TWordListError("words.txt", 1, "left from an earlier call");
  const auto Read = TWordList::TryFromText("行 hang\n行 xing\n", "x", Error);
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Size(), 2u);
  EXPECT_FALSE(Error.has_value());
}

TEST(WordList, FilesAreReadWholeOrNamedWithTheReason) {
  const TestSupport::TTempFolder Folder;
  const std::string Empty = Folder.Write("empty.txt", "").string();
  EXPECT_EQ(TWordList::FromFile(Empty)->Size(), 0u);
  const std::string Words =
      Folder.Write("words.txt", "\xEF\xBB\xBF# mine\n行 hang\n行 xing\n")
          .string();
  EXPECT_EQ(TWordList::FromFile(Words)->Size(), 2u);

  const std::string Bad =
      Folder.Write("bad.txt", "行 hang\n银行 yin\n").string();
  const std::string Missing = (Folder.Path() / "missing.txt").string();
  const std::string Directory = Folder.Path().string();
  const std::pair<std::string, std::string> Faults[] = {
      {Bad, Bad + ":2: 1 syllable for 2 characters"},
      {Missing, Missing + ": No such file or directory"},
      {Directory, Directory + ": Is a directory"},
  };
  for (const auto& [Path, Message] : Faults) {
    try {
      TWordList::FromFile(Path);
      ADD_FAILURE() << Path << " read without error";
    } catch (const TWordListError& Error) {
      EXPECT_EQ(Error.what(), Message);
    }
  }
  EXPECT_EQ(List("")->Size(), 0u);
  EXPECT_EQ(List("\n  \n# nothing\n")->Size(), 0u);
}

// Each way of writing a syllable, and the tone that a toneless one takes.
TEST(WordList, SyllablesAreReadInEveryWrittenForm) {
  const struct {
    const char* Entry;
    const char* Text;
    const char* Numbers;
  } Cases[] = {
      {"女 nv3", "女", "nv3"},
      {"女 nü3", "女", "nv3"},
      {"女 nu:3", "女", "nv3"},
      {"女 nǚ", "女", "nv3"},
      {"女 NV3", "女", "nv3"},
      {"略 lüè", "略", "lue4"},
      {"略 lve4", "略", "lue4"},
      {"略 lue4", "略", "lue4"},
      {"绿 lu", "绿", "lu4"},  // 绿 reads lù in 绿林, 鸭绿江
      {"张 Zhang1", "张", "zhang1"},
      {"的 DE5", "的", "de5"},
      {"的 di0", "的", "di5"},
      {"好 hao", "好", "hao3"},    // the cell's own syllable: its tone
      {"行 hang", "行", "hang2"},  // another syllable: its first reading
      {"好 ma", "好", "ma"},       // no reading of 好: no tone
      {"谁 shei", "谁", "shei2"},  // an extra syllable, of the readings
      {"嗯 ng4", "嗯", "ng4"},
      {"银行 yín háng", "银行", "yin2 hang2"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Entry);
    EXPECT_EQ(Convert(Case.Text, List(Case.Entry), TStyle::Numbers),
              std::string(Case.Numbers) + "\n");
  }
  // A syllable without a known tone is written without one in every style.
  EXPECT_EQ(Convert("好", List("好 ma"), TStyle::Marks), "ma\n");
  EXPECT_EQ(Convert("好", List("好 ma"), TStyle::Zhuyin),
            Convert("妈", nullptr, TStyle::Zhuyin));
}

TEST(WordList, LongestWordWinsAndTheUsersAtEqualLength) {
  // The example of the list format's description: deliberately odd
  // readings, to show which word wins.
  const auto Words = List("行 hang\n银行行长 yin2 hang2 xing2 zhang3\n");
  EXPECT_EQ(Convert("行 银行 银行行长", Words),
            "hang yin hang yin hang xing zhang\n");
  // An empty list reads as phrase mode does.
  TOptions Phrases;
  Phrases.Readings = IMCode::TReadings::Phrases;
  TOptions Empty;
  Empty.Words = List("");
  EXPECT_EQ(IMCode::Utf8ToPinyin("行 银行 银行行长", Phrases),
            IMCode::Utf8ToPinyin("行 银行 银行行长", Empty));

  // At equal length the user's word; the phrase table's longer word beats
  // a shorter one of the user's.
  const auto Short = List("银行 yin xing\n行长 xing chang\n");
  EXPECT_EQ(Convert("银行|行长|银行家", Short),
            "yin xing xing chang yin hang jia\n");

  // Of two entries of one word the later counts, in one list and across
  // lists joined in order.
  EXPECT_EQ(Convert("重庆", List("重庆 zhong qing\n重庆 chong qing\n")),
            "chong qing\n");
  const auto Joined = TWordList::Join(
      {List("重庆 zhong qing\n长 chang"), nullptr, List("重庆 chong3 qing")});
  EXPECT_EQ(Joined->Size(), 3u);
  EXPECT_EQ(Convert("重庆长", Joined, TStyle::Numbers),
            "chong3 qing4 chang2\n");

  // A word of sixteen characters, and the phrase table beside it.
  const auto Long = List(
      "中华人民共和国中央人民政府门户网 zhong hua ren min gong he "
      "guo zhong yang ren min zheng fu men hu wang\n");
  EXPECT_EQ(Convert("中华人民共和国中央人民政府门户网站", Long),
            "zhong hua ren min gong he guo zhong yang ren min zheng fu men "
            "hu wang zhan\n");
}

TEST(WordList, SimplifiedEntriesAlsoMatchTraditionalText) {
  const auto Simplified = List("银行 yin xing\n长 zhang\n");
  EXPECT_EQ(Convert("銀行 银行 長 长", Simplified),
            "yin xing yin xing zhang zhang\n");
  // A traditional entry matches as written only, and wins over a
  // simplified one of the same length.
  const auto Traditional = List("銀行 yin heng\n");
  EXPECT_EQ(Convert("銀行 银行", Traditional), "yin heng yin hang\n");
  EXPECT_EQ(Convert("銀行 银行", TWordList::Join({Traditional, Simplified})),
            "yin heng yin xing\n");
  // A character that is its own simplified form (乾) folds nowhere.
  EXPECT_EQ(Convert("乾坤 干坤", List("乾坤 qian kun\n")),
            "qian kun gan kun\n");
}

TEST(WordList, NamesReadTheirSurnamesAsSurnames) {
  const std::string Names = "单雄信\n曾国藩\n尉迟恭\n解缙\n";
  EXPECT_EQ(Convert(Names, nullptr, TStyle::Plain, true),
            "shan xiong xin\nzeng guo fan\nyu chi gong\nxie jin\n");
  EXPECT_EQ(Convert(Names, nullptr, TStyle::Marks, true),
            "shàn xióng xìn\nzēng guó fān\nyù chí gōng\nxiè jìn\n");
  // Traditional forms; blanks and signs before a name; a line without one;
  // a name of one character.
  EXPECT_EQ(Convert("單雄信\n  曾鞏\n（尉遲恭）\n\n123\n解\n", nullptr,
                    TStyle::Plain, true),
            "shan xiong xin\nzeng gong\nyu chi gong\n\n123\nxie\n");
  // Without names, the same text reads as text.
  EXPECT_EQ(Convert(Names, nullptr),
            "dan xiong xin\nceng guo fan\nwei chi gong\njie jin\n");
  // The given name with the user's words; the surname stays a surname.
  EXPECT_EQ(Convert("单雄信\n单行\n", List("单 dan3\n雄信 xiong1 shen1\n"),
                    TStyle::Numbers, true),
            "shan4 xiong1 shen1\nshan4 xing2\n");
  // The whole input as one text: only its start is a name.
  TOptions Options;
  Options.Names = true;
  EXPECT_EQ(IMCode::Utf8ToPinyin("单雄信 单雄信", Options),
            "shan xiong xin dan xiong xin");
}

// The stream of readings chooses as the text does.
TEST(WordList, TheStreamOfReadingsHasTheWordsAndNames) {
  TOptions Options;
  Options.Words = List("行长 hang2 chang2\n");
  Options.Names = true;
  Options.TextPerLine = true;
  Options.Style = TStyle::Numbers;  // readings with their tones
  IMCode::TReadingScanner Scanner(TTextEncoding::Utf8, Options);
  std::vector<IMCode::TCharacterReading> Records;
  Scanner.Feed("单行长\n曾行长", Records);
  Scanner.Finish(Records);
  std::string Spelled;
  for (const auto& Record : Records)
    Spelled += std::string(IMCode::ReadingText(Record.Reading,
                                               TTextEncoding::Utf8, Options)) +
               ' ';
  EXPECT_EQ(Spelled, "shan4 hang2 chang2 zeng1 hang2 chang2 ");
}

TEST(WordList, OneListServesManyThreads) {
  std::string Text;
  for (int I = 0; I < 2000; ++I) Text += "银行行长说重庆的长江很长。\n";
  const auto Words =
      List("行长 hang chang\n重庆 chong qing\n长江 chang jiang\n");
  const std::string Expected = Convert(Text, Words);
  std::vector<std::string> Results(6);
  std::vector<std::thread> Threads;
  for (std::string& Result : Results)
    Threads.emplace_back([&] {
      TOptions Options;
      Options.Words = Words;
      Options.TextPerLine = true;
      Options.LineFeedAfterText = true;
      Result = IMCode::Utf8ToPinyin(Text, Options);
    });
  for (std::thread& Thread : Threads) Thread.join();
  for (const std::string& Result : Results) EXPECT_EQ(Result, Expected);
}

// Feeds Input to a scanner cut at Cut, into a small window.
std::string ScanInTwo(std::string_view Input, TTextEncoding Encoding,
                      const TOptions& Options, std::size_t Cut) {
  IMCode::TPinyinScanner Scanner(Encoding, Options);
  std::vector<char> Memory(IMCode::TPinyinScanner::MinRoom + 40);
  IMCode::TOutputWindow Window{Memory.data(), Memory.data(),
                               Memory.data() + Memory.size()};
  std::string Out;
  const IMCode::TPinyinSink Sink = [&Out](std::string_view P) { Out += P; };
  for (std::string_view Block : {Input.substr(0, Cut), Input.substr(Cut)}) {
    while (!Block.empty()) {
      Block.remove_prefix(Scanner.Scan(Block, Window));
      if (!Block.empty()) Scanner.Drain(Window, Sink);
    }
  }
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Sink);
  Scanner.Drain(Window, Sink);
  return Out;
}

TEST(WordList, WordsAndNamesMatchTheReferenceAtEveryCutAndForEveryBlock) {
  // Words longer than the phrase table's, words inside and across its own,
  // a traditional entry, one-character entries and the tone sandhi.
  const auto Words = List(
      "行 hang\n"
      "银行行长 yin2 hang2 xing2 zhang3\n"
      "一个不是 yi1 ge4 bu4 shi4\n"
      "不 fou3\n"
      "長江大橋 chang2 jiang1 da4 qiao2\n"
      "长江大桥通车 chang jiang da qiao tong che\n"
      "中华人民共和国中央人民政府门户网 zhong hua ren min gong he guo "
      "zhong yang ren min zheng fu men hu wang\n"
      "重庆 chong2 qing4\n");
  const std::string Texts[] = {
      "银行行长一个不是行。長江大橋长江大桥通车 重慶",
      "单雄信，中华人民共和国中央人民政府门户网站①Ａ€\xF0\x9F\x98\x80一",
      "尉遲恭银行行长不一",
  };
  for (const std::string& Utf8 : Texts) {
    const std::string Gbk = IMCode::Encoding::Utf8ToGbk(Utf8);
    for (const TStyle Style : {TStyle::Plain, TStyle::Marks, TStyle::Zhuyin}) {
      for (const int Mode : {1, 0, 3}) {
        for (const int Choice : {0, 1, 2}) {  // words, names, both
          TOptions Options;
          Options.Style = Style;
          Options.Mode = Mode;
          Options.ToneSandhi = Style == TStyle::Marks;
          if (Choice != 1) Options.Words = Words;
          Options.Names = Choice != 0;
          SCOPED_TRACE(testing::Message()
                       << IMCode::StyleName(Style) << ", mode " << Mode
                       << ", choice " << Choice << ", text " << Utf8);
          const std::size_t Longest =
              Reference::ConvertUtf8(Utf8, Options).size() + 2;
          for (std::size_t MaxLen = 0; MaxLen <= Longest; ++MaxLen) {
            Options.MaxLen = static_cast<std::int64_t>(MaxLen);
            ASSERT_EQ(IMCode::Utf8ToPinyin(Utf8, Options),
                      Reference::ConvertUtf8(Utf8, Options))
                << "limit " << MaxLen;
            ASSERT_EQ(IMCode::TextToPinyin(Gbk, Options),
                      Reference::Convert(Gbk, Options))
                << "limit " << MaxLen;
          }
          Options.MaxLen = IMCode::NoLimit;
          const std::string WantUtf8 = Reference::ConvertUtf8(Utf8, Options);
          for (std::size_t Cut = 0; Cut <= Utf8.size(); ++Cut)
            ASSERT_EQ(ScanInTwo(Utf8, TTextEncoding::Utf8, Options, Cut),
                      WantUtf8)
                << "cut at " << Cut;
          const std::string WantGbk = Reference::Convert(Gbk, Options);
          for (std::size_t Cut = 0; Cut <= Gbk.size(); ++Cut)
            ASSERT_EQ(ScanInTwo(Gbk, TTextEncoding::Gbk, Options, Cut), WantGbk)
                << "cut at " << Cut;
        }
      }
    }
  }
}

}  // namespace
