// The reader of the user's word lists, and the conversion with what it read
// against the reference converter. Input: one byte of settings (bit 0: names,
// bit 1: tone marks with the tone sandhi, bit 2: the text is GBK), two that
// choose where the scanner's input is split, then the text of a word list, a
// NUL byte, and the text to convert (UTF-8, or GBK as bit 2 says, valid or
// not), one text per line. A list that cannot be read must say so in the
// message's shape, on a line that the list has; a list that can is converted
// with, and any difference aborts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "pinyin/IMCode.h"
#include "pinyin/PinyinScanner.h"
#include "pinyin/WordList.h"
#include "tests/reference/ReferenceConverter.h"

namespace {

using MivoraFuzz::Require;

// Feeds Text to a scanner in two blocks, split at Split.
std::string Scan(IMCode::TTextEncoding Encoding,
                 const IMCode::TOptions& Options, std::string_view Text,
                 std::size_t Split) {
  std::string Out;
  IMCode::TPinyinScanner Scanner(Encoding, Options);
  std::vector<char> Memory(IMCode::TPinyinScanner::MinRoom + 16);
  IMCode::TOutputWindow Window{Memory.data(), Memory.data(),
                               Memory.data() + Memory.size()};
  const IMCode::TPinyinSink Sink = [&Out](std::string_view Piece) {
    Out += Piece;
  };
  for (std::string_view Part : {Text.substr(0, Split), Text.substr(Split)}) {
    while (!Part.empty()) {
      Part.remove_prefix(Scanner.Scan(Part, Window));
      if (!Part.empty()) Scanner.Drain(Window, Sink);
    }
  }
  while (!Scanner.Finish(Window)) Scanner.Drain(Window, Sink);
  Scanner.Drain(Window, Sink);
  return Out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data,
                                      std::size_t Size) {
  MivoraFuzz::TFuzzInput Input(Data, Size);
  if (!Input.Has(3)) return 0;
  const unsigned Settings = Input.Byte();
  const std::uint16_t SplitChoice = Input.Raw16();
  const std::string_view Rest = Input.Text();
  const std::size_t Nul = Rest.find('\0');
  const std::string_view ListText = Rest.substr(0, Nul);
  const std::string_view Text =
      Nul == Rest.npos ? std::string_view() : Rest.substr(Nul + 1);

  std::shared_ptr<const IMCode::TWordList> Words;
  try {
    Words = IMCode::TWordList::FromText(ListText, "fuzz");
  } catch (const IMCode::TWordListError& Error) {
    std::uint64_t Lines = 1;
    for (const char Byte : ListText) Lines += Byte == '\n';
    Require(Error.ListName() == "fuzz", "the error names another list");
    Require(Error.Line() >= 1 && Error.Line() <= Lines,
            "the error names a line that the list does not have");
    Require(!Error.Reason().empty(), "the error gives no reason");
    Require(std::string(Error.what()) ==
                "fuzz:" + std::to_string(Error.Line()) + ": " + Error.Reason(),
            "the error's message is not list:line: reason");
    return 0;
  }
  std::size_t Entries = 0;
  for (std::size_t At = 0; At <= ListText.size(); ++At)
    Entries += At == ListText.size() || ListText[At] == '\n';
  Require(Words->Size() <= Entries, "more entries than lines");

  IMCode::TOptions Options;
  Options.Words = Words;
  Options.Names = (Settings & 1) != 0;
  if ((Settings & 2) != 0) {
    Options.Style = IMCode::TStyle::Marks;
    Options.ToneSandhi = true;
  }
  Options.TextPerLine = true;
  Options.LineFeedAfterText = true;
  const bool Gbk = (Settings & 4) != 0;
  std::string Expected;
  for (std::string_view Line = Text; !Line.empty();) {
    const std::size_t Lf = Line.find('\n');
    const std::string_view One = Line.substr(0, Lf);
    Expected += (Gbk ? Reference::Convert(One, Options)
                     : Reference::ConvertUtf8(One, Options)) +
                '\n';
    Line.remove_prefix(Lf == Line.npos ? Line.size() : Lf + 1);
  }
  const IMCode::TTextEncoding Encoding =
      Gbk ? IMCode::TTextEncoding::Gbk : IMCode::TTextEncoding::Utf8;
  Require(Scan(Encoding, Options, Text, SplitChoice % (Text.size() + 1)) ==
              Expected,
          "the engine with the list differs from the reference");
  return 0;
}
