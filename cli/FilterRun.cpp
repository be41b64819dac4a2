#include "cli/FilterRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/InputFile.h"
#include "cli/OutputFile.h"
#include "cli/PinyinFilter.h"
#include "cli/QuotedName.h"
#include "pinyin/GBKEncoding.h"
#include "pinyin/detail/Utf8Decode.h"

namespace Cli {
namespace {

constexpr std::size_t ReadBlockBytes = 256 * 1024;

void ReportProblem(const std::string& Name, const char* What) {
  std::fprintf(stderr, "pinyin: %s: %s\n", QuotedName(Name).c_str(), What);
}

// The encoding that a block of bytes that is no UTF-8 reads as: "gbk" or
// "gb18030", or empty where the hint would be a guess. GBK accepts nearly any
// pair of bytes of 0x81 and above, so it takes more than a clean reading:
// the bytes must be mostly no UTF-8 (text in UTF-8 with a few bad bytes is
// no GBK; in GBK a pair of bytes is now and then a sequence of UTF-8 by
// chance), and most of them must be Han characters of GB2312, two at least;
// GB18030 must hold a four-byte form. The block may end inside a character,
// which the next block would complete.
const char* EncodingThatReads(std::string_view Block) {
  std::size_t Utf8Sequences = 0, Invalid = 0, Han = 0, FourByteForms = 0;
  std::size_t Above = 0;  // bytes of 0x80 and above
  for (std::size_t At = 0; At < Block.size();) {
    const auto Byte = static_cast<unsigned char>(Block[At]);
    if (Byte < 0x80) {
      ++At;
      continue;
    }
    ++Above;
    const std::size_t Length =
        IMCode::Detail::ValidUtf8SequenceLength(Block.substr(At));
    if (Length > 1) ++Utf8Sequences;
    if (Length == 0) ++Invalid;
    At += Length > 1 ? Length : 1;
  }
  for (std::size_t At = 0; At + 1 < Block.size(); ++At) {
    const auto Lead = static_cast<unsigned char>(Block[At]);
    const auto Trail = static_cast<unsigned char>(Block[At + 1]);
    if (Lead < 0x81) continue;
    if (Lead >= 0xB0 && Lead <= 0xF7 && Trail >= 0xA1 && Trail <= 0xFE) ++Han;
    if (Trail >= 0x30 && Trail <= 0x39 && At + 3 < Block.size() &&
        static_cast<unsigned char>(Block[At + 2]) >= 0x81 &&
        static_cast<unsigned char>(Block[At + 3]) >= 0x30 &&
        static_cast<unsigned char>(Block[At + 3]) <= 0x39) {
      ++FourByteForms;
      At += 3;
      continue;
    }
    ++At;
  }
  // Chinese text in GBK is mostly Han characters: a few pairs among other
  // bytes (overlong forms of UTF-8 are such pairs now and then) are no sign.
  if (Utf8Sequences * 2 > Invalid || Han < 2 || Han * 4 < Above) return "";
  std::string Utf8;
  if (FourByteForms == 0) {
    IMCode::Encoding::TGbkToUtf8 Gbk;
    if (Gbk.Convert(Block, Utf8, false).Clean()) return "gbk";
    Utf8.clear();
  }
  IMCode::Encoding::TGb18030ToUtf8 Gb18030;
  if (Gb18030.Convert(Block, Utf8, false).Clean()) return "gb18030";
  return "";
}

// Reports the first line of an input that held bytes of no character of its
// encoding, once, as soon as the filter has come upon it: one warning per
// input, however many bad bytes follow. Invalid UTF-8 that reads as GBK or
// GB18030 gets a hint at the option that reads it so.
class TNotTextReport {
 public:
  TNotTextReport(const std::string& Name, const TPinyinFilter& Filter,
                 TEncoding Encoding)
      : Name(Name), Filter(Filter), Encoding(Encoding) {}

  // Reports the line if the filter has found it since the last call, in
  // Block (the block read last) or before.
  void Check(std::string_view Block = {}) {
    if (Reported || Filter.FirstInvalidLine() == 0) return;
    Reported = true;
    const char* const What = Encoding == TEncoding::Gbk       ? "not GBK"
                             : Encoding == TEncoding::Gb18030 ? "not GB18030"
                                                              : "invalid UTF-8";
    std::fprintf(stderr, "pinyin: %s:%llu: %s\n", QuotedName(Name).c_str(),
                 static_cast<unsigned long long>(Filter.FirstInvalidLine()),
                 What);
    if (Encoding != TEncoding::Utf8 || Block.empty()) return;
    if (const std::string_view Other = EncodingThatReads(Block); !Other.empty())
      std::fprintf(stderr, "pinyin: %s: reads as %s: convert it with -e %s\n",
                   QuotedName(Name).c_str(), Other == "gbk" ? "GBK" : "GB18030",
                   Other.data());
  }

 private:
  const std::string& Name;
  const TPinyinFilter& Filter;
  const TEncoding Encoding;
  bool Reported = false;
};

// Converts the input open on Fd. Returns false when it could not be read to
// its end or held bytes of no character; what was read is converted all the
// same.
bool FilterInput(int Fd, const std::string& Name,
                 const TFilterSettings& Settings, TOutputBuffer& Output,
                 char* Block) {
  TPinyinFilter Filter(
      Settings, [&Output](std::string_view Piece) { Output.Append(Piece); });
  TNotTextReport NotText(Name, Filter, Settings.Encoding);
  bool Ok = true;
  bool ReadToEnd = true;
  for (;;) {
    const ssize_t Got = ::read(Fd, Block, ReadBlockBytes);
    if (Got < 0) {
      if (errno == EINTR) continue;
      ReportProblem(Name, std::strerror(errno));
      Ok = false;
      ReadToEnd = false;
      break;
    }
    if (Got == 0) break;
    Filter.Feed(std::string_view(Block, static_cast<std::size_t>(Got)));
    NotText.Check(std::string_view(Block, static_cast<std::size_t>(Got)));
    // Each block's pinyin goes out at once, so that a filter reading from a
    // terminal or a slow pipe answers line by line.
    Output.Flush();
  }
  Filter.Finish();
  // After a read error the input ends wherever the error cut it, perhaps
  // inside a sequence: that is no fault of the input's, and the read error
  // has been reported already.
  if (ReadToEnd) NotText.Check();
  return Ok && Filter.FirstInvalidLine() == 0;
}

// Whether a missing FILE looks like text that was meant to be converted:
// Chinese, rather than a path or a file name.
bool LooksLikeText(std::string_view Name) {
  if (Name.find_first_of("/.") != Name.npos) return false;
  for (const char Byte : Name)
    if (static_cast<unsigned char>(Byte) >= 0x80) return true;
  return false;
}

}  // namespace

int RunFilter(const TFilterSettings& Settings,
              const std::vector<std::string>& Files, TOutputBuffer& Output) {
  const std::vector<std::string> StandardInput{"-"};
  const std::vector<std::string>& Inputs =
      Files.empty() ? StandardInput : Files;
  const auto Block = std::make_unique<char[]>(ReadBlockBytes);
  const TOutputFile OutputFile = StandardOutputFile();
  int Status = 0;
  bool HintedAtText = false;
  for (const std::string& Name : Inputs) {
    if (Name == "-") {
      if (IsOutputFile(STDIN_FILENO, OutputFile)) {
        ReportProblem(Name, "input file is output file");
        Status = 1;
      } else if (!FilterInput(STDIN_FILENO, Name, Settings, Output,
                              Block.get())) {
        Status = 1;
      }
      continue;
    }
    const TInputFile File(::open(Name.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Get() < 0) {
      const int Error = errno;
      ReportProblem(Name, std::strerror(Error));
      // `pinyin 汉字转拼音` means text, not a file: say how text is given,
      // once, for a name that looks like text (Chinese, or words with
      // spaces) rather than like a path.
      if (Error == ENOENT && !HintedAtText && LooksLikeText(Name)) {
        std::fputs(
            "pinyin: to convert text, give it on standard input: "
            "echo TEXT | pinyin\n",
            stderr);
        HintedAtText = true;
      }
      Status = 1;
      continue;
    }
    if (IsOutputFile(File.Get(), OutputFile)) {
      ReportProblem(Name, "input file is output file");
      Status = 1;
      continue;
    }
    ::posix_fadvise(File.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    if (!FilterInput(File.Get(), Name, Settings, Output, Block.get()))
      Status = 1;
  }
  Output.Flush();
  return Status;
}

}  // namespace Cli
