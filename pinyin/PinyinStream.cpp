// TPinyinStream: the scan of TextToPinyin over a text that comes in blocks,
// with the cut and the trim applied as the pinyin is made.
#include "pinyin/PinyinStream.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "pinyin/detail/CharacterText.h"
#include "pinyin/detail/PhraseChoice.h"

namespace IMCode {
namespace {

bool IsBlank(char Byte) { return static_cast<unsigned char>(Byte) <= 0x20; }

// Joined text is made in slices of this size before it goes to the sink.
constexpr std::size_t SliceBytes = 16 * 1024;

}  // namespace

// ------------------------------------------------------------- TPinyinStream

TPinyinStream::TPinyinStream(int Mode, std::int64_t MaxLen, TPinyinSink Sink,
                             TReadings Readings, TBlankSpill* Spill)
    : Mode(Mode),
      MaxLen(MaxLen),
      Sink(std::move(Sink)),
      Remaining(MaxLen),
      Held(Spill),
      // A negative mode yields the empty result and never reaches the texts.
      Texts(&Detail::TextsForMode(Mode < 0 ? 0 : Mode)),
      Readings(Readings) {
  static_assert(CarryCapacity >= 2 * PhraseMaxChars,
                "the carry holds the start of a word and a lead byte");
  if (Mode < 0) Remaining = 0;
}

void TPinyinStream::KeepOnOneLine() {
  Texts = &Detail::TextsForMode(Mode < 0 ? 0 : Mode, true);
}

void TPinyinStream::Feed(std::string_view Block) {
  if (LimitReached() || Block.empty()) return;
  const auto* Bytes = reinterpret_cast<const unsigned char*>(Block.data());
  std::size_t Length = Block.size();

  if (CarryLength > 0) {
    // The last block ended in bytes that wait for this block's first ones:
    // convert them together with enough of it to decide them.
    unsigned char Joined[CarryCapacity + 4 * PhraseMaxChars];
    const std::size_t Taken = std::min(Length, sizeof Joined - CarryLength);
    std::memcpy(Joined, Carry, CarryLength);
    std::memcpy(Joined + CarryLength, Bytes, Taken);
    std::size_t Used = 0;
    ConvertBlock(Joined, CarryLength + Taken, false, &Used);
    if (LimitReached()) {
      CarryLength = 0;
      return;
    }
    if (Used < CarryLength || Taken == Length) {
      // Still waiting (a block shorter than what the carry needs), or the
      // whole block is done: what is left is the new carry.
      KeepCarry(Joined + Used, CarryLength + Taken - Used);
      return;
    }
    // Used >= CarryLength: the carried bytes are done, and this block goes
    // on from the first byte that Joined did not finish.
    Bytes += Used - CarryLength;
    Length -= Used - CarryLength;
    CarryLength = 0;
  }
  std::size_t Used = 0;
  ConvertBlock(Bytes, Length, false, &Used);
  KeepCarry(Bytes + Used, Length - Used);
}

void TPinyinStream::KeepCarry(const unsigned char* Rest, std::size_t Length) {
  CarryLength = 0;
  if (Length == 0 || LimitReached()) return;
  // Only the end of the input can wait: a possible lead byte, or fewer
  // characters than the longest word.
  assert(Length <= CarryCapacity);
  std::memmove(Carry, Rest, Length);
  CarryLength = Length;
}

void TPinyinStream::Finish() {
  if (CarryLength > 0 && !LimitReached()) {
    std::size_t Used = 0;
    ConvertBlock(Carry, CarryLength, true, &Used);
  }
  CarryLength = 0;
  Word = {};    // the next text starts afresh
  Held.Drop();  // blanks at the end fall to the trim
  SeenNonBlank = false;
  Remaining = Mode < 0 ? 0 : MaxLen;
}

void TPinyinStream::ConvertBlock(const unsigned char* Bytes, std::size_t Length,
                                 bool AtEnd, std::size_t* Consumed) {
  char Slice[SliceBytes + Detail::MaxPieceBytes];
  std::size_t At = 0;
  while (At < Length && !LimitReached()) {
    // Stop joining once the cut is reached: the rest cannot be in the result.
    const std::size_t Room =
        static_cast<std::size_t>(std::min<std::int64_t>(Remaining, SliceBytes));
    std::size_t Used = 0;
    Detail::TPhraseChoice Phrases(Word);
    const char* End =
        Readings == TReadings::Phrases
            ? Detail::JoinCharacters(Bytes + At, Length - At, AtEnd, Slice,
                                     Slice + Room, *Texts, Phrases, &Used)
            : Detail::JoinCharacters(Bytes + At, Length - At, AtEnd, Slice,
                                     Slice + Room, *Texts, &Used);
    At += Used;
    Emit(Slice, static_cast<std::size_t>(
                    std::min<std::int64_t>(End - Slice, Remaining)));
    Remaining -= End - Slice;
    if (End == Slice && Used == 0) break;  // waiting for what follows
  }
  *Consumed = At;
}

void TPinyinStream::Emit(const char* Joined, std::size_t Length) {
  std::size_t First = 0;
  if (!SeenNonBlank) {
    // Blanks at the start of the text fall to the trim.
    while (First < Length && IsBlank(Joined[First])) ++First;
    if (First == Length) return;
  }
  std::size_t Last = Length;
  while (Last > First && IsBlank(Joined[Last - 1])) --Last;
  if (Last > First) {
    Held.ReleaseTo(Sink);
    Sink(std::string_view(Joined + First, Last - First));
    SeenNonBlank = true;
  }
  if (Last < Length) Held.Add(std::string_view(Joined + Last, Length - Last));
}

}  // namespace IMCode
