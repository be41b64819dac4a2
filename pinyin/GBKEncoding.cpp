// The encoding layer on glibc's iconv. iconv stops at the first byte it
// cannot convert (and //IGNORE may stop early too), so every converter calls
// it piecewise: convert up to the fault, replace the faulty bytes, go on.
#include "pinyin/GBKEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "pinyin/detail/Utf8Decode.h"

namespace IMCode::Encoding {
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

// What sets one direction of the layer apart from the other.
struct TDirection {
  std::size_t MaxGrowth;  // output bytes per input byte, at most
  // The longest sequence of the input encoding that iconv reads: a sequence
  // cut by the end of a block that is still cut with this many bytes after
  // it can form no character.
  std::size_t LongestSequence;
  // Classifies the bytes at which iconv stopped (Rest starts with them),
  // counts them in Report and says what stands for them.
  TFault (*OnFault)(std::string_view Rest, TConversionReport& Report);
  // The offset of the first sequence in Text that iconv would drop without
  // a word, or the size of Text: iconv never sees those, they go to OnFault.
  std::size_t (*FindDropped)(std::string_view Text);
};

// One call of a converter: its direction and iconv handle, where the output
// goes, and what the call replaced so far.
struct TConversion {
  const TDirection& Direction;
  iconv_t Handle;
  std::string& Output;
  TConversionReport Report;
  // What each byte of a fault becomes where the direction leaves that to
  // the converter (an empty Replacement).
  std::string_view StandIn = {};
};

// glibc's iconv converts in two steps through an internal form, and after a
// fault it redoes the first step for all that is left of its input: a text
// with many faults would cost time in proportion to the square of its size.
// So iconv gets the input in windows, small ones right after a fault,
// growing again while the text converts cleanly.
constexpr std::size_t SmallWindow = 64;
constexpr std::size_t LargeWindow = 64 * 1024;

// Converts Input into the output of Job as far as it goes. A sequence that
// is cut by the end of Input is left unread unless AtEnd; everything else is
// converted or replaced as the direction's OnFault says. Returns the bytes
// read.
std::size_t ConvertSpan(TConversion& Job, std::string_view Input, bool AtEnd) {
  const TDirection& Way = Job.Direction;
  std::string& Output = Job.Output;
  std::size_t At = 0;  // bytes of Input read so far
  std::size_t Written = Output.size();
  const auto MakeRoom = [&Output, &Written](std::size_t Bytes) {
    if (Output.size() - Written < Bytes) Output.resize(Written + Bytes);
  };
  const auto Replace = [&](std::string_view Rest) {
    const TFault Fault = Way.OnFault(Rest, Job.Report);
    const bool ByByte = Fault.Replacement.empty();
    const std::string_view Replacement =
        ByByte ? Job.StandIn : Fault.Replacement;
    const std::size_t Times = ByByte ? Fault.Skip : 1;
    MakeRoom(Replacement.size() * Times);
    for (std::size_t I = 0; I < Times; ++I) {
      std::memcpy(Output.data() + Written, Replacement.data(),
                  Replacement.size());
      Written += Replacement.size();
    }
    At += Fault.Skip;
  };
  std::size_t Window = LargeWindow;
  std::size_t Dropped = Way.FindDropped(Input);  // offset of the next one

  while (At < Input.size()) {
    if (Dropped < At) Dropped = At + Way.FindDropped(Input.substr(At));
    if (Dropped == At) {
      // Such a sequence is four bytes long; a cut one waits for the rest.
      if (!AtEnd && Input.size() - At < 4) break;
      Replace(Input.substr(At));
      continue;
    }
    const std::size_t Chunk =
        std::min({Input.size() - At, Window, Dropped - At});
    const std::size_t ChunkEnd = At + Chunk;
    MakeRoom(Chunk * Way.MaxGrowth + 16);
    char* In = const_cast<char*>(Input.data()) + At;
    char* Out = Output.data() + Written;
    std::size_t ChunkLeft = Chunk;
    std::size_t OutLeft = Output.size() - Written;
    const std::size_t Result =
        iconv(Job.Handle, &In, &ChunkLeft, &Out, &OutLeft);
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
    Replace(Input.substr(At));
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
// one block cuts (kept in Pending) with the start of the next.
void ConvertBlocks(TConversion& Job, std::string& Pending,
                   std::string_view Block, bool AtEnd) {
  if (!Pending.empty()) {
    // The cut sequence and enough of this block to complete it or to show
    // that it is broken; a new sequence cut in there is kept the same way.
    const std::size_t Taken =
        std::min(Block.size(), Job.Direction.LongestSequence);
    const std::size_t Held = Pending.size();
    Pending.append(Block.substr(0, Taken));
    const bool Final = AtEnd && Taken == Block.size();
    std::size_t Used = ConvertSpan(Job, Pending, Final);
    if (Taken == Block.size()) {
      Pending.erase(0, Used);
      return;
    }
    if (Used < Held) {
      // Still cut although LongestSequence bytes follow: the held bytes can
      // form no character, so they are settled as faults here.
      ConvertSpan(Job, std::string_view(Pending).substr(Used, Held - Used),
                  true);
      Used = Held;
    }
    // The pending bytes are settled; go on in the block after what was used.
    Block.remove_prefix(Used - Held);
    Pending.clear();
  }
  const std::size_t Used = ConvertSpan(Job, Block, AtEnd);
  Pending.assign(Block.substr(Used));
}

// One call of a converter over the next block of its text: ConvertBlocks,
// and at the end of the text iconv put back in its initial state for the
// next text. Returns what the call replaced. ASCII is itself in UTF-8, GBK
// and GB18030 alike, so a block of it (most pinyin, most markup) is copied
// without iconv when no sequence of the last block waits.
TConversionReport ConvertNext(TConversion Job, std::string& Pending,
                              std::string_view Block, bool AtEnd) {
  if (Pending.empty() && IsAscii(Block)) {
    Job.Output.append(Block);
    return {};
  }
  ConvertBlocks(Job, Pending, Block, AtEnd);
  if (AtEnd) iconv(Job.Handle, nullptr, nullptr, nullptr, nullptr);
  return Job.Report;
}

// UTF-8 in: a valid character that GBK lacks is skipped whole, an invalid
// byte alone; either becomes NoReadingCharacter.
TFault Utf8Fault(std::string_view Rest, TConversionReport& Report) {
  const std::size_t Length = Detail::ValidUtf8SequenceLength(Rest);
  if (Length > 0) {
    ++Report.Unrepresentable;  // valid, but not in GBK
    return TFault{Length, NoReadingCharacter};
  }
  ++Report.InvalidBytes;
  return TFault{1, NoReadingCharacter};
}

// GBK in: a byte that forms no character becomes U+FFFD.
TFault GbkFault(std::string_view, TConversionReport& Report) {
  ++Report.InvalidBytes;
  return TFault{1, ReplacementCharacter};
}

// A GBK character never takes more bytes than its UTF-8 form, but the
// stand-in for one invalid byte takes two. glibc still reads the five- and
// six-byte forms of old UTF-8 (leads F8 to FD) before it rejects them, so a
// cut sequence may need six bytes.
constexpr TDirection FromUtf8{2, 6, Utf8Fault, FindTagCharacter};
// Two GBK bytes become at most three UTF-8 bytes; one single byte (the euro
// sign 0x80, or a replaced byte) becomes three.
constexpr TDirection FromGbk{3, 2, GbkFault, NothingDropped};

}  // namespace

// ----------------------------------------------------------------- UTF-8 in

TUtf8ToGbk::TUtf8ToGbk() : Handle(OpenConverter("CP936", "UTF-8")) {}

TUtf8ToGbk::~TUtf8ToGbk() { iconv_close(static_cast<iconv_t>(Handle)); }

TConversionReport TUtf8ToGbk::Convert(std::string_view Utf8, std::string& Gbk,
                                      bool AtEnd) {
  return ConvertNext({FromUtf8, static_cast<iconv_t>(Handle), Gbk, {}}, Pending,
                     Utf8, AtEnd);
}

// ---------------------------------------------------------------- UTF-8 out

TGbkToUtf8::TGbkToUtf8() : Handle(OpenConverter("UTF-8", "CP936")) {}

TGbkToUtf8::~TGbkToUtf8() { iconv_close(static_cast<iconv_t>(Handle)); }

TConversionReport TGbkToUtf8::Convert(std::string_view Gbk, std::string& Utf8,
                                      bool AtEnd) {
  return ConvertNext({FromGbk, static_cast<iconv_t>(Handle), Utf8, {}}, Pending,
                     Gbk, AtEnd);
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

// GB18030 in: each byte of a fault becomes the converter's stand-in.
TFault Gb18030Fault(std::string_view Rest, TConversionReport& Report) {
  const std::size_t Length = Gb18030FaultLength(Rest);
  Report.InvalidBytes += Length;
  return TFault{Length, {}};
}

// UTF-8 in, GB18030 out: as UTF-8 to GBK, with GB18030's U+FFFD.
TFault Utf8ToGb18030Fault(std::string_view Rest, TConversionReport& Report) {
  const std::size_t Length = Detail::ValidUtf8SequenceLength(Rest);
  if (Length > 0) {
    ++Report.Unrepresentable;
    return TFault{Length, Gb18030ReplacementCharacter};
  }
  ++Report.InvalidBytes;
  return TFault{1, Gb18030ReplacementCharacter};
}

// Two bytes become at most three, four at most four; a stand-in makes its
// own room. A sequence is at most four bytes long.
constexpr TDirection FromGb18030{2, 4, Gb18030Fault, NothingDropped};
// Three bytes of UTF-8 may take four in GB18030; the longest sequence that
// glibc reads before it rejects it takes six (see FromUtf8).
constexpr TDirection ToGb18030{2, 6, Utf8ToGb18030Fault, NothingDropped};

}  // namespace

TGb18030ToUtf8::TGb18030ToUtf8(std::string_view Invalid)
    : Handle(OpenConverter("UTF-8", "GB18030")), StandIn(Invalid) {}

TGb18030ToUtf8::~TGb18030ToUtf8() { iconv_close(static_cast<iconv_t>(Handle)); }

TConversionReport TGb18030ToUtf8::Convert(std::string_view Gb18030,
                                          std::string& Utf8, bool AtEnd) {
  return ConvertNext(
      {FromGb18030, static_cast<iconv_t>(Handle), Utf8, {}, StandIn}, Pending,
      Gb18030, AtEnd);
}

// ------------------------------------------------------------ GB18030 out

TUtf8ToGb18030::TUtf8ToGb18030() : Handle(OpenConverter("GB18030", "UTF-8")) {}

TUtf8ToGb18030::~TUtf8ToGb18030() { iconv_close(static_cast<iconv_t>(Handle)); }

TConversionReport TUtf8ToGb18030::Convert(std::string_view Utf8,
                                          std::string& Gb18030, bool AtEnd) {
  return ConvertNext({ToGb18030, static_cast<iconv_t>(Handle), Gb18030, {}},
                     Pending, Utf8, AtEnd);
}

// ---------------------------------------------------------------- whole text

std::string Utf8ToGbk(std::string_view Utf8, TConversionReport* Report) {
  std::string Gbk;
  const TConversionReport Replaced = TUtf8ToGbk().Convert(Utf8, Gbk, true);
  if (Report) *Report = Replaced;
  return Gbk;
}

std::string GbkToUtf8(std::string_view Gbk, TConversionReport* Report) {
  std::string Utf8;
  const TConversionReport Replaced = TGbkToUtf8().Convert(Gbk, Utf8, true);
  if (Report) *Report = Replaced;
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

}  // namespace IMCode::Encoding
