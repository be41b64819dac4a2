// The blanks (bytes 0x20 and below) that stand at the end of the pinyin made
// so far: they go on only when a byte above 0x20 follows them, and fall to the
// trim when the text ends. The scanner holds them here.
//
// The core does no file I/O. A hold keeps its blanks in memory, as
// TextToPinyin must anyway, since its result holds them; a face that streams
// texts larger than memory passes in a TBlankSpill, and blanks beyond the
// hold's own MemoryLimit go there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pinyin/Output.h"

namespace IMCode {

// Keeps a run of blanks too long for memory. Every member reports a failure
// by throwing: a spill that cannot give back exactly what it took must stop
// the conversion, never shorten its result.
class TBlankSpill {
 public:
  virtual ~TBlankSpill() = default;

  // Appends Blanks to what the spill keeps.
  virtual void Append(std::string_view Blanks) = 0;
  // Gives everything kept to Sink, in order, and then keeps nothing.
  virtual void ReleaseTo(const TPinyinSink& Sink) = 0;
  // Forgets everything kept.
  virtual void Clear() = 0;
};

class TBlankHold {
 public:
  // The blanks kept in memory before a spill, if there is one, takes them.
  static constexpr std::size_t MemoryLimit = 1 << 20;

  // Without a Spill the hold keeps every blank in memory. A Spill must
  // outlive the hold.
  explicit TBlankHold(TBlankSpill* Spill = nullptr) : Spill(Spill) {}
  TBlankHold(const TBlankHold&) = delete;
  TBlankHold& operator=(const TBlankHold&) = delete;

  void Add(std::string_view Blanks);
  void ReleaseTo(const TPinyinSink& Sink);
  void Drop();
  bool Empty() const { return Memory.empty() && Spilled == 0; }

 private:
  TBlankSpill* Spill;
  // The blanks are those in the spill, then those in Memory.
  std::string Memory;
  std::uint64_t Spilled = 0;
};

}  // namespace IMCode
