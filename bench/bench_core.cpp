// Throughput of the conversion core on real Chinese text, against a plain
// memcpy of the same bytes in the same run (the floor of any one-pass scan).
//
// The corpus is a GBK file named by MIVORA_CORPUS_GBK (bench/run_core.sh
// makes one from the Chinese manual pages); without it a synthetic text of
// level-1 characters and ASCII stands in. Its UTF-8 form is made here with
// the core's own converter. Pure Han text (every level-1 character in turn,
// 8 MiB) measures the per-character step alone.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "pinyin/GBKEncoding.h"
#include "pinyin/IMCode.h"
#include "pinyin/PinyinScanner.h"
#include "pinyin/PinyinStream.h"
#include "pinyin/Styles.h"
#include "pinyin/WordList.h"

namespace {

std::string SyntheticCorpus() {
  std::string Text;
  for (int I = 0; Text.size() < (8u << 20); ++I) {
    Text += static_cast<char>(0xB0 + I % 40);
    Text += static_cast<char>(0xA1 + I % 94);
    if (I % 7 == 0) Text += "ls -l\n";
  }
  return Text;
}

const std::string& Corpus() {
  static const std::string Text = [] {
    if (const char* Path = std::getenv("MIVORA_CORPUS_GBK")) {
      std::ifstream File(Path, std::ios::binary);
      std::ostringstream Bytes;
      Bytes << File.rdbuf();
      if (File && !Bytes.str().empty()) return Bytes.str();
      std::fprintf(stderr, "cannot read %s; using a synthetic text\n", Path);
    }
    return SyntheticCorpus();
  }();
  return Text;
}

const std::string& CorpusUtf8() {
  static const std::string Text = IMCode::Encoding::GbkToUtf8(Corpus());
  return Text;
}

const std::string& PureHanGbk() {
  static const std::string Text = [] {
    std::string Han;
    while (Han.size() < (8u << 20))
      for (int Lead = 0xB0; Lead <= 0xD7; ++Lead)
        for (int Trail = 0xA1; Trail <= 0xFE; ++Trail) {
          if (Lead == 0xD7 && Trail > 0xF9) break;  // the end of level 1
          Han += static_cast<char>(Lead);
          Han += static_cast<char>(Trail);
        }
    return Han;
  }();
  return Text;
}

// The scanner over a text in 256 KiB blocks, one text per line, as the filter
// runs it; the pinyin is counted, not kept.
std::size_t ScanLines(std::string_view Text, IMCode::TTextEncoding Encoding,
                      IMCode::TOptions Options = {}) {
  Options.TextPerLine = true;
  Options.LineFeedAfterText = true;
  IMCode::TPinyinScanner Scanner(Encoding, Options);
  static std::string Memory(512 * 1024, '\0');
  IMCode::TOutputWindow Window{Memory.data(), Memory.data(),
                               Memory.data() + Memory.size()};
  std::size_t Out = 0;
  const IMCode::TPinyinSink Count = [&Out](std::string_view Piece) {
    Out += Piece.size();
  };
  for (std::size_t At = 0; At < Text.size(); At += 256 * 1024) {
    std::string_view Block = Text.substr(At, 256 * 1024);
    while (!Block.empty()) {
      Block.remove_prefix(Scanner.Scan(Block, Window));
      Scanner.Drain(Window, Count);
    }
  }
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Count);
  Scanner.Drain(Window, Count);
  return Out;
}

// The user's lists of 50,000 words, written to files once so that their
// load is timed too. A dictionary's: the words of Rime's pinyin_simp
// (Debian's rime-data-pinyin-simp, the source of the phrase table,
// Apache-2.0) with its toneless readings, those of two or more characters
// (most of them the phrase table's own words, the rest longer or rarer
// ones) and single characters to make up the number. And the
// hardest case for the choice, words made up from the corpus itself, so
// that they stand everywhere in the text: runs of 2 to 7 Han characters
// taken at every seventh character, each once, read with tone numbers by
// the phrase mode of the core.
constexpr std::size_t UserWordCount = 50'000;

std::string WriteWordList(const std::string& Name, const std::string& List) {
  const std::string File =
      (std::filesystem::temp_directory_path() / Name).string();
  std::ofstream(File, std::ios::binary) << List;
  return File;
}

std::string DictionaryWords() {
  std::set<std::string> Words;
  std::string List;
  // Words of two or more characters first, then single characters.
  for (const bool Single : {false, true}) {
    std::ifstream Rime("/usr/share/rime-data/pinyin_simp.dict.yaml");
    for (std::string Line;
         Words.size() < UserWordCount && std::getline(Rime, Line);) {
      const std::size_t Tab = Line.find('\t');
      if (Tab == std::string::npos || Line[0] == '#') continue;
      const std::string Word = Line.substr(0, Tab);
      const std::size_t Second = Line.find('\t', Tab + 1);
      const std::string Syllables = Line.substr(Tab + 1, Second - Tab - 1);
      std::size_t Chars = 0, Spelled = 1;
      for (const char Byte : Word) Chars += (Byte & 0xC0) != 0x80;
      for (const char Byte : Syllables) Spelled += Byte == ' ';
      if ((Chars == 1) != Single || Chars > 16 || Spelled != Chars) continue;
      // Characters that GBK lacks or that have no syllable have no place in
      // a list.
      if (IMCode::Encoding::GbkToUtf8(IMCode::Encoding::Utf8ToGbk(Word)) !=
              Word ||
          IMCode::Utf8ToPinyin(Word, 3, 255).find('?') != std::string::npos)
        continue;
      if (Words.insert(Word).second) List += Word + ' ' + Syllables + '\n';
    }
  }
  if (Words.size() < UserWordCount) {
    std::fprintf(stderr, "Rime's pinyin_simp gave %zu words of %zu\n",
                 Words.size(), UserWordCount);
    std::exit(1);
  }
  return List;
}

std::string CorpusWords() {
  const std::string& Text = CorpusUtf8();
  std::set<std::string> Words;
  std::string List;
  IMCode::TOptions Numbers;
  Numbers.Readings = IMCode::TReadings::Phrases;
  Numbers.Style = IMCode::TStyle::Numbers;
  const auto HanAt = [&](std::size_t At) {
    const auto Lead = static_cast<unsigned char>(Text[At]);
    return At + 3 <= Text.size() && Lead >= 0xE4 && Lead <= 0xE9;
  };
  for (std::size_t Pass = 0; Words.size() < UserWordCount && Pass < 7; ++Pass) {
    std::size_t Seen = 0;
    for (std::size_t At = 0;
         At < Text.size() && Words.size() < UserWordCount;) {
      if (!HanAt(At)) {
        ++At;
        continue;
      }
      if (Seen++ % 7 == Pass) {
        const std::size_t Chars = 2 + Seen % 6;
        std::size_t End = At;
        while (End < At + 3 * Chars && HanAt(End)) End += 3;
        if (End == At + 3 * Chars) {
          const std::string Word = Text.substr(At, End - At);
          if (Words.insert(Word).second)
            List += Word + ' ' + IMCode::Utf8ToPinyin(Word, Numbers) + '\n';
        }
      }
      At += 3;
    }
  }
  return List;
}

// The file of list Kind: 0 the dictionary's, 1 the corpus's.
const std::string& WordListFile(int Kind) {
  static const std::string Files[] = {
      WriteWordList("mivora-bench-dictionary-words.txt", DictionaryWords()),
      WriteWordList("mivora-bench-corpus-words.txt", CorpusWords()),
  };
  return Files[Kind];
}

const std::shared_ptr<const IMCode::TWordList>& UserWords(int Kind) {
  static const std::shared_ptr<const IMCode::TWordList> Lists[] = {
      IMCode::TWordList::FromFile(WordListFile(0)),
      IMCode::TWordList::FromFile(WordListFile(1)),
  };
  return Lists[Kind];
}

void MemcpyFloor(benchmark::State& State) {
  const std::string& Text = Corpus();
  std::string Copy(Text.size(), '\0');
  for (auto _ : State) {
    std::memcpy(Copy.data(), Text.data(), Text.size());
    benchmark::DoNotOptimize(Copy.data());
    benchmark::ClobberMemory();
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
}
BENCHMARK(MemcpyFloor);

void WholeText(benchmark::State& State) {
  const std::string& Text = Corpus();
  const int Mode = static_cast<int>(State.range(0));
  std::size_t Out = 0;
  for (auto _ : State) {
    std::string Result = IMCode::TextToPinyin(Text, Mode, INT_MAX);
    Out = Result.size();
    benchmark::DoNotOptimize(Result.data());
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
  State.counters["out_per_in"] = double(Out) / double(Text.size());
}
BENCHMARK(WholeText)->ArgName("mode")->Arg(1)->Arg(0)->Arg(3)->Arg(5);

// Phrase mode on the same text: words of the phrase table choose the
// readings. Compare with WholeText of the same mode.
void WholeTextByPhrase(benchmark::State& State) {
  const std::string& Text = Corpus();
  const int Mode = static_cast<int>(State.range(0));
  for (auto _ : State) {
    std::string Result =
        IMCode::TextToPinyin(Text, Mode, INT_MAX, IMCode::TReadings::Phrases);
    benchmark::DoNotOptimize(Result.data());
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
}
BENCHMARK(WholeTextByPhrase)->ArgName("mode")->Arg(1)->Arg(0);

// Phrase mode with the user's 50,000 words (loaded before the timing), of
// the dictionary (list 0) or the corpus (list 1). Compare with
// WholeTextByPhrase of mode 1.
void WholeTextWithWords(benchmark::State& State) {
  const std::string& Text = Corpus();
  IMCode::TOptions Options;
  Options.Words = UserWords(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    std::string Result = IMCode::TextToPinyin(Text, Options);
    benchmark::DoNotOptimize(Result.data());
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
}
BENCHMARK(WholeTextWithWords)->ArgName("list")->Arg(0)->Arg(1);

// Reading each list of 50,000 words from its file: the load that a program
// pays once before it converts.
void LoadWordList(benchmark::State& State) {
  const std::string& File = WordListFile(static_cast<int>(State.range(0)));
  for (auto _ : State)
    benchmark::DoNotOptimize(IMCode::TWordList::FromFile(File).get());
}
BENCHMARK(LoadWordList)
    ->ArgName("list")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The corpus cut into texts of the given size, each converted by a call of
// its own: the cost of a call on short texts, where the per-call set-up and
// the result's allocation weigh more than the scan.
void SmallTexts(benchmark::State& State) {
  const std::string_view Text = Corpus();
  const std::size_t Piece = static_cast<std::size_t>(State.range(0));
  for (auto _ : State) {
    for (std::size_t At = 0; At + Piece <= Text.size(); At += Piece) {
      std::string Result =
          IMCode::TextToPinyin(Text.substr(At, Piece), 1, INT_MAX);
      benchmark::DoNotOptimize(Result.data());
    }
  }
  State.SetBytesProcessed(State.iterations() * (Text.size() / Piece * Piece));
}
BENCHMARK(SmallTexts)
    ->ArgName("bytes")
    ->Arg(256)
    ->Arg(16 << 10)
    ->Arg(512 << 10);

void StreamInBlocks(benchmark::State& State) {
  const std::string& Text = Corpus();
  const std::size_t Block = 64 * 1024;
  for (auto _ : State) {
    std::size_t Out = 0;
    IMCode::TPinyinStream Stream(
        1, INT_MAX, [&Out](std::string_view P) { Out += P.size(); });
    for (std::size_t At = 0; At < Text.size(); At += Block)
      Stream.Feed(std::string_view(Text).substr(At, Block));
    Stream.Finish();
    benchmark::DoNotOptimize(Out);
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
}
BENCHMARK(StreamInBlocks);

void PureHanTextToPinyin(benchmark::State& State) {
  const std::string& Text = PureHanGbk();
  for (auto _ : State) {
    std::string Result = IMCode::TextToPinyin(Text, 1, INT_MAX);
    benchmark::DoNotOptimize(Result.data());
  }
  State.SetBytesProcessed(State.iterations() * Text.size());
}
BENCHMARK(PureHanTextToPinyin);

void PureHanScanner(benchmark::State& State) {
  const std::string& Text = PureHanGbk();
  for (auto _ : State)
    benchmark::DoNotOptimize(ScanLines(Text, IMCode::TTextEncoding::Gbk));
  State.SetBytesProcessed(State.iterations() * Text.size());
}
BENCHMARK(PureHanScanner);

void ScannerGbkLines(benchmark::State& State) {
  for (auto _ : State)
    benchmark::DoNotOptimize(ScanLines(Corpus(), IMCode::TTextEncoding::Gbk));
  State.SetBytesProcessed(State.iterations() * Corpus().size());
}
BENCHMARK(ScannerGbkLines);

void ScannerUtf8Lines(benchmark::State& State) {
  for (auto _ : State)
    benchmark::DoNotOptimize(
        ScanLines(CorpusUtf8(), IMCode::TTextEncoding::Utf8));
  State.SetBytesProcessed(State.iterations() * CorpusUtf8().size());
}
BENCHMARK(ScannerUtf8Lines);

// The UTF-8 scanner in phrase mode, and with the user's 50,000 words.
void ScannerUtf8LinesByPhrase(benchmark::State& State) {
  IMCode::TOptions Options;
  Options.Readings = IMCode::TReadings::Phrases;
  for (auto _ : State)
    benchmark::DoNotOptimize(
        ScanLines(CorpusUtf8(), IMCode::TTextEncoding::Utf8, Options));
  State.SetBytesProcessed(State.iterations() * CorpusUtf8().size());
}
BENCHMARK(ScannerUtf8LinesByPhrase);

void ScannerUtf8LinesWithWords(benchmark::State& State) {
  IMCode::TOptions Options;
  Options.Words = UserWords(static_cast<int>(State.range(0)));
  for (auto _ : State)
    benchmark::DoNotOptimize(
        ScanLines(CorpusUtf8(), IMCode::TTextEncoding::Utf8, Options));
  State.SetBytesProcessed(State.iterations() * CorpusUtf8().size());
}
BENCHMARK(ScannerUtf8LinesWithWords)->ArgName("list")->Arg(0)->Arg(1);

// The UTF-8 entry on the whole corpus, against the route it replaces for a
// C++ caller: into GBK, TextToPinyin, back into UTF-8.
void Utf8Entry(benchmark::State& State) {
  for (auto _ : State) {
    std::string Result = IMCode::Utf8ToPinyin(CorpusUtf8(), 1, IMCode::NoLimit);
    benchmark::DoNotOptimize(Result.data());
  }
  State.SetBytesProcessed(State.iterations() * CorpusUtf8().size());
}
BENCHMARK(Utf8Entry);

void Utf8ThroughGbk(benchmark::State& State) {
  for (auto _ : State) {
    std::string Result = IMCode::Encoding::GbkToUtf8(IMCode::TextToPinyin(
        IMCode::Encoding::Utf8ToGbk(CorpusUtf8()), 1, INT_MAX));
    benchmark::DoNotOptimize(Result.data());
  }
  State.SetBytesProcessed(State.iterations() * CorpusUtf8().size());
}
BENCHMARK(Utf8ThroughGbk);

// A short string, where the route through GBK pays for opening iconv twice.
constexpr std::string_view ShortText = "汉字转拼音, and some ASCII";

void ShortUtf8Entry(benchmark::State& State) {
  for (auto _ : State) {
    std::string Result = IMCode::Utf8ToPinyin(ShortText, 1, 255);
    benchmark::DoNotOptimize(Result.data());
  }
}
BENCHMARK(ShortUtf8Entry);

void ShortUtf8ThroughGbk(benchmark::State& State) {
  for (auto _ : State) {
    std::string Result = IMCode::Encoding::GbkToUtf8(
        IMCode::TextToPinyin(IMCode::Encoding::Utf8ToGbk(ShortText), 1, 255));
    benchmark::DoNotOptimize(Result.data());
  }
}
BENCHMARK(ShortUtf8ThroughGbk);

// The window's call: a limit of 255 bytes stops the scan at the cut, so the
// cost does not grow with the text (here 100 MB).
void CutAt255(benchmark::State& State) {
  static const std::string Huge = [] {
    std::string Text;
    while (Text.size() < (100u << 20)) Text += Corpus();
    return Text;
  }();
  for (auto _ : State) {
    std::string Result = IMCode::TextToPinyin(Huge, 1, 255);
    benchmark::DoNotOptimize(Result.data());
  }
}
BENCHMARK(CutAt255)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
