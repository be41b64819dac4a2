// The match scan: a compiled query (QueryPlan.h) run over text that arrives
// in blocks, on the engine's decode stage (Decode.h). Internal to the core.
//
// The walk. Each span being read is a thread: where it started, the places
// of the query that it may have read up to (a bit for each, so that every
// cut of the query into pieces is followed at once, without backtracking),
// and where it last could end. A character moves each thread's places by
// its masks: a piece of L letters at place j moves j to j + L. A new thread
// starts at every character at which a span can start.
//
// Which span wins. Threads are kept in order of their starts. A place that
// an earlier thread holds is dropped from every later one: whatever span
// the later thread could read from there, the earlier one reads too,
// starting further left. So the threads hold each place at most once, at
// most MaxQueryLength of them are alive, and each character costs one step
// of each. The first thread that can end wins once every thread before it
// has died; it goes on while it lives, for the longest span, and every
// thread that starts inside its span is dropped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pinyin/Options.h"
#include "pinyin/detail/Cells.h"
#include "pinyin/detail/CodePointTable.h"
#include "pinyin/detail/Decode.h"
#include "pinyin/detail/QueryPlan.h"

namespace IMCode::Detail {

class TMatchScan {
 public:
  static constexpr std::uint64_t NoInvalidByte = UINT64_MAX;

  TMatchScan(const TQueryPlan& Plan, TTextEncoding Encoding)
      : Plan(Plan),
        Utf8(Encoding == TTextEncoding::Utf8),
        ClassOfKey(Plan.ClassOfKey(Encoding)) {}

  // Reads Block; Emit(Begin, End) gets each span that settles, in order.
  template <class TEmit>
  void Feed(std::string_view Block, TEmit&& Emit) {
    if (Utf8)
      FeedWith(TUtf8Decode{CodePointCells(false)}, Block, Emit);
    else
      FeedWith(TGbkDecode{GbkPairCells(false)}, Block, Emit);
  }

  // Ends the text.
  template <class TEmit>
  void Finish(TEmit&& Emit) {
    if (Utf8)
      FinishWith(TUtf8Decode{CodePointCells(false)}, Emit);
    else
      FinishWith(TGbkDecode{GbkPairCells(false)}, Emit);
  }

  std::uint64_t Settled() const {
    return Count > 0 ? Threads[0].Start : Offset;
  }
  std::uint64_t InvalidBytes() const { return Invalid; }
  std::uint64_t FirstInvalidOffset() const { return FirstInvalid; }

 private:
  struct TThread {
    std::uint64_t Start;
    std::uint64_t End;  // where its last span ends; 0 while it has none
    std::uint64_t Places;
  };

  // Threads that start inside a winning span are dropped as it grows, and
  // every live thread holds a place of its own: at most one per place, one
  // more just started, and those that have died with a span behind the
  // first, each of them started after it and within MaxQueryLength
  // characters of it.
  static constexpr int ThreadCapacity = 2 * MaxQueryLength + 2;

  // The masks of the character of Key whose bytes start at Bytes. The
  // decode gives every character beyond the BMP one key: those that the
  // query holds are told apart by their code points.
  const TPieceMasks& ClassMasks(unsigned Key,
                                const unsigned char* Bytes) const {
    if (Utf8 && Key == BeyondBmp && !Plan.BeyondBmp.empty()) {
      const char32_t CodePoint = (Bytes[0] & 0x07u) << 18 |
                                 (Bytes[1] & 0x3Fu) << 12 |
                                 (Bytes[2] & 0x3Fu) << 6 | (Bytes[3] & 0x3Fu);
      for (const auto& [Character, Class] : Plan.BeyondBmp)
        if (Character == CodePoint) return Plan.Classes[Class];
    }
    return Plan.Classes[ClassOfKey[Key]];
  }

  void NoteInvalid(std::uint64_t At, unsigned Length) {
    if (Invalid == 0) FirstInvalid = At;
    Invalid += Length;
  }

  // One character of the text, [Begin, End), with its masks.
  template <class TEmit>
  void Step(const TPieceMasks& Masks, std::uint64_t Begin, std::uint64_t End,
            TEmit& Emit) {
    if (Masks.Start) Threads[Count++] = {Begin, 0, 1};
    std::uint64_t Held = 0;
    int Kept = 0;
    for (int I = 0; I < Count; ++I) {
      TThread Thread = Threads[I];
      const std::uint64_t Places = Thread.Places;
      if (Places != 0) {
        if (Places & Masks.Final) Thread.End = End;
        std::uint64_t Next =
            (Places & Masks.Step[0]) << 1 | (Places & Masks.Step[1]) << 2 |
            (Places & Masks.Step[2]) << 3 | (Places & Masks.Step[3]) << 4 |
            (Places & Masks.Step[4]) << 5 | (Places & Masks.Step[5]) << 6;
        Next &= ~Held;
        Held |= Next;
        Thread.Places = Next;
      }
      if (Thread.Places != 0 || Thread.End != 0) Threads[Kept++] = Thread;
    }
    Count = Kept;
    Resolve(Emit);
  }

  // Gives the first thread's span once it is sure to win and has grown all
  // it can; drops the threads that start inside it.
  template <class TEmit>
  void Resolve(TEmit& Emit) {
    while (Count > 0 && Threads[0].End != 0) {
      const std::uint64_t End = Threads[0].End;
      int Kept = 1;
      for (int I = 1; I < Count; ++I)
        if (Threads[I].Start >= End) Threads[Kept++] = Threads[I];
      Count = Kept;
      if (Threads[0].Places != 0) return;  // it may grow
      Emit(Threads[0].Start, End);
      std::copy(Threads + 1, Threads + Count, Threads);
      --Count;
    }
  }

  // Reads the characters of [In, Stop) as the decode gives them; those
  // before Base + (In - Bytes) are at offsets from Offset on. Returns where
  // it stopped: at Stop, or at a character that the end of the bytes cuts
  // (unless AtEnd).
  template <class TDecode, class TEmit>
  const unsigned char* Scan(const TDecode& Decode, const unsigned char* In,
                            const unsigned char* Stop, bool AtEnd,
                            TEmit& Emit) {
    const TPieceMasks* const Classes = Plan.Classes.data();
    const std::uint16_t* const Ascii = Plan.AsciiClass;
    while (In < Stop) {
      if (Count == 0) {
        // Nothing is being read: skip what no span can start at.
        const unsigned char* From = In;
        while (In < Stop && *In < 0x80 && !Classes[Ascii[*In]].Start) ++In;
        Offset += static_cast<std::uint64_t>(In - From);
        if (In == Stop) break;
      }
      const unsigned Byte = *In;
      if (Byte < 0x80) {
        Step(Classes[Ascii[Byte]], Offset, Offset + 1, Emit);
        ++In;
        ++Offset;
        continue;
      }
      TCell Cell = 0;
      unsigned Key = 0;
      unsigned Length = TDecode::RunBytes;
      const TPieceMasks* Masks = Classes;
      if (Stop - In >= TDecode::RunBytes &&
          Decode.RunCharacter(In, &Cell, &Key)) {
        Masks = &Classes[ClassOfKey[Key]];
      } else {
        const TDecoded Found =
            Decode.Character(In, static_cast<std::size_t>(Stop - In), AtEnd);
        if (Found.Kind == TDecoded::Wait) return In;
        Length = Found.Length;
        if (Found.Invalid) {
          NoteInvalid(Offset, Length);
        } else if (Found.Kind == TDecoded::Character) {
          Masks = &ClassMasks(Found.Key, In);
        }
      }
      if (Count > 0 || Masks->Start)
        Step(*Masks, Offset, Offset + Length, Emit);
      In += Length;
      Offset += Length;
    }
    return In;
  }

  template <class TDecode, class TEmit>
  void FeedWith(const TDecode& Decode, std::string_view Block, TEmit& Emit) {
    const auto* In = reinterpret_cast<const unsigned char*>(Block.data());
    const auto* const End = In + Block.size();
    // A character that the last block cut: complete it from this one.
    while (Carried > 0 && In < End) {
      const std::size_t Take = std::min<std::size_t>(
          sizeof(Carry) - Carried, static_cast<std::size_t>(End - In));
      std::memcpy(Carry + Carried, In, Take);
      const unsigned char* Read =
          Scan(Decode, Carry, Carry + Carried + Take, false, Emit);
      const std::size_t Used = static_cast<std::size_t>(Read - Carry);
      if (Used < Carried) {
        // Still cut: this block was too short to complete it.
        std::memmove(Carry, Read, Carried + Take - Used);
        Carried = Carried + Take - Used;
        return;
      }
      In += Used - Carried;
      Carried = 0;
    }
    const unsigned char* Read = Scan(Decode, In, End, false, Emit);
    Carried = static_cast<std::size_t>(End - Read);
    std::memcpy(Carry, Read, Carried);
  }

  template <class TDecode, class TEmit>
  void FinishWith(const TDecode& Decode, TEmit& Emit) {
    if (Carried > 0) Scan(Decode, Carry, Carry + Carried, true, Emit);
    Carried = 0;
    // The text ends: no span goes on.
    const TPieceMasks Stop{};
    Step(Stop, Offset, Offset, Emit);
  }

  const TQueryPlan& Plan;
  const bool Utf8;
  const std::uint16_t* const ClassOfKey;
  std::uint64_t Offset = 0;  // of the next character
  std::uint64_t Invalid = 0;
  std::uint64_t FirstInvalid = NoInvalidByte;
  int Count = 0;
  TThread Threads[ThreadCapacity];
  // The start of a character that the end of the last block cut. Its
  // bytes may be taken back in: Scan then reads them again, with more.
  unsigned char Carry[8];
  std::size_t Carried = 0;
};

}  // namespace IMCode::Detail
