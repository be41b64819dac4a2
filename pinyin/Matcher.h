// Search by pinyin: a query such as "bjdx", "beijing" or "kuaiji", compiled
// once, then run over UTF-8 or GBK text, whole or block by block, giving the
// spans of text that it matches.
//
// The rule. The query is lower-cased; spaces, tabs and apostrophes (' and
// U+2019) are no part of it; ü, u: and v are one letter. A span of
// consecutive characters matches when the query can be cut into pieces, one
// for each character in order, each piece matching its character:
//  - a Chinese character with readings: the whole toneless syllable of one
//    of its readings (zhong or chong for 重, lue or lve for 略, ju or jv for
//    局) or the syllable's first letter; the last piece may also be any
//    start of such a syllable (beijingd finds 北京大);
//  - any character of the text that also stands in the query (a Chinese
//    character, a full-width sign) matches itself;
//  - an ASCII letter matches itself, whatever its case.
// Nothing else matches: digits, punctuation, blanks, line breaks and bytes
// that are no character of the encoding stop a span. Each span holds at
// most as many characters as the query has letters and characters.
// Readings are the modern ones of every character (ReadingScanner.h's
// lists); with Classical the classical ones too.
//
// Which spans. Spans never overlap and come in order: the leftmost start at
// which any span matches, and from there the longest span that matches (the
// one that ends last; "xian" over 西安 is the two characters xi an, over 先
// the one character xian). The search goes on after its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "pinyin/Options.h"

namespace IMCode {

// Why a query cannot be searched with.
enum class TQueryError {
  None,
  Empty,        // nothing but blanks and apostrophes
  InvalidUtf8,  // the query's bytes are no UTF-8
  NotPinyin,    // digits or ASCII punctuation, or letters that no cut into
                // syllables, first letters and a last start of a syllable
                // can read ("xq9", "iii")
  TooLong       // more than TPinyinQuery::MaxLength letters and characters
};

class TPinyinQuery {
 public:
  // The matcher walks every place in the query at once in one 64-bit word.
  static constexpr int MaxLength = 64;

  // Compiles Query, in UTF-8. A query that cannot be searched with says so
  // in Error(), and matches nothing.
  explicit TPinyinQuery(std::string_view Query, bool Classical = false);
  ~TPinyinQuery();
  TPinyinQuery(const TPinyinQuery&);
  TPinyinQuery& operator=(const TPinyinQuery&);

  TQueryError Error() const;
  bool Valid() const { return Error() == TQueryError::None; }
  // The letters and characters that a span must account for, after the
  // blanks and apostrophes are gone.
  int Length() const;
  bool Classical() const;

  struct TPlan;

 private:
  friend class TPinyinMatcher;
  std::shared_ptr<const TPlan> Plan;
};

// A match: the bytes [Begin, End) of the text, counted from its first byte
// (of the first block).
struct TMatchSpan {
  std::uint64_t Begin;
  std::uint64_t End;

  friend bool operator==(const TMatchSpan& A, const TMatchSpan& B) {
    return A.Begin == B.Begin && A.End == B.End;
  }
};

// One search over one text that arrives in blocks cut anywhere: the spans
// are the same however it is cut. A span is given once it is settled, which
// is at the latest when a character that no span can go on through follows
// it (a line feed, say), and at Finish.
class TPinyinMatcher {
 public:
  TPinyinMatcher(const TPinyinQuery& Query, TTextEncoding Encoding);
  ~TPinyinMatcher();
  TPinyinMatcher(const TPinyinMatcher&) = delete;
  TPinyinMatcher& operator=(const TPinyinMatcher&) = delete;

  // Reads the next block and appends every span that it settles, in order.
  void Feed(std::string_view Block, std::vector<TMatchSpan>& Spans);
  // Ends the text: a character left incomplete counts as invalid bytes, and
  // the last spans are given. A matcher reads one text: Feed after Finish
  // is a mistake of the caller's.
  void Finish(std::vector<TMatchSpan>& Spans);

  // Every span not given yet starts at or after this offset: the text
  // before it may be written out with the spans given so far.
  std::uint64_t Settled() const;

  // The bytes of the text so far that are no character of its encoding
  // (invalid UTF-8; in GBK the pairs that CP936 lacks and a lead byte
  // without its trail), and the offset of the first of them, or
  // NoInvalidByte.
  static constexpr std::uint64_t NoInvalidByte = UINT64_MAX;
  std::uint64_t InvalidBytes() const;
  std::uint64_t FirstInvalidOffset() const;

 private:
  struct TState;
  const std::unique_ptr<TState> State;
};

// Every span of a whole text.
std::vector<TMatchSpan> FindMatches(std::string_view Text,
                                    const TPinyinQuery& Query,
                                    TTextEncoding Encoding);

// For callers whose strings count in other units than bytes: turns the
// byte offsets of Spans (in order, as a matcher gives them, over the UTF-8
// Text) into indices of code points (Python's str) or of UTF-16 code units
// (JavaScript's String). Each byte of invalid UTF-8 counts as one code
// point, as a decoder that replaces it with U+FFFD counts it.
enum class TTextUnit { CodePoint, Utf16 };
void ConvertSpanOffsets(std::string_view Text, TTextUnit Unit,
                        std::vector<TMatchSpan>& Spans);

}  // namespace IMCode
