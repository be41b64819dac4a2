#include "cli/GrepRun.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "cli/InputFile.h"
#include "cli/OutputFile.h"
#include "cli/QuotedName.h"
#include "cli/TempFileSpill.h"
#include "pinyin/GBKEncoding.h"
#include "pinyin/Matcher.h"

namespace Cli {
namespace {

constexpr std::size_t ReadBlockBytes = 256 * 1024;
// What waits after a block for the next: the bytes past the point before
// which every match is known. An open match holds at most
// TPinyinQuery::MaxLength characters of at most 4 bytes each.
constexpr std::size_t CarryRoom = 4096;
// The bytes of a line that wait in memory until the line is known to
// match; the rest of a longer line waits in an unnamed temporary file.
constexpr std::size_t LineHoldBytes = 1 << 20;

constexpr std::string_view StandardInputName = "(standard input)";

// GNU grep's default colours (GREP_COLORS ms=01;31:fn=35:ln=32:se=36), each
// followed by "erase to the end of the line", as grep writes them.
constexpr std::string_view MatchColor = "\33[01;31m\33[K";
constexpr std::string_view NameColor = "\33[35m\33[K";
constexpr std::string_view NumberColor = "\33[32m\33[K";
constexpr std::string_view SeparatorColor = "\33[36m\33[K";
constexpr std::string_view ColorEnd = "\33[m\33[K";

// A byte of no GB18030 character becomes this byte, which no UTF-8 holds,
// so that the first can be found in what the encoding layer gives.
constexpr std::string_view NotGb18030 = "\xFF";

void Report(std::string_view Name, const std::string& What) {
  const std::string Shown =
      Name == StandardInputName ? std::string(Name) : QuotedName(Name);
  std::fprintf(stderr, "pinyin-grep: %s: %s\n", Shown.c_str(), What.c_str());
}

// The start of a line that is not yet known to match: in memory up to
// LineHoldBytes, the rest in a temporary file.
class TLineHold {
 public:
  void Append(std::string_view Bytes) {
    if (Memory.size() + Bytes.size() > LineHoldBytes) {
      if (!Spill) Spill.emplace();
      Spill->Append(Memory);
      Spill->Append(Bytes);
      Memory.clear();
      return;
    }
    Memory.append(Bytes);
  }
  void ReleaseTo(TOutputBuffer& Output) {
    if (Spill)
      Spill->ReleaseTo(
          [&Output](std::string_view Bytes) { Output.Append(Bytes); });
    Output.Append(Memory);
    Memory.clear();
  }
  void Clear() {
    if (Spill) Spill->Clear();
    Memory.clear();
  }

 private:
  std::string Memory;
  std::optional<TTempFileSpill> Spill;
};

// What the whole run shares: whether any line matched, whether anything
// failed, and whether -q has its answer.
struct TRunState {
  bool Matched = false;
  bool Failed = false;
  bool Done = false;
};

// One input: its bytes in blocks, the matcher over them, and the lines it
// prints.
class TInputSearch {
 public:
  TInputSearch(const TGrepSettings& Settings, const IMCode::TPinyinQuery& Query,
               std::string_view Name, bool ShowName, TOutputBuffer& Output,
               TRunState& Run)
      : Settings(Settings),
        Name(Name),
        ShowName(ShowName),
        Output(Output),
        Run(Run),
        Matcher(Query, Settings.Encoding == TEncoding::Utf8
                           ? IMCode::TTextEncoding::Utf8
                           : IMCode::TTextEncoding::Gbk) {
    // GB18030's characters of one and two bytes are GBK's: the matcher
    // reads the input's own bytes as GBK, where a character of four bytes
    // is two digits between bytes of no character, which stops a match
    // as a character without reading does; the encoding layer tells what
    // is no GB18030.
    if (Settings.Encoding == TEncoding::Gb18030) Decoder.emplace(NotGb18030);
  }

  // Reads Fd to its end, or until no more is wanted of it.
  void Search(int Fd) {
    if (Settings.MaxCount == 0) return Finish();
    const auto Buffer = std::make_unique<char[]>(CarryRoom + ReadBlockBytes);
    std::size_t Kept = 0;  // the bytes [Cursor, Fed) at the buffer's start
    bool Stopped = false;
    for (;;) {
      const ssize_t Got = ::read(Fd, Buffer.get() + Kept, ReadBlockBytes);
      if (Got < 0) {
        if (errno == EINTR) continue;
        Report(Name, std::strerror(errno));
        Run.Failed = true;
        break;
      }
      if (Got == 0) break;
      const std::string_view Block(Buffer.get() + Kept,
                                   static_cast<std::size_t>(Got));
      CheckGb18030(Block, false);
      Matcher.Feed(Block, Spans);
      Fed += Block.size();
      const std::uint64_t Settled = Matcher.Settled();
      if (!Process(Buffer.get(), Settled)) {
        Stopped = true;
        break;
      }
      Kept = static_cast<std::size_t>(Fed - Settled);
      if (Kept > CarryRoom) throw std::logic_error("open match too long");
      std::memmove(Buffer.get(),
                   Buffer.get() + static_cast<std::size_t>(Settled - Base),
                   Kept);
      Base = Settled;
      if (Settings.Output == TGrepOutput::Lines ||
          Settings.Output == TGrepOutput::Matches)
        Output.Flush();
    }
    if (!Stopped) {
      CheckGb18030({}, true);
      Matcher.Finish(Spans);
      Process(Buffer.get(), Fed);
    }
    Finish();
  }

 private:
  // Reports the first line that holds a byte of no GB18030 character.
  void CheckGb18030(std::string_view Block, bool AtEnd) {
    if (!Decoder || InvalidReported) return;
    Decoded.clear();
    Decoder->Convert(Block, Decoded, AtEnd);
    const std::size_t Bad = Decoded.find(NotGb18030);
    if (Bad != std::string::npos) {
      ReportInvalid(DecodedLines + 1 +
                    static_cast<std::uint64_t>(std::count(
                        Decoded.begin(), Decoded.begin() + Bad, '\n')));
    }
    DecodedLines += static_cast<std::uint64_t>(
        std::count(Decoded.begin(), Decoded.end(), '\n'));
  }

  void ReportInvalid(std::uint64_t Line) {
    InvalidReported = true;
    const char* const What = Settings.Encoding == TEncoding::Gbk ? "not GBK"
                             : Settings.Encoding == TEncoding::Gb18030
                                 ? "not GB18030"
                                 : "invalid UTF-8";
    const std::string Shown =
        Name == StandardInputName ? std::string(Name) : QuotedName(Name);
    std::fprintf(stderr, "pinyin-grep: %s:%llu: %s\n", Shown.c_str(),
                 static_cast<unsigned long long>(Line), What);
  }

  void Put(std::string_view Bytes) { Output.Append(Bytes); }
  void PutColored(std::string_view Color, std::string_view Bytes) {
    if (!Settings.Color) return Put(Bytes);
    Put(Color);
    Put(Bytes);
    Put(ColorEnd);
  }
  void PutSeparator() { PutColored(SeparatorColor, ":"); }

  // The file name and line number that start an output line.
  void PutPrefix() {
    if (ShowName) {
      PutColored(NameColor, Name);
      PutSeparator();
    }
    if (Settings.LineNumbers) {
      PutColored(NumberColor, std::to_string(Line));
      PutSeparator();
    }
  }

  // Handles the bytes [Cursor, To), all of whose matches are in Spans;
  // Bytes holds them from offset Base on. False when no more of the input
  // is wanted.
  bool Process(const char* Bytes, std::uint64_t To) {
    const auto At = [&](std::uint64_t Offset) {
      return Bytes + static_cast<std::size_t>(Offset - Base);
    };
    if (!InvalidReported && Settings.Encoding != TEncoding::Gb18030 &&
        Matcher.FirstInvalidOffset() != IMCode::TPinyinMatcher::NoInvalidByte)
      InvalidAt = Matcher.FirstInvalidOffset();
    std::size_t Next = 0;  // the first span not yet handled
    bool Wanted = true;
    while (Cursor < To && Wanted) {
      const char* const Start = At(Cursor);
      const auto* Feed = static_cast<const char*>(
          std::memchr(Start, '\n', static_cast<std::size_t>(To - Cursor)));
      const std::uint64_t LineEnd =
          Feed ? Cursor + static_cast<std::uint64_t>(Feed - Start) : To;
      if (!InvalidReported && InvalidAt < (Feed ? LineEnd + 1 : To))
        ReportInvalid(Line);
      const std::size_t First = Next;
      while (Next < Spans.size() && Spans[Next].Begin < LineEnd) ++Next;
      if (Next > First && !LineMatched) {
        LineMatched = true;
        ++MatchedLines;
        Run.Matched = true;
        switch (Settings.Output) {
          case TGrepOutput::Quiet:
            Run.Done = true;
            return false;
          case TGrepOutput::FileNames:
            PutColored(NameColor, Name);
            Put("\n");
            return false;
          case TGrepOutput::Lines:
            PutPrefix();
            Hold.ReleaseTo(Output);
            Printing = true;
            break;
          default:
            break;
        }
      }
      if (Printing) {
        std::uint64_t From = Cursor;
        for (std::size_t I = First; I < Next && Settings.Color; ++I) {
          Put({At(From), static_cast<std::size_t>(Spans[I].Begin - From)});
          PutColored(MatchColor,
                     {At(Spans[I].Begin),
                      static_cast<std::size_t>(Spans[I].End - Spans[I].Begin)});
          From = Spans[I].End;
        }
        Put({At(From), static_cast<std::size_t>(LineEnd - From)});
      } else if (!Feed && Settings.Output == TGrepOutput::Lines) {
        Hold.Append({Start, static_cast<std::size_t>(LineEnd - Cursor)});
      }
      if (Settings.Output == TGrepOutput::Matches) {
        for (std::size_t I = First; I < Next; ++I) {
          PutPrefix();
          PutColored(MatchColor,
                     {At(Spans[I].Begin),
                      static_cast<std::size_t>(Spans[I].End - Spans[I].Begin)});
          Put("\n");
        }
      }
      if (!Feed) {
        Cursor = To;
        break;
      }
      Cursor = LineEnd + 1;
      if (Printing) Put("\n");
      Wanted = EndLine();
    }
    Spans.clear();
    return Wanted;
  }

  // A line feed ends the line: false once -m has its lines.
  bool EndLine() {
    ++Line;
    Printing = false;
    if (!LineMatched) {
      Hold.Clear();
      return true;
    }
    LineMatched = false;
    return Settings.MaxCount < 0 ||
           MatchedLines < static_cast<std::uint64_t>(Settings.MaxCount);
  }

  // The input ends (or is left): a last line without line feed still ends
  // with one, and -c gives its count.
  void Finish() {
    if (Printing) Put("\n");
    Printing = false;
    Hold.Clear();
    if (Settings.Output == TGrepOutput::Counts) {
      if (ShowName) {
        PutColored(NameColor, Name);
        PutSeparator();
      }
      Put(std::to_string(MatchedLines) + "\n");
    }
  }

  const TGrepSettings& Settings;
  const std::string_view Name;
  const bool ShowName;
  TOutputBuffer& Output;
  TRunState& Run;
  IMCode::TPinyinMatcher Matcher;
  std::vector<IMCode::TMatchSpan> Spans;
  std::uint64_t Fed = 0;     // bytes given to the matcher
  std::uint64_t Cursor = 0;  // bytes handled
  std::uint64_t Base = 0;    // the offset of the buffer's first byte
  std::uint64_t Line = 1;    // the number of the line at Cursor
  std::uint64_t MatchedLines = 0;
  bool LineMatched = false;
  bool Printing = false;  // the line at Cursor goes out as it comes
  TLineHold Hold;
  std::uint64_t InvalidAt = IMCode::TPinyinMatcher::NoInvalidByte;
  bool InvalidReported = false;
  std::optional<IMCode::Encoding::TGb18030ToUtf8> Decoder;
  std::string Decoded;
  std::uint64_t DecodedLines = 0;
};

class TGrepRun {
 public:
  TGrepRun(const TGrepSettings& Settings, TOutputBuffer& Output, bool ShowName)
      : Settings(Settings),
        Query(Settings.Query, Settings.Classical),
        Output(Output),
        ShowName(ShowName),
        OutputFile(StandardOutputFile()) {}

  void SearchFd(int Fd, std::string_view Name) {
    if (IsOutputFile(Fd, OutputFile)) {
      Report(Name, "input file is also the output");
      State.Failed = true;
      return;
    }
    TInputSearch(Settings, Query, Name, ShowName, Output, State).Search(Fd);
  }

  // A FILE operand, or a file found below a folder (Found: a folder's
  // entry, which is searched only if it is a regular file or a folder).
  void SearchPath(const std::string& Path, bool Found) {
    if (State.Done) return;
    if (Path == "-" && !Found) return SearchFd(STDIN_FILENO, StandardInputName);
    struct stat Status {};
    if (Settings.Recursive) {
      // Operands are followed when they are links; what a walk finds is
      // not, as grep -r does.
      const int Got = Found ? ::lstat(Path.c_str(), &Status)
                            : ::stat(Path.c_str(), &Status);
      if (Got == 0 && S_ISDIR(Status.st_mode)) return SearchFolder(Path);
      if (Got == 0 && Found && !S_ISREG(Status.st_mode)) return;
    }
    const TInputFile File(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Get() < 0) {
      Report(Path, std::strerror(errno));
      State.Failed = true;
      return;
    }
    ::posix_fadvise(File.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    SearchFd(File.Get(), Path);
  }

  int Status() const {
    if (State.Done) return 0;  // -q found a match: errors do not count
    if (State.Failed) return 2;
    return State.Matched ? 0 : 1;
  }

 private:
  void SearchFolder(const std::string& Folder) {
    DIR* const Handle = ::opendir(Folder.c_str());
    if (!Handle) {
      Report(Folder, std::strerror(errno));
      State.Failed = true;
      return;
    }
    std::vector<std::string> Names;
    while (const dirent* Entry = ::readdir(Handle)) {
      const std::string_view Entered = Entry->d_name;
      if (Entered != "." && Entered != "..") Names.emplace_back(Entered);
    }
    ::closedir(Handle);
    // In name order, so that a search gives the same output every time.
    std::sort(Names.begin(), Names.end());
    // grep -r with no FILE searches "." and names what it finds without
    // "./" before it.
    const std::string Prefix = Folder == "." && ImplicitFolder ? ""
                               : Folder.ends_with('/')         ? Folder
                                                               : Folder + "/";
    for (const std::string& Entered : Names) SearchPath(Prefix + Entered, true);
  }

 public:
  bool ImplicitFolder = false;

 private:
  const TGrepSettings& Settings;
  const IMCode::TPinyinQuery Query;
  TOutputBuffer& Output;
  const bool ShowName;
  const TOutputFile OutputFile;
  TRunState State;
};

}  // namespace

int RunGrep(const TGrepSettings& Settings,
            const std::vector<std::string>& Files, TOutputBuffer& Output) {
  const bool Implicit = Files.empty();
  const std::vector<std::string> Inputs =
      !Implicit ? Files
                : std::vector<std::string>{Settings.Recursive ? "." : "-"};
  const bool ShowName = Settings.Names == TGrepSettings::TNames::Always ||
                        (Settings.Names == TGrepSettings::TNames::Default &&
                         (Inputs.size() > 1 || Settings.Recursive));
  TGrepRun Run(Settings, Output, ShowName);
  Run.ImplicitFolder = Implicit;
  for (const std::string& Path : Inputs) Run.SearchPath(Path, false);
  Output.Flush();
  return Run.Status();
}

}  // namespace Cli
