// The conversion of an input that arrives in blocks, for a caller that only
// hands the pinyin on: each block is scanned into a window of the
// converter's own, and whatever settles goes to the sink before Feed returns.
// The filter and the Python module convert this way; a caller that wants
// the pinyin in memory of its own uses TPinyinScanner instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "pinyin/BlankHold.h"
#include "pinyin/Options.h"
#include "pinyin/Output.h"

namespace IMCode {

class TBlockConverter {
 public:
  static constexpr std::size_t DefaultWindowBytes = 16 * 1024;

  // As TPinyinScanner's; WindowBytes is the memory the pinyin is made in
  // (at least TPinyinScanner::MinRoom).
  TBlockConverter(TTextEncoding Encoding, const TOptions& Options,
                  TPinyinSink Sink, TBlankSpill* Spill = nullptr,
                  std::size_t WindowBytes = DefaultWindowBytes);
  ~TBlockConverter();
  TBlockConverter(const TBlockConverter&) = delete;
  TBlockConverter& operator=(const TBlockConverter&) = delete;

  // Converts the next block. Everything that it settles (all but blanks that
  // wait for what follows them) has gone to the sink when this returns.
  void Feed(std::string_view Block);

  // Ends the input; the rest of the pinyin goes to the sink.
  void Finish();

  // As TPinyinScanner's.
  std::uint64_t FirstInvalidLine() const;
  std::uint64_t InvalidBytes() const;
  bool CutReached() const;

 private:
  struct TState;
  const std::unique_ptr<TState> State;
};

}  // namespace IMCode
