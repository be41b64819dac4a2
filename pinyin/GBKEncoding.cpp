// The UTF-8/GBK/GB18030 layer on glibc's iconv. iconv stops at the first
// byte it cannot convert (and //IGNORE may stop early too), so every
// converter calls it piecewise: convert up to the fault, replace the faulty
// bytes, go on.
#include "GBKEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "PinyinPieces.h"
#include "Utf8Sequence.h"

namespace IMCode {
namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

bool IsAscii(std::string_view Text) {
  unsigned char Any = 0;
  for (const char C : Text) Any |= static_cast<unsigned char>(C);
  return Any < 0x80;
}

iconv_t OpenConverter(const char* To, const char* From) {
  const iconv_t Handle = iconv_open(To, From);
  if (Handle == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("iconv cannot convert from ") + From +
                             " to " + To + ": " + std::strerror(errno));
  return Handle;
}

// What to do with the bytes at which iconv stopped.
struct TFault {
  std::size_t Skip;              // bytes to step over
  std::string_view Replacement;  // what stands for them
};

// glibc's iconv converts in two steps through an internal form, and after a
// fault it redoes the first step for all that is left of its input: a text
// with many faults would cost time in proportion to the square of its size.
// So iconv gets the input in windows, small ones right after a fault,
// growing again while the text converts cleanly.
constexpr std::size_t SmallWindow = 64;
constexpr std::size_t LargeWindow = 64 * 1024;

// Converts Input into Output as far as it goes. A sequence that is cut by
// the end of Input is left unread unless AtEnd; everything else is
// converted or replaced by OnFault. FindDropped gives the offset of the
// first sequence in a text that iconv would drop without a word (or the
// text's size): iconv never sees those, they go to OnFault. Returns the
// bytes read.
template <typename Classify, typename Finder>
std::size_t ConvertSpan(iconv_t Handle, std::string_view Input,
                        std::string& Output, bool AtEnd, std::size_t MaxGrowth,
                        Classify&& OnFault, Finder&& FindDropped) {
  std::size_t At = 0;  // bytes of Input read so far
  std::size_t Written = Output.size();
  const auto MakeRoom = [&Output, &Written](std::size_t Bytes) {
    if (Output.size() - Written < Bytes) Output.resize(Written + Bytes);
  };
  const auto Replace = [&](const TFault& Fault) {
    MakeRoom(Fault.Replacement.size());
    std::memcpy(Output.data() + Written, Fault.Replacement.data(),
                Fault.Replacement.size());
    Written += Fault.Replacement.size();
    At += Fault.Skip;
  };
  std::size_t Window = LargeWindow;
  std::size_t Dropped = FindDropped(Input);  // offset of the next one

  while (At < Input.size()) {
    if (Dropped < At) Dropped = At + FindDropped(Input.substr(At));
    if (Dropped == At) {
      // Such a sequence is four bytes long; a cut one waits for the rest.
      if (!AtEnd && Input.size() - At < 4) break;
      Replace(OnFault(Input.substr(At)));
      continue;
    }
    const std::size_t Chunk =
        std::min({Input.size() - At, Window, Dropped - At});
    const std::size_t ChunkEnd = At + Chunk;
    MakeRoom(Chunk * MaxGrowth + 16);
    char* In = const_cast<char*>(Input.data()) + At;
    char* Out = Output.data() + Written;
    std::size_t ChunkLeft = Chunk;
    std::size_t OutLeft = Output.size() - Written;
    const std::size_t Result = iconv(Handle, &In, &ChunkLeft, &Out, &OutLeft);
    const int Error = errno;
    Written = Out - Output.data();
    At += Chunk - ChunkLeft;
    if (Result != static_cast<std::size_t>(-1)) {
      Window = std::min(Window * 2, LargeWindow);
      continue;
    }
    if (Error == E2BIG) continue;  // MaxGrowth rules it out; room is made anew
    // A sequence cut by the end of the chunk. Cut by the window, it is whole
    // in the next one (a window holds more than any sequence); cut by a
    // sequence kept from iconv, it is broken, a fault like any other.
    if (Error == EINVAL && ChunkEnd != Input.size() && ChunkEnd != Dropped)
      continue;
    if (Error == EINVAL && ChunkEnd == Input.size() && !AtEnd)
      break;  // the rest comes with the next block
    Replace(OnFault(Input.substr(At)));
    Window = SmallWindow;
  }
  Output.resize(Written);
  return At;
}

// iconv drops nothing silently from GBK text.
std::size_t NothingDropped(std::string_view Text) { return Text.size(); }

// glibc's iconv drops the tag characters U+E0000..U+E007F (F3 A0 80 80 to
// F3 A0 81 BF) from UTF-8 without reporting them.
std::size_t FindTagCharacter(std::string_view Text) {
  for (std::size_t At = Text.find('\xF3'); At != std::string_view::npos;
       At = Text.find('\xF3', At + 1)) {
    if (At + 2 < Text.size() && Text[At + 1] == '\xA0' &&
        (Text[At + 2] == '\x80' || Text[At + 2] == '\x81'))
      return At;
  }
  return Text.size();
}

// Runs ConvertSpan over a text that comes in blocks, joining a sequence that
// one block cuts with the start of the next.
template <typename Classify, typename Finder>
void ConvertBlocks(iconv_t Handle, std::string& Pending, std::string_view Block,
                   std::string& Output, bool AtEnd, std::size_t MaxGrowth,
                   std::size_t LongestSequence, Classify&& OnFault,
                   Finder&& FindDropped) {
  if (!Pending.empty()) {
    // The cut sequence and enough of this block to complete it or to show
    // that it is broken; a new sequence cut in there is kept the same way.
    const std::size_t Taken = std::min(Block.size(), LongestSequence);
    const std::size_t Held = Pending.size();
    Pending.append(Block.substr(0, Taken));
    const bool Final = AtEnd && Taken == Block.size();
    std::size_t Used = ConvertSpan(Handle, Pending, Output, Final, MaxGrowth,
                                   OnFault, FindDropped);
    if (Taken == Block.size()) {
      Pending.erase(0, Used);
      return;
    }
    if (Used < Held) {
      // Still cut although LongestSequence bytes follow: the held bytes can
      // form no character, so they are settled as faults here.
      ConvertSpan(Handle, std::string_view(Pending).substr(Used, Held - Used),
                  Output, true, MaxGrowth, OnFault, FindDropped);
      Used = Held;
    }
    // The pending bytes are settled; go on in the block after what was used.
    Block.remove_prefix(Used - Held);
    Pending.clear();
  }
  const std::size_t Used = ConvertSpan(Handle, Block, Output, AtEnd, MaxGrowth,
                                       OnFault, FindDropped);
  Pending.assign(Block.substr(Used));
}

}  // namespace

// ----------------------------------------------------------------- UTF-8 in

TUtf8ToGbk::TUtf8ToGbk() : Handle(OpenConverter("CP936", "UTF-8")) {}

TUtf8ToGbk::~TUtf8ToGbk() { iconv_close(static_cast<iconv_t>(Handle)); }

void TUtf8ToGbk::Convert(std::string_view Utf8, std::string& Gbk, bool AtEnd,
                         TEncodingReport* Report) {
  TEncodingReport Ignored;
  TEncodingReport& Counts = Report ? *Report : Ignored;
  // A GBK character never takes more bytes than its UTF-8 form, but the
  // stand-in for one invalid byte takes two.
  // glibc still reads the five- and six-byte forms of old UTF-8 (leads F8
  // to FD) before it rejects them, so a cut sequence may need six bytes.
  ConvertBlocks(
      static_cast<iconv_t>(Handle), Pending, Utf8, Gbk, AtEnd, 2, 6,
      [&Counts](std::string_view Rest) {
        const std::size_t Length = Detail::ValidUtf8SequenceLength(Rest);
        if (Length > 0) {
          ++Counts.Unrepresentable;  // valid, but not in GBK
          return TFault{Length, NoReadingCharacter};
        }
        ++Counts.InvalidBytes;
        return TFault{1, NoReadingCharacter};
      },
      FindTagCharacter);
  if (AtEnd)
    iconv(static_cast<iconv_t>(Handle), nullptr, nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------- UTF-8 out

TGbkToUtf8::TGbkToUtf8() : Handle(OpenConverter("UTF-8", "CP936")) {}

TGbkToUtf8::~TGbkToUtf8() { iconv_close(static_cast<iconv_t>(Handle)); }

std::size_t TGbkToUtf8::Convert(std::string_view Gbk, std::string& Utf8,
                                bool AtEnd) {
  std::size_t Replaced = 0;
  if (Pending.empty() && IsAscii(Gbk)) {
    // Pinyin without kept bytes is all ASCII, the same in both encodings.
    Utf8.append(Gbk);
    return Replaced;
  }
  // Two GBK bytes become at most three UTF-8 bytes; one single byte (the
  // euro sign 0x80, or a replaced byte) becomes three.
  ConvertBlocks(
      static_cast<iconv_t>(Handle), Pending, Gbk, Utf8, AtEnd, 3, 2,
      [&Replaced](std::string_view) {
        ++Replaced;
        return TFault{1, ReplacementCharacter};
      },
      NothingDropped);
  if (AtEnd)
    iconv(static_cast<iconv_t>(Handle), nullptr, nullptr, nullptr, nullptr);
  return Replaced;
}

// ---------------------------------------------------------------- GBK check

std::size_t TGbkCheck::FirstFault(std::string_view Block) {
  const std::uint64_t* const Bits = Detail::GbkCharacterBits();
  const auto IsCharacter = [Bits](unsigned Lead, unsigned Trail) {
    const unsigned Index = Detail::GbkPairIndex(Lead, Trail);
    return (Bits[Index / 64] >> (Index % 64) & 1) != 0;
  };
  std::size_t At = 0;
  if (HeldLead >= 0) {
    if (Block.empty()) return std::string_view::npos;
    const unsigned Lead = static_cast<unsigned>(HeldLead);
    HeldLead = -1;
    if (!IsCharacter(Lead, static_cast<unsigned char>(Block[0]))) return 0;
    At = 1;
  }
  const auto* const Bytes =
      reinterpret_cast<const unsigned char*>(Block.data());
  const std::size_t Size = Block.size();
  while (At < Size) {
    // A run of characters of two bytes, as the scanner's run reads them.
    while (At + 1 < Size && IsCharacter(Bytes[At], Bytes[At + 1])) At += 2;
    if (At == Size) break;
    if (Bytes[At] > 0x80) {
      if (At + 1 < Size) return At;
      HeldLead = Bytes[At];  // its trail byte may come with the next block
      break;
    }
    // A single byte (ASCII, or 0x80 for the euro sign), and the ASCII after
    // it, eight bytes at a time while there are eight.
    ++At;
    for (std::uint64_t Word; At + 8 <= Size; At += 8) {
      std::memcpy(&Word, Bytes + At, 8);
      if ((Word & 0x8080808080808080u) != 0) break;
    }
    while (At < Size && Bytes[At] < 0x80) ++At;
  }
  return std::string_view::npos;
}

bool TGbkCheck::Finish() {
  const bool Cut = HeldLead >= 0;
  HeldLead = -1;
  return Cut;
}

// ------------------------------------------------------------- GB18030 in

namespace {

// How many bytes a GB18030 fault at the start of Rest takes: four for a
// whole four-byte form (81-FE, 30-39, 81-FE, 30-39) that stands for no
// character, one for anything else (0x80, 0xFF, a lead byte that nothing
// completes), after which the bytes are read afresh, as the WHATWG decoder
// reads them: a broken form never swallows the character after it. No fault
// takes a line feed, so a line converts as it would alone.
std::size_t Gb18030FaultLength(std::string_view Rest) {
  if (Rest.size() < 4) return 1;
  for (std::size_t I = 0; I < 4; ++I) {
    const unsigned Byte = static_cast<unsigned char>(Rest[I]);
    const bool Fits = I % 2 == 0 ? Byte >= 0x81 && Byte <= 0xFE
                                 : Byte >= 0x30 && Byte <= 0x39;
    if (!Fits) return 1;
  }
  return 4;
}

constexpr std::string_view Gb18030ReplacementCharacter = "\x84\x31\xA4\x37";

}  // namespace

TGb18030ToUtf8::TGb18030ToUtf8(std::string_view Invalid)
    : Handle(OpenConverter("UTF-8", "GB18030")) {
  for (int I = 0; I < 4; ++I) StandIns.append(Invalid);
}

TGb18030ToUtf8::~TGb18030ToUtf8() { iconv_close(static_cast<iconv_t>(Handle)); }

std::size_t TGb18030ToUtf8::Convert(std::string_view Gb18030, std::string& Utf8,
                                    bool AtEnd) {
  std::size_t Replaced = 0;
  if (Pending.empty() && IsAscii(Gb18030)) {
    Utf8.append(Gb18030);
    return Replaced;
  }
  const std::size_t StandInSize = StandIns.size() / 4;
  // Two bytes become at most three, four at most four; a stand-in makes its
  // own room. A sequence is at most four bytes long.
  ConvertBlocks(
      static_cast<iconv_t>(Handle), Pending, Gb18030, Utf8, AtEnd, 2, 4,
      [this, StandInSize, &Replaced](std::string_view Rest) {
        const std::size_t Length = Gb18030FaultLength(Rest);
        Replaced += Length;
        return TFault{
            Length, std::string_view(StandIns).substr(0, Length * StandInSize)};
      },
      NothingDropped);
  if (AtEnd)
    iconv(static_cast<iconv_t>(Handle), nullptr, nullptr, nullptr, nullptr);
  return Replaced;
}

// ------------------------------------------------------------ GB18030 out

TUtf8ToGb18030::TUtf8ToGb18030() : Handle(OpenConverter("GB18030", "UTF-8")) {}

TUtf8ToGb18030::~TUtf8ToGb18030() { iconv_close(static_cast<iconv_t>(Handle)); }

std::size_t TUtf8ToGb18030::Convert(std::string_view Utf8, std::string& Gb18030,
                                    bool AtEnd) {
  std::size_t Replaced = 0;
  if (Pending.empty() && IsAscii(Utf8)) {
    Gb18030.append(Utf8);
    return Replaced;
  }
  // Three bytes of UTF-8 may take four in GB18030; the longest sequence that
  // glibc reads before it rejects it takes six (see TUtf8ToGbk).
  ConvertBlocks(
      static_cast<iconv_t>(Handle), Pending, Utf8, Gb18030, AtEnd, 2, 6,
      [&Replaced](std::string_view Rest) {
        ++Replaced;
        const std::size_t Length = Detail::ValidUtf8SequenceLength(Rest);
        return TFault{Length > 0 ? Length : 1, Gb18030ReplacementCharacter};
      },
      NothingDropped);
  if (AtEnd)
    iconv(static_cast<iconv_t>(Handle), nullptr, nullptr, nullptr, nullptr);
  return Replaced;
}

// ---------------------------------------------------------------- whole text

std::string Utf8ToGbk(std::string_view Utf8, TEncodingReport* Report) {
  std::string Gbk;
  TUtf8ToGbk().Convert(Utf8, Gbk, true, Report);
  return Gbk;
}

std::string GbkToUtf8(std::string_view Gbk) {
  std::string Utf8;
  TGbkToUtf8().Convert(Gbk, Utf8, true);
  return Utf8;
}

std::string Gb18030ToUtf8(std::string_view Gb18030) {
  std::string Utf8;
  TGb18030ToUtf8().Convert(Gb18030, Utf8, true);
  return Utf8;
}

std::string Utf8ToGb18030(std::string_view Utf8) {
  std::string Gb18030;
  TUtf8ToGb18030().Convert(Utf8, Gb18030, true);
  return Gb18030;
}

}  // namespace IMCode
