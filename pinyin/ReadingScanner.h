// The stream of readings: the characters of a text and the reading the
// engine chose for each, for callers who want the characters rather than the
// joined text (search keys built character by character, every reading of a
// character, a reading per character of a word list). The same engine and
// options as the text: the choice is that of the options' Readings, Words
// and Names, so a word of the phrase table or of the user's gives its
// characters their readings here as in the pinyin.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "pinyin/Options.h"
#include "pinyin/Output.h"

namespace IMCode {

class TReadingScanner {
 public:
  // Only the options' Readings, Words, Names, TextPerLine (where each text
  // starts, for names), Style and ToneSandhi (the records carry tones when
  // the style writes them, changed by the sandhi when asked) and
  // DropByteOrderMark count here; the rest is the text render's.
  TReadingScanner(TTextEncoding Encoding, const TOptions& Options);
  ~TReadingScanner();
  TReadingScanner(const TReadingScanner&) = delete;
  TReadingScanner& operator=(const TReadingScanner&) = delete;

  // Reads the next block and appends a record (Output.h) for each character
  // it completes, in order; a character, or what may be a word, cut by the
  // end of the block waits for the next one. Offsets count from the first
  // byte of the first block.
  void Feed(std::string_view Block, std::vector<TCharacterReading>& Records);

  // Ends the input: a character left incomplete counts as invalid bytes.
  void Finish(std::vector<TCharacterReading>& Records);

  // As TPinyinScanner's.
  std::uint64_t FirstInvalidLine() const;
  std::uint64_t InvalidBytes() const;

 private:
  struct TState;
  const std::unique_ptr<TState> State;
};

// The text of a reading in the encoding and under the options' Mode and
// Style, without its separating space: "zhong", with the first letters of
// the mode "z"; "10" for ⑩, "th" for Θ, "A" for Ａ; the mode's no-reading
// text ("" or "?") for a character without reading. The view stays valid
// for the program's life.
std::string_view ReadingText(std::uint16_t Reading, TTextEncoding Encoding,
                             const TOptions& Options);

// Every reading of a character, for ReadingText or PypinyinText (Styles.h):
// Chosen (the reading of the character's record) first, then the other
// readings of the character of GBK code Code (the record's) in order of
// use, each once: its own reading in the tables with its tone, where a word
// chose another, then the modern readings and, with Classical, the rare and
// classical ones. The others carry their tones whatever the style Chosen
// was read with, so that two of them may differ only by a tone: a caller
// whose style writes none keeps each text once. Chosen alone for a
// character without readings of its own (a symbol, a full-width form, a
// character that GBK lacks).
std::vector<std::uint16_t> EveryReading(std::uint16_t Code,
                                        std::uint16_t Chosen, bool Classical);

}  // namespace IMCode
