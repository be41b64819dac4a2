// TPinyinScanner: one pass over UTF-8 or GBK bytes that finds each
// character, takes its piece from the prepared tables, and joins, cuts and
// trims the pinyin of each text in the caller's window.
//
// The step for one character is: find its piece number (the decoding, GBK or
// UTF-8), then Put the piece (the joining: the cut counted in joined bytes,
// the trim done at the end of the text or when the window is drained). The
// two halves meet only in the piece number, so another way of choosing a
// character's reading needs no second copy of the joining.
#include "pinyin/PinyinScanner.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "pinyin/detail/AsciiRun.h"
#include "pinyin/detail/PhraseChoice.h"
#include "pinyin/detail/PinyinPieces.h"
#include "pinyin/detail/Utf8Decode.h"

namespace IMCode {
namespace {

using Detail::TOutPiece;

bool IsBlank(char Byte) { return static_cast<unsigned char>(Byte) <= 0x20; }

// Room that one step of the scan may need: a piece is copied as 8 bytes.
constexpr std::size_t StepRoom = 32;
static_assert(TPinyinScanner::MinRoom >= 2 * StepRoom);

// A cut this far away is never reached: it stands for no cut at all.
constexpr std::int64_t Unreachable = std::int64_t{1} << 62;

// The phrase letter of the UTF-8 character at Next, returned as NextLetter of
// Detail::LongestWord returns it, with the character's length in *Length: a
// character cut by the end of the input waits for the rest unless AtEnd.
int Utf8LetterAt(const unsigned char* Next, const unsigned char* End,
                 bool AtEnd, unsigned* Letter, int* Length) {
  if (Next >= End) return AtEnd ? 0 : -1;
  if (*Next < 0x80) return 0;
  unsigned CodePoint = 0;
  *Length = Detail::DecodeUtf8(Next, static_cast<std::size_t>(End - Next),
                               &CodePoint);
  if (*Length < 0) return AtEnd ? 0 : -1;
  if (*Length == 0 || CodePoint == Detail::BeyondBmp) return 0;
  *Letter = Detail::CodePointPhraseLetters()[CodePoint];
  return *Letter != 0 ? 1 : 0;
}

}  // namespace

TPinyinScanner::TPinyinScanner(const TScanSettings& Settings,
                               TBlankSpill* Spill)
    : Settings(Settings),
      Pieces(&Detail::PiecesFor(Settings.Mode < 0 ? 0 : Settings.Mode,
                                Settings.Encoding == TTextEncoding::Utf8,
                                Settings.OneLine)),
      LimitedCut(Settings.Mode < 0 || Settings.MaxLen < Unreachable),
      TextCut(Settings.Mode < 0 ? 0
                                : std::max<std::int64_t>(Settings.MaxLen, 0)),
      CutLeft(TextCut),
      Held(Spill) {}

std::size_t TPinyinScanner::Scan(std::string_view Input,
                                 TOutputWindow& Window) {
  const auto* Begin = reinterpret_cast<const unsigned char*>(Input.data());
  const auto* InEnd = Begin + Input.size();
  const unsigned char* In = Begin;
  if (CarryLength > 0) {
    In += ScanCarry(Input, Window);
    if (CarryLength > 0) return static_cast<std::size_t>(In - Begin);
  }
  In = Dispatch(In, InEnd, false, Window);
  if (In < InEnd && Window.Out < Window.End - StepRoom) {
    // Not stopped by a full window: a character, or in phrase mode what may
    // be a word, is cut by the end of the block, and waits for the rest.
    CarryLength = static_cast<std::size_t>(InEnd - In);
    assert(CarryLength <= CarryCapacity);
    std::memcpy(Carry, In, CarryLength);
    In = InEnd;
  }
  return static_cast<std::size_t>(In - Begin);
}

std::size_t TPinyinScanner::ScanCarry(std::string_view Input,
                                      TOutputWindow& Window) {
  if (Input.empty() ||
      static_cast<std::size_t>(Window.End - Window.Out) < MinRoom)
    return 0;
  // The carried bytes and enough of this block to settle them: the rest of a
  // character, or of a word of up to four characters.
  unsigned char Joined[2 * CarryCapacity];
  const std::size_t Taken = std::min<std::size_t>(Input.size(), CarryCapacity);
  std::memcpy(Joined, Carry, CarryLength);
  std::memcpy(Joined + CarryLength, Input.data(), Taken);
  const std::size_t Used = static_cast<std::size_t>(
      Dispatch(Joined, Joined + CarryLength + Taken, false, Window) - Joined);
  if (Used < CarryLength) {
    if (Window.Out >= Window.End - StepRoom) {
      // The window filled inside the carried bytes: the rest of them waits
      // for the next call, after a Drain.
      std::memmove(Carry, Carry + Used, CarryLength - Used);
      CarryLength -= Used;
      return 0;
    }
    // Still waiting: the block was shorter than what settles the carried
    // bytes, so all of it joins them.
    CarryLength += Taken - Used;
    assert(CarryLength <= CarryCapacity);
    std::memmove(Carry, Joined + Used, CarryLength);
    return Taken;
  }
  const std::size_t FromInput = Used - CarryLength;
  CarryLength = 0;
  return FromInput;
}

bool TPinyinScanner::Finish(TOutputWindow& Window) {
  if (static_cast<std::size_t>(Window.End - Window.Out) < MinRoom) return false;
  if (CarryLength > 0) {
    const std::size_t Used = static_cast<std::size_t>(
        Dispatch(Carry, Carry + CarryLength, true, Window) - Carry);
    if (Used < CarryLength) {
      // The window filled: the rest of the carried bytes waits for a Drain.
      std::memmove(Carry, Carry + Used, CarryLength - Used);
      CarryLength -= Used;
      return false;
    }
    CarryLength = 0;
  }
  if (TextOpen) Window.Out = EndText(Window.Begin, Window.Out);
  return true;
}

const unsigned char* TPinyinScanner::Dispatch(const unsigned char* In,
                                              const unsigned char* InEnd,
                                              bool AtEnd,
                                              TOutputWindow& Window) {
  const bool Utf8 = Settings.Encoding == TTextEncoding::Utf8;
  if (Settings.Readings == TReadings::Phrases) {
    if (LimitedCut)
      return Utf8 ? ScanBytes<true, true, true>(In, InEnd, AtEnd, Window)
                  : ScanBytes<false, true, true>(In, InEnd, AtEnd, Window);
    return Utf8 ? ScanBytes<true, false, true>(In, InEnd, AtEnd, Window)
                : ScanBytes<false, false, true>(In, InEnd, AtEnd, Window);
  }
  if (LimitedCut)
    return Utf8 ? ScanBytes<true, true, false>(In, InEnd, AtEnd, Window)
                : ScanBytes<false, true, false>(In, InEnd, AtEnd, Window);
  return Utf8 ? ScanBytes<true, false, false>(In, InEnd, AtEnd, Window)
              : ScanBytes<false, false, false>(In, InEnd, AtEnd, Window);
}

template <bool Utf8, bool Cut, bool Phrases>
const unsigned char* TPinyinScanner::ScanBytes(const unsigned char* In,
                                               const unsigned char* InEnd,
                                               bool AtEnd,
                                               TOutputWindow& Window) {
  const Detail::TPieceSet& Set = *Pieces;
  const std::uint16_t* const Numbers =
      Utf8 ? Detail::CodePointPieceNumbers() : Detail::GbkPieceNumbers();
  const std::uint16_t* const GbkPairs =
      Utf8 ? nullptr : Detail::GbkPairNumbers();
  const bool KeepAll = (Settings.Mode & pyKeepNonAlnum) != 0;
  const bool Lines = Settings.TextPerLine;
  char* Out = Window.Out;
  char* const Safe = Window.End - StepRoom;
  std::int64_t Left = CutLeft;
  bool Open = TextOpen;
  const std::uint16_t* Word = Pending;
  int WordLeft = PendingCount;
  const std::uint16_t* const Letters =
      Utf8 && Phrases ? Detail::CodePointPhraseLetters() : nullptr;

  const auto Put = [&](const TOutPiece& Piece) {
    std::memcpy(Out, Piece.Bytes, sizeof Piece.Bytes);
    if constexpr (Cut) {
      if (Piece.Joined >= Left) {
        // The cut falls in this piece or has been reached before it.
        Out += Detail::OutputBytesOfJoinedPrefix(
            Piece, static_cast<std::size_t>(std::max<std::int64_t>(Left, 0)));
        Left = 0;
        return;
      }
      Left -= Piece.Joined;
    }
    Out += Piece.Length;
  };

  // Phrase mode: the piece number of the character of Length bytes at Char,
  // whose table piece is Number and whose phrase letter is Letter; -1 while
  // the input ends inside what may still be a longer word.
  [[maybe_unused]] const auto Choose = [&](const unsigned char* Char,
                                           int Length, unsigned Number,
                                           unsigned Letter) -> int {
    if (WordLeft > 0) {
      // A later character of the word that an earlier one began.
      --WordLeft;
      return *Word++ & SyllableMask;
    }
    if (Letter == 0) return static_cast<int>(Number);
    const unsigned char* Next = Char + Length;
    const Detail::TWordMatch Match =
        Detail::LongestWord(Letter, [&](unsigned* NextLetter) {
          if constexpr (Utf8) {
            int Step = 0;
            const int Found =
                Utf8LetterAt(Next, InEnd, AtEnd, NextLetter, &Step);
            Next += Step;
            return Found;
          } else {
            const int Found = Detail::GbkLetterAt(
                Next, static_cast<std::size_t>(InEnd - Next), AtEnd,
                NextLetter);
            Next += 2;
            return Found;
          }
        });
    if (Match.Wait) return -1;
    if (Match.Chars == 0) return static_cast<int>(Number);
    const std::uint16_t* Syllables = PhraseReadingAt[Match.Node].Syllables;
    Word = Syllables + 1;
    WordLeft = Match.Chars - 1;
    return Syllables[0] & SyllableMask;
  };
  bool Waiting = false;  // phrase mode: stopped before what may be a word

  while (In < InEnd && Out < Safe) {
    const unsigned Byte = *In;
    if (Byte < 0x80) {
      if constexpr (!Cut) {
        // A run of plain ASCII: copied whole, or filtered byte by byte. Most
        // runs between Han characters are a byte or two, which the byte
        // step below takes without looking for the end of a run.
        if (Byte != '\n' && In + 1 < InEnd && In[1] < 0x80) {
          const std::size_t Run = Detail::PlainAsciiPrefix(
              In, std::min<std::size_t>(InEnd - In, Safe - Out));
          Open = true;
          if (KeepAll) {
            std::memcpy(Out, In, Run);
            Out += Run;
          } else {
            for (std::size_t I = 0; I < Run; ++I) {
              // Read once: for all the compiler knows, the store could
              // change the input.
              const unsigned char Ascii = In[I];
              *Out = static_cast<char>(Ascii);
              Out += Set.Singles[Ascii].Length;
            }
          }
          In += Run;
          continue;
        }
      }
      if (Byte == '\n') {
        ++Line;
        if (Lines) {
          CutLeft = Left;
          Out = EndText(Window.Begin, Out);
          Left = CutLeft;
          Open = false;
          ++In;
          continue;
        }
      }
      Open = true;
      Put(Set.Singles[Byte]);
      ++In;
      continue;
    }
    Open = true;
    if constexpr (!Cut) {
      // A run of Han characters, taken in a loop of its own that tests each
      // character once: two bytes of GBK, or three of UTF-8.
      const unsigned char* const RunStart = In;
      if constexpr (Utf8) {
        while (InEnd - In >= 3 && Out < Safe) {
          unsigned CodePoint;
          if (!Detail::DecodeThreeByteUtf8(In, &CodePoint)) break;
          unsigned Number = Numbers[CodePoint];
          if constexpr (Phrases) {
            const int Chosen = Choose(In, 3, Number, Letters[CodePoint]);
            if (Chosen < 0) {
              Waiting = true;
              break;
            }
            Number = static_cast<unsigned>(Chosen);
          }
          const TOutPiece& Piece = Set.Pieces[Number];
          std::memcpy(Out, Piece.Bytes, sizeof Piece.Bytes);
          Out += Piece.Length;
          In += 3;
        }
      } else {
        while (InEnd - In >= 2 && Out < Safe) {
          // Anything but a character of CP936 ends the run: single bytes,
          // a lead byte without its trail, a pair that is no character.
          unsigned Number = GbkPairs[Detail::GbkPairIndex(In[0], In[1])];
          if (Number == Detail::NotGbkPair) break;
          if constexpr (Phrases) {
            const int Chosen =
                Choose(In, 2, Number, Detail::PhraseLetterAt(In[0], In[1]));
            if (Chosen < 0) {
              Waiting = true;
              break;
            }
            Number = static_cast<unsigned>(Chosen);
          }
          const TOutPiece& Piece = Set.Pieces[Number];
          std::memcpy(Out, Piece.Bytes, sizeof Piece.Bytes);
          Out += Piece.Length;
          In += 2;
        }
      }
      if (Waiting) break;
      if (In != RunStart) continue;
    }
    if constexpr (Utf8) {
      unsigned CodePoint = 0;
      const int Length = Detail::DecodeUtf8(
          In, static_cast<std::size_t>(InEnd - In), &CodePoint);
      if (Length > 0) {
        const bool InBmp = CodePoint != Detail::BeyondBmp;
        unsigned Number = InBmp ? Numbers[CodePoint] : Detail::NoReadingPiece;
        if constexpr (Phrases) {
          const int Chosen =
              Choose(In, Length, Number, InBmp ? Letters[CodePoint] : 0);
          if (Chosen < 0) break;  // the rest comes with the next block
          Number = static_cast<unsigned>(Chosen);
        }
        Put(Set.Pieces[Number]);
        In += Length;
        continue;
      }
      if (Length < 0 && !AtEnd) break;  // the rest comes with the next block
      NoteInvalid();
      Put(Set.Pieces[Detail::NoReadingPiece]);
      ++In;
    } else {
      // The bytes are read as TextToPinyin reads them; what CP936 has no
      // character for is noted on the way.
      if (Byte >= 0x81) {
        if (In + 1 < InEnd) {
          const unsigned Trail = In[1];
          if (Trail >= 0x40) {
            unsigned Number = GbkPairs[Detail::GbkPairIndex(Byte, Trail)];
            if (Number == Detail::NotGbkPair) {
              NoteInvalid();
              Number = Numbers[Detail::GbkPieceIndex(Byte, Trail)];
            }
            if constexpr (Phrases) {
              const int Chosen =
                  Choose(In, 2, Number, Detail::PhraseLetterAt(Byte, Trail));
              if (Chosen < 0) break;  // the rest comes with the next block
              Number = static_cast<unsigned>(Chosen);
            }
            Put(Set.Pieces[Number]);
            In += 2;
            continue;
          }
        } else if (!AtEnd) {
          break;  // its trail byte may come with the next block
        }
        NoteInvalid();  // a lead byte without its trail byte
      }
      Put(Set.Singles[Byte]);
      ++In;
    }
  }
  Window.Out = Out;
  CutLeft = Left;
  TextOpen = Open;
  Pending = Word;
  PendingCount = WordLeft;
  return In;
}

void TPinyinScanner::NoteInvalid() {
  ++Invalid;
  if (InvalidLine == 0) InvalidLine = Line;
}

char* TPinyinScanner::EndText(char* Begin, char* Out) {
  char* const Start = Begin + TextStart;
  char* End = Out;
  while (End > Start && IsBlank(End[-1])) --End;
  if (!HeldBeforeWindow && !Held.Empty()) {
    // Blanks of this text that Drain set aside: they stay only if text
    // follows them.
    if (End == Start)
      Held.Drop();
    else
      HeldBeforeWindow = true;
  }
  if (End > Start && !TextWrittenOut) {
    char* First = Start;
    while (IsBlank(*First)) ++First;
    if (First > Start) {
      std::memmove(Start, First, static_cast<std::size_t>(End - First));
      End -= First - Start;
    }
  }
  if (Settings.LineFeedAfterText) *End++ = '\n';
  TextStart = static_cast<std::size_t>(End - Begin);
  TextOpen = false;
  TextWrittenOut = false;
  CutLeft = TextCut;
  return End;
}

void TPinyinScanner::Drain(TOutputWindow& Window, const TPinyinSink& Sink) {
  char* const Begin = Window.Begin;
  char* const Start = Begin + TextStart;
  char* const Out = Window.Out;
  if (HeldBeforeWindow) {
    Held.ReleaseTo(Sink);
    HeldBeforeWindow = false;
  }
  if (Start > Begin)
    Sink(std::string_view(Begin, static_cast<std::size_t>(Start - Begin)));

  // The text in progress: what ends in a byte above 0x20 is settled; blanks
  // after it wait, and blanks before its first such byte fall to the trim.
  char* Last = Out;
  while (Last > Start && IsBlank(Last[-1])) --Last;
  char* Tail = Out;
  if (Last > Start) {
    char* First = Start;
    if (!TextWrittenOut)
      while (IsBlank(*First)) ++First;
    if (!Held.Empty()) Held.ReleaseTo(Sink);
    Sink(std::string_view(First, static_cast<std::size_t>(Last - First)));
    TextWrittenOut = true;
    Tail = Last;
  } else if (TextWrittenOut) {
    Tail = Start;
  }

  // Waiting blanks stay in the window when they are few, else they go to
  // the hold, so that a text of blanks only never fills memory.
  const std::size_t Waiting = static_cast<std::size_t>(Out - Tail);
  const std::size_t Capacity = static_cast<std::size_t>(Window.End - Begin);
  if (Waiting > 0 && Held.Empty() && Waiting <= Capacity / 4 &&
      Capacity - Waiting >= MinRoom) {
    std::memmove(Begin, Tail, Waiting);
    Window.Out = Begin + Waiting;
  } else {
    if (Waiting > 0) Held.Add(std::string_view(Tail, Waiting));
    Window.Out = Begin;
  }
  TextStart = 0;
}

}  // namespace IMCode
