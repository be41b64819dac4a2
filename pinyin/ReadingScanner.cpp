// TReadingScanner: the engine's record render, with records appended to the
// caller's vector.
#include "pinyin/ReadingScanner.h"

#include <memory>

#include "pinyin/Styles.h"
#include "pinyin/detail/Pieces.h"
#include "pinyin/detail/ReadingLists.h"
#include "pinyin/detail/ScanEngine.h"
#include "pinyin/detail/Styles.h"
#include "pinyin/detail/ToneTables.h"

namespace IMCode {
namespace {

// Room for the records of one step: n bytes hold at most n characters, and
// the bytes carried from the last step a few more. A long block is read in
// steps, so that the room made ahead stays small.
constexpr std::size_t CarriedRecords = 32;
constexpr std::size_t StepBytes = 64 * 1024;

}  // namespace

struct TReadingScanner::TState {
  TState(TTextEncoding Encoding, const TOptions& Options)
      : Engine(Encoding, Options) {}

  Detail::TScanEngine Engine;
  // The room that a step is read into, made as large as the longest step
  // so far and never cleared: only the records written go on to the
  // caller, so that the room costs nothing per byte read (a vector made
  // larger would be zeroed first).
  std::unique_ptr<TCharacterReading[]> Room;
  std::size_t RoomSize = 0;

  Detail::TReadingWindow WindowFor(std::size_t StepSize) {
    const std::size_t Size = StepSize + CarriedRecords;
    if (RoomSize < Size) {
      Room.reset(new TCharacterReading[Size]);
      RoomSize = Size;
    }
    return {Room.get(), Room.get(), Room.get() + Size};
  }
};

TReadingScanner::TReadingScanner(TTextEncoding Encoding,
                                 const TOptions& Options)
    : State(new TState(Encoding, Options)) {}

TReadingScanner::~TReadingScanner() = default;

void TReadingScanner::Feed(std::string_view Block,
                           std::vector<TCharacterReading>& Records) {
  while (!Block.empty()) {
    const std::string_view Step = Block.substr(0, StepBytes);
    Detail::TReadingWindow Window = State->WindowFor(Step.size());
    // The window has room for every character of the step: all of it is
    // read.
    Block.remove_prefix(State->Engine.ScanReadings(Step, Window));
    Records.insert(Records.end(), Window.Begin, Window.Out);
  }
}

void TReadingScanner::Finish(std::vector<TCharacterReading>& Records) {
  Detail::TReadingWindow Window = State->WindowFor(0);
  State->Engine.FinishReadings(Window);
  Records.insert(Records.end(), Window.Begin, Window.Out);
}

std::uint64_t TReadingScanner::FirstInvalidLine() const {
  return State->Engine.FirstInvalidLine();
}

std::uint64_t TReadingScanner::InvalidBytes() const {
  return State->Engine.InvalidBytes();
}

std::string_view ReadingText(std::uint16_t Reading, TTextEncoding Encoding,
                             const TOptions& Options) {
  const int Mode = Options.Mode < 0 ? 0 : Options.Mode;
  const bool Utf8 = Encoding == TTextEncoding::Utf8;
  // Without tones in the style, a reading's tone is no index of its pieces.
  if (!StyleWritesTones(Options.Style)) Reading &= Detail::PieceMask;
  Reading &= Detail::ReadingMask;
  const auto TextOf = [](const auto& Piece) {
    std::string_view Text(Piece.Bytes, Piece.Length);
    // Every piece of a character ends in its separating space.
    if (!Text.empty()) Text.remove_suffix(1);
    return Text;
  };
  if (Detail::StyleNeedsWidePieces(Options.Style))
    return TextOf(
        Detail::WidePiecesFor(Mode, Utf8, Options.OneLine, Options.Style)
            .Pieces[Reading]);
  return TextOf(
      Detail::NarrowPiecesFor(Mode, Utf8, Options.OneLine, Options.Style)
          .Pieces[Reading]);
}

std::vector<std::uint16_t> EveryReading(std::uint16_t Code,
                                        std::uint16_t Chosen, bool Classical) {
  using namespace Detail;
  Chosen &= ReadingMask;
  std::vector<std::uint16_t> Readings{Chosen};
  const unsigned Lead = Code >> 8, Trail = Code & 0xFF;
  if (Lead < 0x81 || Lead > 0xFE || Trail < 0x40 || Trail > 0xFE)
    return Readings;
  const unsigned Own = PieceOf(Chosen);
  if (Own == NoReadingPiece || Own >= SyllableCount) return Readings;
  const auto Add = [&Readings](unsigned Reading) {
    for (const std::uint16_t Seen : Readings)
      if (Seen == Reading) return;
    Readings.push_back(static_cast<std::uint16_t>(Reading));
  };
  const int Index = GBKIndexOf(static_cast<unsigned char>(Lead),
                               static_cast<unsigned char>(Trail));
  if (const unsigned Table = GBKPinyinIndex[Index]; Table != 0)
    Add(Table | unsigned{GBKToneIndex[Index]} << ToneShift);
  const TReadingList& List = ReadingListOf[Index];
  const unsigned Count = List.Modern + (Classical ? List.Classical : 0);
  for (unsigned I = 0; I < Count; ++I)
    Add(ListedReadings[List.First + I] & ReadingMask);
  return Readings;
}

}  // namespace IMCode
