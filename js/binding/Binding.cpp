// The WebAssembly face of the core: a C ABI for the package mivora-pinyin.
//
// JavaScript turns its UTF-16 strings into UTF-8 in the module's memory
// (TextEncoder.encodeInto), calls a function here and reads the UTF-8 pinyin
// back (TextDecoder) through the view that mp_output gives. Bytes cross the
// boundary as pointers and lengths: embind's std::string passing ran at
// 35 MB/s, a tenth of the conversion's speed.
//
// The options reach the conversions through a row of numbers, the settings,
// one slot per option of the table below; the package's own table
// (js/src/api.js) checks names and values and writes the slots by name.
// Adding an option is one row in each table.
//
// Nothing here outlives a call that JavaScript sees: a conversion in blocks
// runs from mp_lines_begin to mp_lines_end within one call of toPinyin, and
// JavaScript runs one call at a time.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "pinyin/IMCode.h"
#include "python/TextConversion.h"

namespace MivoraJs {
namespace {

// What the options make of a conversion, in the core's terms.
struct TConversion {
  bool Initials = false;
  bool MarkUnknown = false;
  bool Keep = false;
  std::int64_t MaxLen = MivoraPython::NoMaxLen;
  IMCode::TReadings Readings = IMCode::TReadings::Table;

  int Mode() const {
    return (Initials ? 0 : IMCode::pyFullSyllable) |
           (MarkUnknown ? IMCode::pyMarkUnknown : 0) |
           (Keep ? IMCode::pyKeepNonAlnum : 0);
  }
};

// The cut of a slot: a negative number means none; a larger one than an
// int64 holds cuts nothing either.
std::int64_t CutOf(double Value) {
  if (std::isnan(Value) || Value < 0 || Value >= 0x1p63)
    return MivoraPython::NoMaxLen;
  return static_cast<std::int64_t>(Value);
}

// One option: its name as the package spells it, and what its slot's value
// does to a conversion. The package writes false/true as 0/1 and a missing
// maxLen as -1; it has checked every value before.
struct TOption {
  const char* Name;
  void (*Apply)(TConversion&, double);
};

// Still to come, each as one row here: style, keepText, separator,
// toneSandhi, joinWords, words, names, allReadings.
// The build without the phrase table (MIVORA_NO_PHRASES) has no phrases.
constexpr TOption Options[] = {
#ifndef MIVORA_NO_PHRASES
    {"phrases",
     [](TConversion& Into, double Value) {
       Into.Readings =
           Value != 0 ? IMCode::TReadings::Phrases : IMCode::TReadings::Table;
     }},
#endif
    {"initials",
     [](TConversion& Into, double Value) { Into.Initials = Value != 0; }},
    {"markUnknown",
     [](TConversion& Into, double Value) { Into.MarkUnknown = Value != 0; }},
    {"keep", [](TConversion& Into, double Value) { Into.Keep = Value != 0; }},
    {"maxLen",
     [](TConversion& Into, double Value) { Into.MaxLen = CutOf(Value); }},
};
constexpr std::size_t OptionCount = std::size(Options);

double Settings[OptionCount];

TConversion ReadSettings() {
  TConversion Conversion;
  for (std::size_t Slot = 0; Slot < OptionCount; ++Slot)
    Options[Slot].Apply(Conversion, Settings[Slot]);
  return Conversion;
}

// The UTF-8 text of the last result, which JavaScript decodes before its
// next call: where it starts and how many bytes it has.
struct TOutputView {
  const char* Data;
  std::uint32_t Size;
};
TOutputView Output;
std::string OutputText;

void Show(const std::string& Text) {
  Output = {Text.data(), static_cast<std::uint32_t>(Text.size())};
}

// A conversion of one text in blocks: the module's line driver, so that the
// pinyin is the filter's line for line, as Python's to_pinyin gives it.
struct TLines {
  std::string Pinyin;  // what the blocks fed so far gave, not yet read
  MivoraPython::TLinesToPinyin Lines;

  explicit TLines(const TConversion& Conversion)
      : Lines(
            Conversion.Mode(), Conversion.MaxLen,
            [this](std::string_view Piece) { Pinyin.append(Piece); },
            Conversion.Readings) {}
};
std::optional<TLines> Running;

// Stands for each run of characters that are single bytes in GBK (ASCII,
// and U+20AC as 0x80) in the text that mp_syllables converts: a character
// beyond the BMP, which GBK lacks, so that it ends a word as those bytes do
// and gives the mark of a character without reading, "?".
constexpr std::string_view Stand = "\xF0\x90\x80\x80";  // U+10000
constexpr std::string_view Euro = "\xE2\x82\xAC";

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

// The view of the last result (TOutputView: data, then size, each 32 bits).
const TOutputView* mp_output() { return &Output; }

void* mp_alloc(std::uint32_t Bytes) { return std::malloc(Bytes); }
void mp_free(void* Memory) { std::free(Memory); }

// toPinyin: begin with the settings as they are, feed the UTF-8 text in
// blocks of whole characters, finish, end. After each feed and after the
// finish the output view shows the pinyin that came of it.
void mp_lines_begin() { Running.emplace(ReadSettings()); }

void mp_lines_feed(const char* Utf8, std::uint32_t Size) {
  Running->Pinyin.clear();
  Running->Lines.Feed(std::string_view(Utf8, Size));
  Show(Running->Pinyin);
}

void mp_lines_finish() {
  Running->Pinyin.clear();
  Running->Lines.Finish();
  Show(Running->Pinyin);
}

void mp_lines_end() {
  Running.reset();
  Output = {};
}

// toPinyin of a text in one block: begin, feed, finish and end in one call,
// which is most of the cost of a short text.
void mp_lines_whole(const char* Utf8, std::uint32_t Size) {
  TLines Lines(ReadSettings());
  Lines.Lines.Feed(std::string_view(Utf8, Size));
  Lines.Lines.Finish();
  OutputText.swap(Lines.Pinyin);
  Show(OutputText);
}

// syllables: the entries of the UTF-8 text under the settings' initials
// and phrases, each followed by one space; an entry without reading is
// empty. The text is converted whole with the mark of unknown characters,
// which gives every double-byte character its text and one space (trimmed
// at the ends, which the stand-ins at both ends keep off the entries);
// the stand-ins' own marks are dropped here.
void mp_syllables(const char* Utf8, std::uint32_t Size) {
  const TConversion Conversion = ReadSettings();
  const std::string_view Text(Utf8, Size);
  std::string Marked;
  Marked.reserve(Size + 2 * Stand.size());
  std::string Stands;  // for each character of Marked, 1 if a stand-in
  Marked += Stand;
  Stands += '\1';
  for (std::size_t At = 0; At < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[At]);
    const bool Single = Lead < 0x80 || Text.substr(At, 3) == Euro;
    const std::size_t Length = Lead < 0x80   ? 1
                               : Lead < 0xE0 ? 2
                               : Lead < 0xF0 ? 3
                                             : 4;
    if (!Single) {
      Marked.append(Text.substr(At, Length));
      Stands += '\0';
    } else if (Stands.back() == '\0') {
      Marked += Stand;
      Stands += '\1';
    }
    At += Length;
  }
  if (Stands.back() == '\0') {
    Marked += Stand;
    Stands += '\1';
  }
  const std::string Pinyin =
      IMCode::Utf8ToPinyin(Marked,
                           (Conversion.Initials ? 0 : IMCode::pyFullSyllable) |
                               IMCode::pyMarkUnknown,
                           MivoraPython::NoMaxLen, Conversion.Readings);
  OutputText.clear();
  std::size_t Entry = 0;
  std::size_t From = 0;
  while (From <= Pinyin.size()) {
    std::size_t To = Pinyin.find(' ', From);
    if (To == std::string::npos) To = Pinyin.size();
    if (Entry < Stands.size() && Stands[Entry] == '\0') {
      const std::string_view Reading(Pinyin.data() + From, To - From);
      if (Reading != "?") OutputText += Reading;
      OutputText += ' ';
    }
    ++Entry;
    From = To + 1;
  }
  Show(OutputText);
}

}  // extern "C"
