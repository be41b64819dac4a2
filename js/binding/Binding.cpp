// The WebAssembly face of the core: a C ABI for the package mivora-pinyin.
//
// JavaScript turns its UTF-16 strings into UTF-8 in the module's memory
// (TextEncoder.encodeInto), calls a function here and reads the UTF-8 result
// back (TextDecoder) through the view that mp_output gives. Bytes cross the
// boundary as pointers and lengths: embind's std::string passing ran at
// 35 MB/s, a tenth of the conversion's speed.
//
// The options reach the conversions through a row of numbers, the settings,
// one slot per option of the table below; the package's own table
// (js/src/api.js) checks names, values and combinations, writes the slots
// by name and calls mp_apply_settings when a slot changed. The options value
// is made here only then, so that a call of toPinyin on one short line costs
// the conversion and one crossing, not the reading of every option.
//
// Every conversion runs on the core's own drivers: the text render of the
// scanner (PinyinScanner.h) for toPinyin and slug, the stream of readings
// for syllables, the matcher for match. Nothing here outlives a call that
// JavaScript sees but the settings, the memory kept for the next call and
// the compiled queries that JavaScript holds; a conversion in blocks runs
// from mp_convert_begin to mp_convert_end within one call of toPinyin, and
// JavaScript runs one call at a time.
//
// A word list (mp_words_new) lives in the core's memory from its reading to
// mp_words_free, which JavaScript calls when it has kept the list long
// enough (api.js keeps a few, and reads the others again from their text).
// The settings name the list of the calls by its place in memory; the
// options value made of them holds a list of its own, so that a list freed
// after mp_apply_settings stays until the settings change.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pinyin/IMCode.h"
#include "pinyin/Matcher.h"
#include "pinyin/PinyinScanner.h"
#include "pinyin/ReadingScanner.h"
#include "pinyin/Styles.h"
#include "pinyin/WordList.h"

namespace MivoraJs {
namespace {

using IMCode::TOptions;
using IMCode::TTextEncoding;

// The longest separator, as the filter's: a character's text and its
// separator must fit the room that the layouts write a character into.
constexpr std::size_t LongestSeparator = 64;
char SeparatorBytes[LongestSeparator];

// The cut of a slot: a negative number means none; a larger one than an
// int64 holds cuts nothing either.
std::int64_t CutOf(double Value) {
  if (std::isnan(Value) || Value < 0 || Value >= 0x1p63) return IMCode::NoLimit;
  return static_cast<std::int64_t>(Value);
}

void SetModeBit(TOptions& Into, int Bit, bool On) {
  Into.Mode = On ? (Into.Mode | Bit) : (Into.Mode & ~Bit);
}

// One option: its name as the package spells it, and what its slot's value
// does to the options value. The package writes false/true as 0/1, a
// missing maxLen as -1, a style as its number (mp_style_name), a separator
// as its length in bytes (the bytes at mp_separator); it has checked every
// value and combination before.
struct TOption {
  const char* Name;
  void (*Apply)(TOptions&, double);
};

// A word list as JavaScript holds it: the place of one of these.
using TWordListHandle = std::shared_ptr<const IMCode::TWordList>;

// The build without the phrase table (MIVORA_NO_PHRASES) has no phrases;
// the user's words and names are words of their own there too, over no
// words of the phrase table.
constexpr TOption Options[] = {
#ifndef MIVORA_NO_PHRASES
    {"phrases",
     [](TOptions& Into, double Value) {
       Into.Readings =
           Value != 0 ? IMCode::TReadings::Phrases : IMCode::TReadings::Table;
     }},
#endif
    {"initials",
     [](TOptions& Into, double Value) {
       SetModeBit(Into, IMCode::pyFullSyllable, Value == 0);
     }},
    {"markUnknown",
     [](TOptions& Into, double Value) {
       SetModeBit(Into, IMCode::pyMarkUnknown, Value != 0);
     }},
    {"keep",
     [](TOptions& Into, double Value) {
       SetModeBit(Into, IMCode::pyKeepNonAlnum, Value != 0);
     }},
    {"maxLen",
     [](TOptions& Into, double Value) { Into.MaxLen = CutOf(Value); }},
    {"style",
     [](TOptions& Into, double Value) {
       Into.Style = static_cast<IMCode::TStyle>(static_cast<int>(Value));
     }},
    {"toneSandhi",
     [](TOptions& Into, double Value) { Into.ToneSandhi = Value != 0; }},
    // The layouts: keepText is toPinyin's option, slug is set by the
    // function slug; the package never sets both.
    {"keepText",
     [](TOptions& Into, double Value) {
       if (Value != 0) Into.Layout = IMCode::TLayout::Text;
     }},
    {"slug",
     [](TOptions& Into, double Value) {
       if (Value != 0) Into.Layout = IMCode::TLayout::Slug;
     }},
    {"separator",
     [](TOptions& Into, double Value) {
       Into.Separator.assign(SeparatorBytes, static_cast<std::size_t>(Value));
     }},
    {"joinWords",
     [](TOptions& Into, double Value) { Into.JoinWords = Value != 0; }},
    {"allReadings",
     [](TOptions& Into, double Value) { Into.AllReadings = Value != 0; }},
    // Classical readings come after the modern ones: classical alone asks
    // for every reading, as the filter's --classical does.
    {"classical",
     [](TOptions& Into, double Value) {
       if (Value != 0) Into.AllReadings = Into.ClassicalReadings = true;
     }},
    // The user's words: the place of a list's handle (mp_words_new), 0 for
    // none. Words and names are read as phrase mode reads (mp_apply_settings).
    {"words",
     [](TOptions& Into, double Value) {
       if (Value != 0)
         Into.Words = *reinterpret_cast<const TWordListHandle*>(
             static_cast<std::uintptr_t>(Value));
     }},
    {"names", [](TOptions& Into, double Value) { Into.Names = Value != 0; }},
};
constexpr std::size_t OptionCount = std::size(Options);

double Settings[OptionCount];

// The options value of the settings as last applied, for toPinyin and slug:
// the filter's line handling, one text per line.
TOptions Applied;

// The UTF-8 result of the last call, which JavaScript decodes before its
// next call: where it starts and how many bytes it has.
struct TOutputView {
  const char* Data;
  std::uint32_t Size;
};
TOutputView Output;
std::string OutputText;
std::string TakenText;  // what mp_convert_take showed, until the next take

void Show(const char* Data, std::size_t Size) {
  Output = {Data, static_cast<std::uint32_t>(Size)};
}

// The window that the scanner writes the pinyin into, kept from call to
// call, and the sink that its settled text goes to.
constexpr std::size_t WindowBytes = 16 * 1024;
char* Window() {
  static char* const Memory = static_cast<char*>(std::malloc(WindowBytes));
  return Memory;
}
const IMCode::TPinyinSink ToOutput = [](std::string_view Piece) {
  OutputText.append(Piece);
};

// A conversion of one text by the filter's line driver, fed in blocks of
// whole characters. The engine ends every line with a line feed, the last
// one too; the one added to a last line without one goes at the end, so
// that a text without line breaks gives a result without one.
struct TConversion {
  IMCode::TPinyinScanner Scanner{TTextEncoding::Utf8, Applied};
  IMCode::TOutputWindow Out{Window(), Window(), Window() + WindowBytes};
  bool EndsInLineFeed = true;  // the last byte fed, if any, was a LF

  // Converts Utf8 and appends the pinyin settled so far to OutputText.
  void Feed(std::string_view Utf8) {
    if (Utf8.empty()) return;
    EndsInLineFeed = Utf8.back() == '\n';
    for (;;) {
      Utf8.remove_prefix(Scanner.Scan(Utf8, Out));
      if (Utf8.empty()) break;
      Scanner.Drain(Out, ToOutput);
    }
    Scanner.Drain(Out, ToOutput);
  }

  // Ends the text and appends the rest of its pinyin to OutputText.
  void Finish() {
    while (!Scanner.Finish(Out)) Scanner.Drain(Out, ToOutput);
    Scanner.Drain(Out, ToOutput);
    if (!EndsInLineFeed && !OutputText.empty() && OutputText.back() == '\n')
      OutputText.pop_back();
  }
};
std::optional<TConversion> Running;

// The records of the stream of readings, kept from call to call.
std::vector<IMCode::TCharacterReading> Records;

// Every reading of one character, the chosen one first, as the general
// render joins them (zhong/chong): its text Chosen, then the texts of the
// character converted alone with every reading, which give its own reading
// first and then the rest in order of use, each text once. Kept per code
// within a call: a long text repeats its characters.
class TEveryReading {
 public:
  explicit TEveryReading(const TOptions& Options) : Alone(Options) {
    Alone.Layout = IMCode::TLayout::Pinyin;
    Alone.Readings = IMCode::TReadings::Table;
    Alone.AllReadings = true;
    Alone.Separator = " ";
    Alone.TextPerLine = Alone.LineFeedAfterText = false;
  }

  void Append(std::string& Into, std::string_view Character, std::uint16_t Code,
              std::string_view Chosen) {
    Into += Chosen;
    if (Code == 0) return;
    auto [Entry, New] = Known.try_emplace(Code);
    if (New) Entry->second = IMCode::Utf8ToPinyin(Character, Alone);
    const std::string_view Listed = Entry->second;
    for (std::size_t From = 0; From <= Listed.size();) {
      std::size_t To = Listed.find('/', From);
      if (To == std::string_view::npos) To = Listed.size();
      const std::string_view Reading = Listed.substr(From, To - From);
      if (!Reading.empty() && Reading != Chosen) {
        Into += '/';
        Into += Reading;
      }
      From = To + 1;
    }
  }

 private:
  TOptions Alone;
  std::unordered_map<std::uint16_t, std::string> Known;
};

// A search of one text by pinyin, fed in blocks: the spans in the string's
// UTF-16 indices. The bytes from the last index known to the end of what
// was fed are kept, so that the offsets of the spans still to come can be
// counted; the matcher says how far that is.
struct TSearch {
  IMCode::TPinyinMatcher Matcher;
  std::string Kept;             // the text's bytes from KeptFrom on
  std::uint64_t KeptFrom = 0;   // the byte offset of Kept's first byte
  std::uint64_t KeptUnits = 0;  // and its UTF-16 index
  std::vector<IMCode::TMatchSpan> Spans;
  std::vector<std::uint32_t> Indices;  // begin, end of each span given

  explicit TSearch(const IMCode::TPinyinQuery& Query)
      : Matcher(Query, TTextEncoding::Utf8) {}

  void Feed(std::string_view Utf8) {
    Kept.append(Utf8);
    Spans.clear();
    Matcher.Feed(Utf8, Spans);
    Settle(Matcher.Settled());
  }

  void Finish() {
    Spans.clear();
    Matcher.Finish(Spans);
    Settle(KeptFrom + Kept.size());
  }

 private:
  // Turns the spans given into indices and forgets the bytes before Upto
  // (or before the end of the last span, if that is later).
  void Settle(std::uint64_t Upto) {
    if (!Spans.empty()) Upto = std::max(Upto, Spans.back().End);
    Upto = std::clamp<std::uint64_t>(Upto, KeptFrom, KeptFrom + Kept.size());
    for (IMCode::TMatchSpan& Span : Spans) {
      Span.Begin -= KeptFrom;
      Span.End -= KeptFrom;
    }
    Spans.push_back({Upto - KeptFrom, Upto - KeptFrom});
    IMCode::ConvertSpanOffsets(Kept, IMCode::TTextUnit::Utf16, Spans);
    for (std::size_t I = 0; I + 1 < Spans.size(); ++I) {
      Indices.push_back(static_cast<std::uint32_t>(KeptUnits + Spans[I].Begin));
      Indices.push_back(static_cast<std::uint32_t>(KeptUnits + Spans[I].End));
    }
    KeptUnits += Spans.back().Begin;
    Kept.erase(0, static_cast<std::size_t>(Upto - KeptFrom));
    KeptFrom = Upto;
  }
};
std::optional<TSearch> Searching;

}  // namespace
}  // namespace MivoraJs

using namespace MivoraJs;

extern "C" {

// The option table, for the package to find each option's slot by name.
std::uint32_t mp_option_count() { return OptionCount; }
const char* mp_option_name(std::uint32_t Slot) {
  return Slot < OptionCount ? Options[Slot].Name : nullptr;
}
double* mp_settings() { return Settings; }
char* mp_separator() { return SeparatorBytes; }
std::uint32_t mp_separator_room() { return LongestSeparator; }

// The styles by number, as the settings take them (TStyle's order), their
// names as the filter's -s takes them, and which of them write tones.
std::uint32_t mp_style_count() {
  return static_cast<std::uint32_t>(IMCode::TStyle::Zhuyin) + 1;
}
const char* mp_style_name(std::uint32_t Style) {
  return Style < mp_style_count()
             ? IMCode::StyleName(static_cast<IMCode::TStyle>(Style)).data()
             : nullptr;
}
bool mp_style_writes_tones(std::uint32_t Style) {
  return Style < mp_style_count() &&
         IMCode::StyleWritesTones(static_cast<IMCode::TStyle>(Style));
}

// Makes the options value of the settings, for the calls that follow.
void mp_apply_settings() {
  TOptions Options;
  for (std::size_t Slot = 0; Slot < OptionCount; ++Slot)
    MivoraJs::Options[Slot].Apply(Options, Settings[Slot]);
  // The filter's line handling: a line of input gives one line of pinyin,
  // also where a code of row A3 stands for a line break.
  Options.TextPerLine = true;
  Options.LineFeedAfterText = true;
  Options.OneLine = true;
  Options.DropByteOrderMark = true;
  // The user's words and names are read as phrase mode reads, as the
  // filter's -d and -N: with words written together where asked.
  if (Options.Words || Options.Names)
    Options.Readings = IMCode::TReadings::Phrases;
  Applied = std::move(Options);
}

// The view of the last result (TOutputView: data, then size, each 32 bits).
const TOutputView* mp_output() { return &Output; }

void* mp_alloc(std::uint32_t Bytes) { return std::malloc(Bytes); }
void mp_free(void* Memory) { std::free(Memory); }

// toPinyin and slug of a text in one block, under the applied settings: the
// pinyin in the output view; its size is returned too.
std::uint32_t mp_convert(const char* Utf8, std::uint32_t Size) {
  OutputText.clear();
  TConversion Conversion;
  std::string_view Text(Utf8, Size);
  // The common case, a text whose pinyin fits the window: the scanner
  // writes it all there and hands nothing on (only a full window makes it
  // hold blanks apart), so the window shows the whole result, without a
  // copy.
  const std::size_t Read = Conversion.Scanner.Scan(Text, Conversion.Out);
  if (Read == Text.size() && Conversion.Scanner.Finish(Conversion.Out)) {
    std::size_t Written = Conversion.Out.Out - Conversion.Out.Begin;
    if (!Text.empty() && Text.back() != '\n' && Written != 0 &&
        Conversion.Out.Begin[Written - 1] == '\n')
      --Written;
    Show(Conversion.Out.Begin, Written);
    return Output.Size;
  }
  Conversion.EndsInLineFeed = Text.empty() || Text.back() == '\n';
  Conversion.Scanner.Drain(Conversion.Out, ToOutput);
  Text.remove_prefix(Read);
  Conversion.Feed(Text);
  Conversion.Finish();
  Show(OutputText.data(), OutputText.size());
  return Output.Size;
}

// The same for a long text: begin (with room for the pinyin that JavaScript
// expects to take at once), feed the UTF-8 text in blocks of whole
// characters (taking the pinyin now and then), finish, end.
void mp_convert_begin(std::uint32_t ExpectedBytes) {
  Running.emplace();
  OutputText.clear();
  // The pinyin gathered is not copied as it grows.
  OutputText.reserve(ExpectedBytes);
}

// Feeds a block; returns the bytes of pinyin gathered so far, which stay
// until JavaScript takes them (mp_convert_take): a few large pieces decode
// and join faster than one per block.
std::uint32_t mp_convert_feed(const char* Utf8, std::uint32_t Size) {
  Running->Feed(std::string_view(Utf8, Size));
  return static_cast<std::uint32_t>(OutputText.size());
}

// Shows the pinyin gathered so far, and forgets it: JavaScript decodes it
// before its next call.
void mp_convert_take() {
  Show(OutputText.data(), OutputText.size());
  TakenText.swap(OutputText);
  OutputText.clear();
}

// Ends the text: the output view shows the rest of the pinyin.
void mp_convert_finish() {
  Running->Finish();
  Show(OutputText.data(), OutputText.size());
}

void mp_convert_end() {
  Running.reset();
  std::string().swap(OutputText);
  std::string().swap(TakenText);
  Output = {};
}

// syllables: the entries of the UTF-8 text under the settings' style,
// initials, phrases and every reading, each followed by one space: a
// character's text, or its readings joined by "/", or "?" where it has no
// reading (no reading's text is "?"); a syllable of no text in the style
// is an empty entry.
void mp_syllables(const char* Utf8, std::uint32_t Size) {
  TOptions Options = Applied;
  Options.Mode =
      (Options.Mode & IMCode::pyFullSyllable) | IMCode::pyMarkUnknown;
  Options.Layout = IMCode::TLayout::Pinyin;
  Options.DropByteOrderMark = false;  // a mark is a character without reading
  const std::string_view Text(Utf8, Size);
  Records.clear();
  {
    IMCode::TReadingScanner Scanner(TTextEncoding::Utf8, Options);
    Scanner.Feed(Text, Records);
    Scanner.Finish(Records);
  }
  std::optional<TEveryReading> Every;
  if (Options.AllReadings) Every.emplace(Options);
  // A character of no text in the style is a syllable without one (the
  // initial of 鱼) when its plain text is a syllable, and else a character
  // without reading (，), as the mark of unknown characters leaves it.
  TOptions Plain;
  Plain.Mode = IMCode::pyFullSyllable | IMCode::pyMarkUnknown;
  OutputText.clear();
  OutputText.reserve(Records.size() * 4);
  for (const IMCode::TCharacterReading& Record : Records) {
    std::string_view Reading =
        IMCode::ReadingText(Record.Reading, TTextEncoding::Utf8, Options);
    if (Reading.empty() &&
        IMCode::ReadingText(Record.Reading, TTextEncoding::Utf8, Plain).empty())
      Reading = "?";
    if (Every && Reading != "?")
      Every->Append(OutputText, Text.substr(Record.Offset, Record.Length),
                    Record.Code, Reading);
    else
      OutputText += Reading;
    OutputText += ' ';
  }
  // The memory of a long text is not kept for the calls that follow.
  if (Records.capacity() > WindowBytes)
    std::vector<IMCode::TCharacterReading>().swap(Records);
  if (OutputText.capacity() > 4 * WindowBytes &&
      OutputText.size() < OutputText.capacity() / 4)
    OutputText.shrink_to_fit();
  Show(OutputText.data(), OutputText.size());
}

// Word lists. mp_words_new reads the UTF-8 text of a list at Utf8 (Size
// bytes), named in its errors by the NameSize bytes after it: its handle,
// or null, the output view then showing the error ("words.txt:12: 3
// syllables for 2 characters").
TWordListHandle* mp_words_new(const char* Utf8, std::uint32_t Size,
                              std::uint32_t NameSize) {
  std::optional<IMCode::TWordListError> Error;
  auto List = IMCode::TWordList::TryFromText(
      std::string_view(Utf8, Size), std::string(Utf8 + Size, NameSize), Error);
  if (!List) {
    OutputText = Error->what();
    Show(OutputText.data(), OutputText.size());
    return nullptr;
  }
  return new TWordListHandle(std::move(List));
}

// The entries of a list, each counted as often as it is written.
std::uint32_t mp_words_size(const TWordListHandle* List) {
  return static_cast<std::uint32_t>((*List)->Size());
}

// The lists at Lists (Count handles) as one, the later's entries winning.
TWordListHandle* mp_words_join(TWordListHandle* const* Lists,
                               std::uint32_t Count) {
  std::vector<TWordListHandle> Joined;
  for (std::uint32_t I = 0; I < Count; ++I) Joined.push_back(*Lists[I]);
  return new TWordListHandle(IMCode::TWordList::Join(Joined));
}

void mp_words_free(TWordListHandle* List) { delete List; }

// Compiled queries, which the package keeps by query text: a query, its
// error (TQueryError's number, 0 for none), and its end.
IMCode::TPinyinQuery* mp_query_new(const char* Utf8, std::uint32_t Size,
                                   bool Classical) {
  return new IMCode::TPinyinQuery(std::string_view(Utf8, Size), Classical);
}
std::uint32_t mp_query_error(const IMCode::TPinyinQuery* Query) {
  return static_cast<std::uint32_t>(Query->Error());
}
std::uint32_t mp_query_max_length() { return IMCode::TPinyinQuery::MaxLength; }
void mp_query_free(IMCode::TPinyinQuery* Query) { delete Query; }

// match: begin a search with a valid query, feed the UTF-8 text in blocks of
// whole characters, finish, end. After the finish the output view shows the
// spans as pairs of 32-bit UTF-16 indices, begin and end; its size counts
// bytes.
void mp_match_begin(const IMCode::TPinyinQuery* Query) {
  Searching.emplace(*Query);
}
void mp_match_feed(const char* Utf8, std::uint32_t Size) {
  Searching->Feed(std::string_view(Utf8, Size));
}
void mp_match_finish() {
  Searching->Finish();
  const std::vector<std::uint32_t>& Indices = Searching->Indices;
  Show(reinterpret_cast<const char*>(Indices.data()),
       Indices.size() * sizeof(std::uint32_t));
}
void mp_match_end() {
  Searching.reset();
  Output = {};
}

}  // extern "C"
