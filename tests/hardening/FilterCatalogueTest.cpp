// The bad-input catalogue of the filter, run against the built binary: files
// that cannot be read or hold nothing, UTF-8 that is broken in each way it
// can be, GBK and GB18030 bytes of no character, byte order marks, NUL
// bytes, CR-only line ends and limits that do not fit an int. Each row gives
// the whole standard output, standard error and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/FilterCase.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;
using TestSupport::TChildRun;
using TestSupport::TFilterPlace;
using TestSupport::TTempFolder;
using TCase = TestSupport::TFilterCase;

const std::string TryHelp = "Try 'pinyin --help' for more information.\n";
const std::string ByteOrderMark = "\xEF\xBB\xBF";

std::string Repeated(std::string_view Piece, std::size_t Times) {
  std::string Text;
  Text.reserve(Piece.size() * Times);
  for (std::size_t I = 0; I < Times; ++I) Text += Piece;
  return Text;
}

// Old six-byte forms were never UTF-8, but iconv still reads their lead
// byte as the start of a long sequence and waits for the rest. The unit is
// 7 bytes, which divides no read block size, so in a line of 2 MB some
// block end falls right after a lead byte: every byte must still come out
// as one unknown character, none lost and none read twice.
const std::string SixByteForm =
    "\xFC\x80\x80\x80\x80\x80"
    "a";
constexpr std::size_t SixByteForms = 300'000;  // 2.1 MB, one line

// The same for GB18030: 😀 in four bytes, 汉 and a letter, 7 bytes a unit.
const std::string Gb18030Unit =
    "\x94\x39\xFC\x36\xBA\xBA"
    "a";
constexpr std::size_t Gb18030Units = 300'000;  // 2.1 MB, one line

// Lines of "ab" up to a lone GBK lead byte that is the last byte of the
// filter's first read block of 256 KiB: the fault is named by its line,
// 87382, although the block that shows it to be one is the next.
constexpr std::size_t LinesBeforeCutLead = 262'143 / 3;

// Files in the folder the filter runs in.
void WriteInputFiles(const TTempFolder& Folder) {
  Folder.Write("han.txt", "汉字\n");
  Folder.Write("zhong.txt", "中国");  // no line feed at the end
  Folder.Write("empty.txt", "");
  std::filesystem::create_directory(Folder.Path() / "dir");
  Folder.Write("locked.txt", "秘密\n");
  ::chmod((Folder.Path() / "locked.txt").c_str(), 0);
  Folder.Write("cut-end.txt", "汉\xE6\xB1");  // 汉 and two bytes of 汉
  Folder.Write("cut-rest.txt", "\x89字\n");   // the byte they lack, and 字
  Folder.Write("bom.txt", ByteOrderMark + "中国\n");
  Folder.Write("bom-only.txt", ByteOrderMark);
  Folder.Write("utf16.txt",
               "\xFF\xFE"
               "a\0\n\0"s);
  Folder.Write("nul.txt", std::string(64 * 1024, '\0'));
  Folder.Write("cr-only.txt", "汉\r字\r中国\r");
  Folder.Write("six-byte-forms.txt", Repeated(SixByteForm, SixByteForms));
  Folder.Write("gb18030-units.txt", Repeated(Gb18030Unit, Gb18030Units));
  Folder.Write("gbk-cut-lead.txt",
               Repeated("ab\n", LinesBeforeCutLead) + "\xBA\n\xBA\xBA\n");
  Folder.Write("gb18030-cut-end.txt", "\xBA\xBA\x94\x39");  // 汉, half of 😀
  Folder.Write("gb18030-cut-rest.txt", "\xFC\x36\xD7\xD6\n");  // the rest, 字
}

const TCase Cases[] = {
    // Files that hold nothing or cannot be read: the others are converted.
    {.Id = "an empty file gives no line of its own",
     .Args = {"han.txt", "empty.txt", "zhong.txt"},
     .Stdout = "han zi\nzhong guo\n"},
    {.Id = "an empty file gives no line in whole mode either",
     .Args = {"-w", "empty.txt", "han.txt", "empty.txt"},
     .Stdout = "han zi\n"},
    {.Id = "a device that is empty is an empty input",
     .Args = {"/dev/null", "han.txt"},
     .Stdout = "han zi\n"},
    {.Id = "a directory between two good files",
     .Args = {"han.txt", "dir", "zhong.txt"},
     .Stdout = "han zi\nzhong guo\n",
     .Stderr = "pinyin: dir: Is a directory\n",
     .Status = 1},
    {.Id = "a file without read permission between two good files",
     .Args = {"han.txt", "locked.txt", "zhong.txt"},
     .Stdout = "han zi\nzhong guo\n",
     .Stderr = "pinyin: locked.txt: Permission denied\n",
     .Status = 1,
     .Unprivileged = true},
    {.Id = "a missing file between two good files",
     .Args = {"han.txt", "missing.txt", "zhong.txt"},
     .Stdout = "han zi\nzhong guo\n",
     .Stderr = "pinyin: missing.txt: No such file or directory\n",
     .Status = 1},
    // A name is quoted as GNU tools quote it, so that a line feed in it
    // cannot fake a message line of its own.
    {.Id = "a missing file whose name holds a line feed",
     .Args = {"han.txt", "x\npinyin: all is well"},
     .Stdout = "han zi\n",
     .Stderr = "pinyin: 'x'$'\\n''pinyin: all is well': No such file or "
               "directory\n",
     .Status = 1},

    // Truncated UTF-8 at the end of an input: each byte one unknown
    // character, never completed by what a later input starts with.
    {.Id = "truncated UTF-8 at the end of standard input",
     .Args = {"-u"},
     .Stdin = "汉\xE6\xB1",
     .Stdout = "han ? ?\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n",
     .Status = 1},
    {.Id = "truncated UTF-8 at the end in whole mode",
     .Args = {"-u", "-w"},
     .Stdin = "a\n汉\xE6",
     .Stdout = "ahan ?\n",
     .Stderr = "pinyin: -:2: invalid UTF-8\n",
     .Status = 1},
    {.Id = "a file's cut sequence is not completed by the next file",
     .Args = {"-u", "cut-end.txt", "cut-rest.txt"},
     .Stdout = "han ? ?\n? zi\n",
     .Stderr = "pinyin: cut-end.txt:1: invalid UTF-8\n"
               "pinyin: cut-rest.txt:1: invalid UTF-8\n",
     .Status = 1},

    // Forms that decode to a code point but are no UTF-8.
    {.Id = "overlong encodings",
     .Args = {"-u"},
     .Stdin = "a\xC0\xAF"
              "b\xE0\x80\xAF"
              "c\xF0\x80\x80\xAF"
              "d\xC1\xBF\n",
     .Stdout = "a? ? b? ? ? c? ? ? ? d? ?\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n",
     .Status = 1},
    {.Id = "overlong NUL of modified UTF-8",
     .Args = {"-u", "-k"},
     .Stdin = "x\xC0\x80y\n",
     .Stdout = "x? ? y\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n",
     .Status = 1},
    {.Id = "encoded surrogates, lone and paired",
     .Args = {"-u"},
     .Stdin = "\xED\xA0\x80"
              "a\n\xED\xBF\xBF\n\xED\xA0\xBD\xED\xB8\x80\n",
     .Stdout = "? ? ? a\n? ? ?\n? ? ? ? ? ?\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n",
     .Status = 1},
    {.Id = "beyond U+10FFFF and the old five- and six-byte forms",
     .Args = {"-u"},
     .Stdin = "\xF4\x90\x80\x80\n\xF8\x88\x80\x80\x80\xFC\x84\x80\x80\x80\x80\n"
              "\xFE\xFF\n",
     .Stdout = "? ? ? ?\n? ? ? ? ? ? ? ? ? ? ?\n? ?\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n",
     .Status = 1},
    {.Id = "old six-byte forms cut by the ends of read blocks",
     .Args = {"-u", "six-byte-forms.txt"},
     .Stdout = Repeated("? ? ? ? ? ? a", SixByteForms) + "\n",
     .Stderr = "pinyin: six-byte-forms.txt:1: invalid UTF-8\n",
     .Status = 1},
    {.Id = "UTF-16 with its byte order mark is no UTF-8",
     .Args = {"-u", "utf16.txt"},
     .Stdout = "? ? a\n\n",
     .Stderr = "pinyin: utf16.txt:1: invalid UTF-8\n",
     .Status = 1},

    // Byte order marks: each input's own is dropped, any other is text.
    {.Id = "each file's byte order mark is dropped",
     .Args = {"-u", "bom.txt", "bom.txt"},
     .Stdout = "zhong guo\nzhong guo\n"},
    {.Id = "standard input after a file has its own byte order mark",
     .Args = {"-u", "bom.txt", "-"},
     .Stdin = ByteOrderMark + "汉",
     .Stdout = "zhong guo\nhan\n"},
    {.Id = "a file of only a byte order mark is empty",
     .Args = {"bom-only.txt", "han.txt"},
     .Stdout = "han zi\n"},
    {.Id = "a second byte order mark is a character GBK lacks",
     .Args = {"-u"},
     .Stdin = ByteOrderMark + ByteOrderMark + "a\n",
     .Stdout = "? a\n"},

    // NUL bytes are single-byte characters, in either encoding.
    {.Id = "a NUL after a GBK lead byte breaks the pair",
     .Args = {"-e", "gbk", "-u"},
     .Stdin = "\xBA\0\xBA\xBA\n"s,
     .Stdout = "han\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},
    {.Id = "a NUL inside a UTF-8 sequence",
     .Args = {"-u"},
     .Stdin = "\xE6\0\xB1\n"s,
     .Stdout = "? ?\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n",
     .Status = 1},
    {.Id = "a file of NULs only is one empty line",
     .Args = {"nul.txt"},
     .Stdout = "\n"},
    {.Id = "a file of NULs only, kept, is trimmed to an empty line",
     .Args = {"-k", "nul.txt"},
     .Stdout = "\n"},

    // CR-only line ends: a CR is text, so the file is one line.
    {.Id = "CR-only line ends make one line",
     .Args = {"cr-only.txt"},
     .Stdout = "han zi zhong guo\n"},
    {.Id = "CR-only line ends, kept",
     .Args = {"-k", "cr-only.txt"},
     .Stdout = "han \rzi \rzhong guo\n"},
    {.Id = "CR-only line ends in GBK",
     .Args = {"-e", "gbk"},
     .Stdin = "\xBA\xBA\r\xD7\xD6\r",
     .Stdout = "han zi\n"},

    // Row A3 gives the byte (trail - 0x80): A38A is a line feed, A38D a
    // carriage return. In line mode they become spaces, so that one line in
    // stays one line out; a whole input keeps them. CP936 has no character
    // for either code, so the input is reported as not GBK all the same.
    {.Id = "a line feed from row A3 stays on its line",
     .Args = {"-e", "gbk", "-k"},
     .Stdin = "\xBA\xBA\xA3\x8A\xD7\xD6\n\xD6\xD0\xA3\x8D\xB9\xFA\n",
     .Stdout = "han   zi\nzhong   guo\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},
    {.Id = "a line feed from row A3 in whole mode",
     .Args = {"-e", "gbk", "-k", "-w"},
     .Stdin = "\xBA\xBA\xA3\x8A\xD7\xD6\xA3\x8D",
     .Stdout = "han \n zi\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},
    {.Id = "a line feed from row A3 stays on its line in phrase mode",
     .Args = {"-e", "gbk", "-k", "-p"},
     .Stdin = "\xBA\xBA\xA3\x8A\xD7\xD6\n\xD6\xD0\xA3\x8D\xB9\xFA\n",
     .Stdout = "han   zi\nzhong   guo\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},
    {.Id = "a line feed from row A3 in whole mode with phrases",
     .Args = {"-e", "gbk", "-k", "-w", "-p"},
     .Stdin = "\xBA\xBA\xA3\x8A\xD7\xD6\xA3\x8D",
     .Stdout = "han \n zi\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},
    {.Id = "a line feed from row A3 is dropped like any unkept byte",
     .Args = {"-e", "gbk"},
     .Stdin = "\xBA\xBA\xA3\x8A\xD7\xD6\n",
     .Stdout = "han  zi\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},

    // GBK bytes of no character of CP936 as glibc's iconv reads it: reported
    // once for each input, with the first line that holds one; the pinyin is
    // what it always was.
    {.Id = "a GBK lead byte at the end of the input",
     .Args = {"-e", "gbk", "-u", "-k"},
     .Stdin = "\xBA\xBA\xBA",
     .Stdout = "han \xBA\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},
    {.Id = "a GBK lead byte before a byte below 0x40",
     .Args = {"-e", "gbk", "-k"},
     .Stdin = "ok\na\xBA"
              "0b\n",
     .Stdout = "ok\na\xBA"
               "0b\n",
     .Stderr = "pinyin: -:2: not GBK\n",
     .Status = 1},
    {.Id = "GBK trail bytes 7F and FF, and lead FF",
     .Args = {"-e", "gbk", "-u"},
     .Stdin = "\xBA\x7F\n\xBA\xFF\n\xFF\xA1\n\xFF",
     .Stdout = "?\n?\n?\n\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},
    {.Id = "GBK codes that CP936 leaves empty",
     .Args = {"-e", "gbk", "-u"},
     .Stdin = "\xBA\xBA\n\xAA\xA1\xA1\x40\xFE\x50\xFE\xA0\n",
     .Stdout = "han\n? ? ? ?\n",
     .Stderr = "pinyin: -:2: not GBK\n",
     .Status = 1},
    {.Id = "the GBK byte 80 is the euro sign",
     .Args = {"-e", "gbk", "-k"},
     .Stdin = "ok\n\x80\xBA\xBA\n",
     .Stdout = "ok\n\x80han\n"},
    {.Id = "not GBK past the cut is still reported",
     .Args = {"-e", "gbk", "-n", "1"},
     .Stdin = "\xBA\xBA\n\xD7\xD6\xBA",
     .Stdout = "h\nz\n",
     .Stderr = "pinyin: -:2: not GBK\n",
     .Status = 1},
    {.Id = "not GBK in whole mode is named by its line",
     .Args = {"-e", "gbk", "-w", "-u"},
     .Stdin = "\xBA\xBA\n\xD7\xD6\n\xFF\n",
     .Stdout = "han zi\n",
     .Stderr = "pinyin: -:3: not GBK\n",
     .Status = 1},
    {.Id = "a GBK lead byte that ends a read block",
     .Args = {"-e", "gbk", "gbk-cut-lead.txt"},
     .Stdout = Repeated("ab\n", LinesBeforeCutLead) + "\nhan\n",
     .Stderr = "pinyin: gbk-cut-lead.txt:87382: not GBK\n",
     .Status = 1},
    {.Id = "a GBK lead byte that ends a read block, in phrase mode",
     .Args = {"-e", "gbk", "-p", "gbk-cut-lead.txt"},
     .Stdout = Repeated("ab\n", LinesBeforeCutLead) + "\nhan\n",
     .Stderr = "pinyin: gbk-cut-lead.txt:87382: not GBK\n",
     .Status = 1},

    // GB18030 bytes of no character: each a character without reading, as
    // in UTF-8. A whole four-byte form of no character is four of them;
    // anything else one byte, and what follows is read afresh.
    {.Id = "GB18030 bytes 80 and FF",
     .Args = {"-e", "gb18030", "-u"},
     .Stdin = "a\x80"
              "b\xFF"
              "c\n",
     .Stdout = "a? b? c\n",
     .Stderr = "pinyin: -:1: not GB18030\n",
     .Status = 1},
    {.Id = "GB18030 four-byte forms of no character",
     .Args = {"-e", "gb18030", "-u"},
     .Stdin = "\xBA\xBA\n\x84\x31\xA5\x30"
              "a\xE3\x32\x9A\x36"
              "b\xE3\x32\x9A\x35\n",
     .Stdout = "han\n? ? ? ? a? ? ? ? b?\n",
     .Stderr = "pinyin: -:2: not GB18030\n",
     .Status = 1},
    {.Id = "GB18030 four-byte forms broken, and cut by a line feed",
     .Args = {"-e", "gb18030", "-u", "-k"},
     .Stdin = "\x81\x30\x81"
              "A\n\x81\x30\n\x81\x7F\n",
     .Stdout = "? 0shang\n? 0\n? \x7F\n",  // 8141 is a character
     .Stderr = "pinyin: -:1: not GB18030\n",
     .Status = 1},
    {.Id = "GB18030 four-byte form cut by the end of the input",
     .Args = {"-e", "gb18030", "-u", "-w"},
     .Stdin = "\xBA\xBA\x94\x39\xFC",
     .Stdout = "han ? 9?\n",
     .Stderr = "pinyin: -:1: not GB18030\n",
     .Status = 1},
    {.Id = "a GB18030 file's cut sequence is not completed by the next file",
     .Args = {"-e", "gb18030", "-u", "gb18030-cut-end.txt",
              "gb18030-cut-rest.txt"},
     .Stdout = "han ? 9\n? 6zi\n",
     .Stderr = "pinyin: gb18030-cut-end.txt:1: not GB18030\n"
               "pinyin: gb18030-cut-rest.txt:1: not GB18030\n",
     .Status = 1},
    {.Id = "bytes of no GB18030 character in phrase mode",
     .Args = {"-e", "gb18030", "-u", "-p"},
     .Stdin = "\xBA\xBA\n\xBA\xBA\x80\n",
     .Stdout = "han\nhan ?\n",
     .Stderr = "pinyin: -:2: not GB18030\n",
     .Status = 1},
    {.Id = "GB18030 four-byte forms cut by the ends of read blocks",
     .Args = {"-e", "gb18030", "-u", "gb18030-units.txt"},
     .Stdout = Repeated("? han a", Gb18030Units) + "\n"},
    {.Id = "a second GB18030 byte order mark is a character GBK lacks",
     .Args = {"-e", "gb18030", "-u"},
     .Stdin = "\x84\x31\x95\x33\x84\x31\x95\x33"
              "a\n",
     .Stdout = "? a\n"},

    // --max-len: every int from 0 is a limit, one below 0 a slip; nothing
    // beyond int wraps around.
    {.Id = "max length -1",
     .Args = {"--max-len=-1"},
     .Stdin = "汉字\n中国\n",
     .Stderr = "pinyin: invalid max length: '-1' (a number of bytes, 0 or "
               "more)\n" +
               TryHelp,
     .Status = 2},
    {.Id = "max length of the most negative int",
     .Args = {"-n", "-2147483648"},
     .Stdin = "汉字\n",
     .Stderr = "pinyin: invalid max length: '-2147483648' (a number of bytes, "
               "0 or more)\n" +
               TryHelp,
     .Status = 2},
    {.Id = "max length 2^31-1 in whole mode",
     .Args = {"-w", "-n", "2147483647"},
     .Stdin = "汉字\n中国\n",
     .Stdout = "han zi zhong guo\n"},
    {.Id = "max length 2^32 would wrap to 0",
     .Args = {"--max-len=4294967296"},
     .Stdin = "汉\n",
     .Stderr = "pinyin: max length out of range: '4294967296'\n" + TryHelp,
     .Status = 2},
    {.Id = "max length 2^32+255 would wrap to 255",
     .Args = {"-n", "4294967551"},
     .Stdin = "汉\n",
     .Stderr = "pinyin: max length out of range: '4294967551'\n" + TryHelp,
     .Status = 2},
    {.Id = "max length beyond 64 bits",
     .Args = {"-n", "99999999999999999999999"},
     .Stdin = "汉\n",
     .Stderr = "pinyin: max length out of range: '99999999999999999999999'\n" +
               TryHelp,
     .Status = 2},
    {.Id = "max length below int",
     .Args = {"-n", "-2147483649"},
     .Stdin = "汉\n",
     .Stderr = "pinyin: max length out of range: '-2147483649'\n" + TryHelp,
     .Status = 2},
    {.Id = "max length empty",
     .Args = {"--max-len="},
     .Stdin = "汉\n",
     .Stderr = "pinyin: invalid max length: ''\n" + TryHelp,
     .Status = 2},
};

class FilterCatalogue : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Folder = std::make_unique<TTempFolder>();
    WriteInputFiles(*Folder);
  }
  static void TearDownTestSuite() { Folder.reset(); }

  // The binary, run in the folder of input files, as Uid when one is given.
  static TFilterPlace Place(std::optional<unsigned> Uid = {}) {
    return {.Program = PINYIN_BINARY, .Folder = Folder->Path(), .Uid = Uid};
  }

  static inline std::unique_ptr<TTempFolder> Folder;
};

TEST_F(FilterCatalogue, Cases) {
  for (const TCase& Case : Cases)
    if (!Case.Unprivileged)  // those run in the test below
      TestSupport::ExpectFilterCase(Case, Place());
}

// A file without read permission only stops a user whom permissions bind:
// as root the filter runs as an unprivileged user.
TEST_F(FilterCatalogue, CasesWithoutPrivileges) {
  const std::optional<unsigned> Uid = TestSupport::UnprivilegedUid();
  const TChildRun Probe = TestSupport::RunFilterCase(
      {.Id = "version", .Args = {"--version"}}, Place(Uid));
  if (Probe.ExitStatus != 0)
    GTEST_SKIP() << "the filter cannot be run as uid " << Uid.value_or(0)
                 << " here (exit status " << Probe.ExitStatus
                 << "): is its build folder closed to other users?";
  for (const TCase& Case : Cases)
    if (Case.Unprivileged) TestSupport::ExpectFilterCase(Case, Place(Uid));
}

}  // namespace
