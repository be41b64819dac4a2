// The conversions behind the Python module, on UTF-8 text. They are kept
// apart from the bindings so that the route they take through the core is
// chosen in this one place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pinyin/BlockConverter.h"
#include "pinyin/Options.h"
#include "pinyin/Output.h"

namespace MivoraPython {

// A MaxLen that never cuts.
inline constexpr std::int64_t NoMaxLen = IMCode::NoLimit;

// Receives UTF-8 pinyin in pieces, in order.
using TUtf8Sink = std::function<void(std::string_view)>;

// The pinyin of a UTF-8 text exactly as the filter `pinyin` writes it for
// that text with the same options (-i, -u, -k, -n, -p, -s, -t, --slug ...,
// without -w): a leading byte
// order mark is dropped, every line (ended by LF or CR LF) becomes one line of
// pinyin, and the cut counts per line. The one difference: the filter ends the
// last line with a line feed also when the text did not, and here the last line
// ends as the text does, so that a text without line breaks gives a result
// without one. A text of no characters gives nothing.
//
// It takes the filter's route through the core: the engine reads the UTF-8
// straight, a line at a time, into a window of its own. The text may come in
// blocks cut anywhere; the working memory stays that window and the engine's
// few bytes, however large the text is.
//
// Options give the conversion: mode, cut, readings, style, layout,
// separator, joined words and every reading, as the filter's options set
// them; the line handling is this class's own and replaces theirs.
class TLinesToPinyin {
 public:
  TLinesToPinyin(const IMCode::TOptions& Options, TUtf8Sink Sink);
  TLinesToPinyin(int Mode, std::int64_t MaxLen, TUtf8Sink Sink,
                 IMCode::TReadings Readings = IMCode::TReadings::Table);

  void Feed(std::string_view Utf8);
  void Finish();

 private:
  void Deliver(std::string_view Piece);  // to Sink, one line feed deferred

  TUtf8Sink Sink;
  // The last byte given, deferred until it is known to be the text's own.
  bool LineFeedDeferred = false;
  bool EndsInLineFeed = true;  // the last byte fed, if any, was a LF
  IMCode::TBlockConverter Converter;
};

}  // namespace MivoraPython
