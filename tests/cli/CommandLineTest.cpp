// The filter as a user meets it: command lines run against the built binary,
// each with its standard input, and the expected standard output, standard
// error and exit status.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pinyin/IMCode.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FilterCase.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::string_literals;
using TestSupport::TChildRun;
using TestSupport::TFilterPlace;
using TestSupport::TTempFolder;
using TCase = TestSupport::TFilterCase;

// Ends every usage error below that exits with status 2 after a bad option or value. The word-list
// failures, which also exit with 2, carry no such line, and neither does the file-name hint that
// exits with 1, so status 2 alone does not mean this line follows.
const std::string TryHelp = "Try 'pinyin --help' for more information.\n";

// Files in the folder the binary runs in. GBK bytes: 汉 BABA, 字 D7D6,
// 转 D7AA, 拼 C6B4, 音 D2F4, 中 D6D0, 国 B9FA, 王 CDF5, 方 B7BD; in GB18030
// the same, and 😀 the four bytes 94 39 FC 36.
void WriteInputFiles(const TTempFolder& Folder) {
  // The first line of gbk.txt ends in CR LF and the second in LF alone. The GBK file case expects
  // "han zi zhuan pin yin\nzhong guo\n", so both kinds of break come out as a plain line feed.
  Folder.Write("gbk.txt",
               "\xBA\xBA\xD7\xD6\xD7\xAA\xC6\xB4\xD2\xF4\r\n"
               "\xD6\xD0\xB9\xFA\n");
  // 汉, then 王😀方 in GB18030, which is not GBK.
  Folder.Write("gb18030.txt", "\xBA\xBA\n\xCD\xF5\x94\x39\xFC\x36\xB7\xBD\n");
  // Cases read this file twice, or with "-" between two readings of it, and every time its last
  // line still comes out as "pin yin\n". A missing final line feed in one input therefore never
  // joins it to the next input's first line.
  Folder.Write("utf8.txt", "汉字\n拼音");  // no line feed at the end
  Folder.Write("bad.txt", "ok\n汉\xFF字\n\xFF\n");
  // Read after the directory "sub" in the directory case: it gives no output at all. Reading still
  // reaches it after the failed input, and the only message is the one about "sub".
  Folder.Write("empty.txt", "");
  // Deliberately odd readings, to show which entry wins.
  Folder.Write("words.txt", "行 hang\n银行行长 yin2 hang2 xing2 zhang3\n");
  // Its first line starts with '#', and the case using it expects no error, so that line is passed
  // over. Given after words.txt, its 行 heng2 replaces words.txt's 行 hang, so 行 reads héng with
  // marks.
  Folder.Write("later-words.txt", "# a later list wins\n行 heng2\n");
  Folder.Write("bad-words.txt", "词语 ci yu\n\n中国人 zhong guo\n");
  // A directory among the inputs: opening it as a file fails with "Is a directory", and the inputs
  // after it are still read.
  std::filesystem::create_directory(Folder.Path() / "sub");
}

// Each entry gives arguments, standard input and the exact standard output, standard error and
// exit status. Worked cut: "。。汉" has two characters with no reading, so its slots are "", "" and
// "han". Joined by spaces this gives two spaces then "han", six bytes. --max-len=4 keeps the first
// four bytes, two spaces and "ha", and the trim then leaves "ha", which shows the cut comes first.
const TCase Cases[] = {
    // Modes: the window's mode 1 by default, the flags, and --mode.
    {.Id = "whole syllables by default",
     .Args = {},
     .Stdin = "汉字转拼音\n",
     .Stdout = "han zi zhuan pin yin\n"},
    {.Id = "initials",
     .Args = {"-i"},
     .Stdin = "汉字转拼音\n",
     .Stdout = "h z z p y\n"},
    {.Id = "mended readings",
     .Args = {},
     .Stdin = "给你\n開會說話這個\n",
     .Stdout = "gei ni\nkai hui shuo hua zhe ge\n"},
    // Phrase mode: words choose the readings; without it, one reading each.
    {.Id = "phrases",
     .Args = {"-p"},
     .Stdin = "银行行走\n重庆\n這個會議\n",
     .Stdout = "yin hang xing zou\nchong qing\nzhe ge hui yi\n"},
    {.Id = "phrases with initials",
     .Args = {"--phrases", "-i"},
     .Stdin = "重庆\n",
     .Stdout = "c q\n"},
    {.Id = "phrases in GBK",
     .Args = {"-p", "-e", "gbk"},
     .Stdin = "\xD6\xD8\xC7\xEC\n",
     .Stdout = "chong qing\n"},
    {.Id = "one reading per character without phrases",
     .Args = {},
     .Stdin = "行走\n重庆\n",
     .Stdout = "hang zou\nzhong qing\n"},
    {.Id = "no reading leaves two spaces",
     .Args = {},
     .Stdin = "汉。字\n",
     .Stdout = "han  zi\n"},
    {.Id = "mark unknown",
     .Args = {"--mark-unknown"},
     .Stdin = "汉。字\n",
     .Stdout = "han ? zi\n"},
    {.Id = "initials and mark unknown combined",
     .Args = {"-iu"},
     .Stdin = "汉。字\n",
     .Stdout = "h ? z\n"},
    {.Id = "punctuation and spaces dropped",
     .Args = {},
     .Stdin = "Hello, 世界!\n",
     .Stdout = "Helloshi jie\n"},
    {.Id = "keep",
     .Args = {"--keep"},
     .Stdin = "Hello, 世界!\n",
     .Stdout = "Hello, shi jie !\n"},
    {.Id = "mode overrides a flag given after it",
     .Args = {"--mode=0", "-k"},
     .Stdin = "Hello, 世界!\n",
     .Stdout = "Hellos j\n"},
    {.Id = "mode overrides a flag given before it",
     .Args = {"-u", "--mode=5"},
     .Stdin = "汉。字\n",
     .Stdout = "han  zi\n"},
    {.Id = "mode bits above 4 are ignored",
     .Args = {"--mode=9"},
     .Stdin = "汉字\n",
     .Stdout = "han zi\n"},
    {.Id = "negative mode gives empty results",
     .Args = {"--mode=-1"},
     .Stdin = "汉字\n中国\n",
     .Stdout = "\n\n"},

    // The cut, counted for each line before the trim.
    {.Id = "cut per line",
     .Args = {"-n", "3"},
     .Stdin = "汉字\n中国\n",
     .Stdout = "han\nzho\n"},
    {.Id = "cut counts the spaces that the trim removes",
     .Args = {"--max-len=4"},
     .Stdin = "。。汉\n",
     .Stdout = "ha\n"},
    {.Id = "cut of zero", .Args = {"-n0"}, .Stdin = "汉字\n", .Stdout = "\n"},
    {.Id = "negative cut is a slip",
     .Args = {"-n", "-5"},
     .Stdin = "汉字\n",
     .Stdout = "",
     .Stderr = "pinyin: invalid max length: '-5' (a number of bytes, 0 or "
               "more)\n" +
               TryHelp,
     .Status = 2},
    {.Id = "largest cut",
     .Args = {"--max-len=2147483647"},
     .Stdin = "汉字\n",
     .Stdout = "han zi\n"},

    // Lines.
    {.Id = "CR LF belongs to the line break",
     .Args = {"-k"},
     .Stdin = "a b\r\nc\r\n",
     .Stdout = "a b\nc\n"},
    {.Id = "a lone CR is text, dropped",
     .Args = {},
     .Stdin = "a\rb\n",
     .Stdout = "ab\n"},
    {.Id = "a lone CR is text, kept",
     .Args = {"-k"},
     .Stdin = "a\rb\r\r\n",
     .Stdout = "a\rb\n"},
    {.Id = "last line without line feed",
     .Args = {},
     .Stdin = "汉字\n中国",
     .Stdout = "han zi\nzhong guo\n"},
    {.Id = "empty lines stay lines",
     .Args = {},
     .Stdin = "\n\r\n汉\n",
     .Stdout = "\n\nhan\n"},
    {.Id = "empty input gives no output",
     .Args = {},
     .Stdin = "",
     .Stdout = ""},
    {.Id = "NUL kept inside, trimmed at the end",
     .Args = {"-k"},
     .Stdin = "a\0b\0\n"s,
     .Stdout = "a\0b\n"s},
    {.Id = "NUL dropped", .Args = {}, .Stdin = "\0a\0\n"s, .Stdout = "a\n"},
    {.Id = "byte order mark dropped, never converted",
     .Args = {"-u"},
     .Stdin = "\xEF\xBB\xBF汉字\n",
     .Stdout = "han zi\n"},
    {.Id = "byte order mark only at the start of an input",
     .Args = {"-u"},
     .Stdin = "a\n\xEF\xBB\xBF"
              "b\n",
     .Stdout = "a\n? b\n"},
    {.Id = "byte order mark alone is an empty input",
     .Args = {},
     .Stdin = "\xEF\xBB\xBF",
     .Stdout = ""},
    {.Id = "start of a byte order mark is text",
     .Args = {"-u"},
     .Stdin = "\xEF\xBB",
     .Stdout = "? ?\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n",
     .Status = 1},

    // Whole mode: one text per input, as the window converts its box.
    {.Id = "whole input as one text",
     .Args = {"-w"},
     .Stdin = "汉字\n中国\n",
     .Stdout = "han zi zhong guo\n"},
    {.Id = "whole input keeps its line breaks under keep",
     .Args = {"-w", "-k"},
     .Stdin = "汉\r\n字\n",
     .Stdout = "han \r\nzi\n"},
    {.Id = "whole input with a cut",
     .Args = {"-w", "-n", "8"},
     .Stdin = "汉字\n中国\n",
     .Stdout = "han zi z\n"},
    {.Id = "whole mode on an empty input",
     .Args = {"--whole"},
     .Stdin = "",
     .Stdout = ""},
    {.Id = "whole mode gives one result for each file",
     .Args = {"-w", "utf8.txt", "utf8.txt"},
     .Stdin = "",
     .Stdout = "han zi pin yin\nhan zi pin yin\n"},

    // Encodings.
    {.Id = "GBK file in, GBK out",
     .Args = {"-e", "gbk", "gbk.txt"},
     .Stdin = "",
     .Stdout = "han zi zhuan pin yin\nzhong guo\n"},
    {.Id = "cp936 is GBK",
     .Args = {"--encoding=CP936"},
     .Stdin = "\xBA\xBA\xD7\xD6\n",
     .Stdout = "han zi\n"},
    {.Id = "GBK output keeps single bytes as they are",
     .Args = {"-e", "gbk", "-k"},
     .Stdin = "a\x80"
              "b\xBA\n",
     .Stdout = "a\x80"
               "b\xBA\n",
     .Stderr = "pinyin: -:1: not GBK\n",  // the lead byte BA without a trail
     .Status = 1},
    {.Id = "GBK input has no byte order mark: EF BB is a character",
     .Args = {"-e", "gbk", "-k"},
     .Stdin = "\xEF\xBB\xBF\n",
     .Stdout = IMCode::TextToPinyin("\xEF\xBB\xBF", 5, 255) + "\n",
     .Stderr = "pinyin: -:1: not GBK\n",  // BF is a lead byte
     .Status = 1},
    {.Id = "UTF-8 output of kept bytes",
     .Args = {"-k"},
     .Stdin = "€ 汉，\n",
     .Stdout = "€ han ,\n"},
    {.Id = "characters outside GBK have no reading and raise no warning",
     .Args = {"-u"},
     .Stdin = "汉😀字𠀀\n",
     .Stdout = "han ? zi ?\n"},
    {.Id = "gb2312 is GBK",
     .Args = {"--encoding=GB2312"},
     .Stdin = "\xBA\xBA\xD7\xD6\n",
     .Stdout = "han zi\n"},
    {.Id = "euc-cn is GBK",
     .Args = {"-e", "euc-cn", "-k"},
     .Stdin = "\xBA\xBA\x80\n",
     .Stdout = "han \x80\n"},

    // GB18030: read as its UTF-8 form would be, written back in GB18030.
    {.Id = "GB18030 in, pinyin out",
     .Args = {"-e", "gb18030"},
     .Stdin = "\xBA\xBA\xD7\xD6\n",
     .Stdout = "han zi\n"},
    {.Id = "a GB18030 four-byte character has no reading",
     .Args = {"-e", "GB18030"},
     .Stdin = "\xCD\xF5\x94\x39\xFC\x36\xB7\xBD\n",
     .Stdout = "wang  fang\n"},
    {.Id = "a GB18030 four-byte character marked unknown, no warning",
     .Args = {"-e", "gb18030", "-u"},
     .Stdin = "\xCD\xF5\x94\x39\xFC\x36\xB7\xBD\n",
     .Stdout = "wang ? fang\n"},
    {.Id = "GB18030 output keeps the euro sign as GB18030 has it",
     .Args = {"-e", "gb18030", "-k"},
     .Stdin = "\xA2\xE3 \xBA\xBA\xA3\xAC\n",
     .Stdout = "\xA2\xE3 han ,\n"},
    {.Id = "GB18030 byte order mark dropped",
     .Args = {"-e", "gb18030", "-u"},
     .Stdin = "\x84\x31\x95\x33\xBA\xBA\n",
     .Stdout = "han\n"},
    {.Id = "GB18030 in phrase mode",
     .Args = {"-e", "gb18030", "-p"},
     .Stdin = "\xD6\xD8\xC7\xEC\xD0\xD0\xD7\xDF\n",
     .Stdout = "chong qing xing zou\n"},
    {.Id = "GB18030 four-byte character in phrase mode",
     .Args = {"-e", "gb18030", "-p", "-u"},
     .Stdin = "\xD6\xD8\x94\x39\xFC\x36\xC7\xEC\n",
     .Stdout = "zhong ? qing\n"},
    {.Id = "GB18030 input as one text",
     .Args = {"-e", "gb18030", "-w"},
     .Stdin = "\xBA\xBA\n\xD7\xD6\n",
     .Stdout = "han zi\n"},
    {.Id = "bytes of no GB18030 character are characters without reading",
     .Args = {"-e", "gb18030", "-u"},
     .Stdin = "\xBA\xBA\n\xBA\xBA\x80\n\xFF\n",
     .Stdout = "han\nhan ?\n?\n",
     .Stderr = "pinyin: -:2: not GB18030\n",
     .Status = 1},

    // Bytes that are no GBK: reported once for each input, converted as
    // before.
    {.Id = "GB18030 read as GBK is reported",
     .Args = {"-e", "gbk"},
     .Stdin = "\xCD\xF5\x94\x39\xFC\x36\xB7\xBD\n",
     .Stdout = "wang 96fang\n",
     .Stderr = "pinyin: -:1: not GBK\n",
     .Status = 1},
    {.Id = "not GBK in a file, warned once for each input",
     .Args = {"-e", "cp936", "gb18030.txt", "gbk.txt", "gb18030.txt"},
     .Stdin = "",
     .Stdout = "han\nwang 96fang\nhan zi zhuan pin yin\nzhong guo\n"
               "han\nwang 96fang\n",
     .Stderr = "pinyin: gb18030.txt:2: not GBK\n"
               "pinyin: gb18030.txt:2: not GBK\n",
     .Status = 1},
    {.Id = "not GBK in phrase mode",
     .Args = {"-e", "gbk", "-p", "-u"},
     .Stdin = "\xD6\xD8\xC7\xEC\n\xD6\xD8\xFF\xA1\xC7\xEC\n",
     .Stdout = "chong qing\nzhong ? qing\n",
     .Stderr = "pinyin: -:2: not GBK\n",
     .Status = 1},

    // Invalid UTF-8: each bad byte is a character without reading, one
    // warning for the input, the rest converted.
    {.Id = "invalid UTF-8 on standard input",
     .Args = {"-u"},
     .Stdin = "汉\n字\xFF\xFE中\n\xFF\n",
     .Stdout = "han\nzi ? ? zhong\n?\n",
     .Stderr = "pinyin: -:2: invalid UTF-8\n",
     .Status = 1},
    {.Id = "a sequence cut by the line break never joins the next line",
     .Args = {"-u"},
     .Stdin = "\xE6\xB1\n\x89\n",
     .Stdout = "? ?\n?\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n",
     .Status = 1},
    {.Id = "invalid UTF-8 in a file, warned once for each input",
     .Args = {"bad.txt", "utf8.txt", "bad.txt"},
     .Stdin = "",
     .Stdout = "ok\nhan  zi\n\nhan zi\npin yin\nok\nhan  zi\n\n",
     .Stderr = "pinyin: bad.txt:2: invalid UTF-8\n"
               "pinyin: bad.txt:2: invalid UTF-8\n",
     .Status = 1},

    {.Id = "invalid UTF-8 past the cut is still reported",
     .Args = {"-n", "1"},
     .Stdin = "汉\n字\xFF\n",
     .Stdout = "h\nz\n",
     .Stderr = "pinyin: -:2: invalid UTF-8\n",
     .Status = 1},
    {.Id = "invalid UTF-8 in whole mode is named by its line",
     .Args = {"-w", "-u"},
     .Stdin = "汉\n字\n\xFF\n",
     .Stdout = "han zi ?\n",
     .Stderr = "pinyin: -:3: invalid UTF-8\n",
     .Status = 1},

    // Files.
    {.Id = "a file that cannot be opened, then the next",
     .Args = {"missing.txt", "utf8.txt"},
     .Stdin = "",
     .Stdout = "han zi\npin yin\n",
     .Stderr = "pinyin: missing.txt: No such file or directory\n",
     .Status = 1},
    {.Id = "a directory cannot be read",
     .Args = {"sub", "empty.txt"},
     .Stdin = "",
     .Stdout = "",
     .Stderr = "pinyin: sub: Is a directory\n",
     .Status = 1},
    {.Id = "dash reads standard input among the files",
     .Args = {"utf8.txt", "-", "utf8.txt"},
     .Stdin = "中国",
     .Stdout = "han zi\npin yin\nzhong guo\nhan zi\npin yin\n"},
    {.Id = "double dash ends the options",
     .Args = {"--", "-n"},
     .Stdin = "",
     .Stdout = "",
     .Stderr = "pinyin: -n: No such file or directory\n",
     .Status = 1},

    // Bad options and values: nothing is read.
    {.Id = "max length not a number",
     .Args = {"-n", "abc"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: invalid max length: 'abc'\n" + TryHelp,
     .Status = 2},
    {.Id = "max length beyond int",
     .Args = {"--max-len=2147483648"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: max length out of range: '2147483648'\n" + TryHelp,
     .Status = 2},
    {.Id = "max length with trailing text",
     .Args = {"-n", "12k"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: invalid max length: '12k'\n" + TryHelp,
     .Status = 2},
    {.Id = "mode without a number",
     .Args = {"--mode="},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: invalid mode: ''\n" + TryHelp,
     .Status = 2},
    {.Id = "mode below int",
     .Args = {"--mode=-2147483649"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: mode out of range: '-2147483649'\n" + TryHelp,
     .Status = 2},
    {.Id = "unknown encoding",
     .Args = {"--encoding=latin1"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: unknown encoding: 'latin1' (use utf-8, gbk or "
               "gb18030)\n" +
               TryHelp,
     .Status = 2},
    {.Id = "unknown option",
     .Args = {"-x", "utf8.txt"},
     .Stdin = "",
     .Stdout = "",
     .Stderr = "pinyin: invalid option -- 'x'\n" + TryHelp,
     .Status = 2},
    {.Id = "option without its value",
     .Args = {"-n"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: option requires an argument -- 'n'\n" + TryHelp,
     .Status = 2},
    {.Id = "flag with a value",
     .Args = {"--whole=yes"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: option '--whole' doesn't allow an argument\n" + TryHelp,
     .Status = 2},
    {.Id = "unknown long option, named with its value",
     .Args = {"utf8.txt", "--foo=bar"},
     .Stdin = "",
     .Stdout = "",
     .Stderr = "pinyin: unrecognized option '--foo=bar'\n" + TryHelp,
     .Status = 2},
    {.Id = "abbreviation of more than one long option",
     .Args = {"--ma"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: option '--ma' is ambiguous; possibilities: "
               "'--mark-unknown' '--max-len'\n" +
               TryHelp,
     .Status = 2},
    {.Id = "abbreviated long option without its value is named in full",
     .Args = {"-k", "--max"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: option '--max-len' requires an argument\n" + TryHelp,
     .Status = 2},
    {.Id = "abbreviated flag with a value is named in full",
     .Args = {"--who=yes"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: option '--whole' doesn't allow an argument\n" + TryHelp,
     .Status = 2},
    {.Id = "unknown short option in a group after a long option",
     .Args = {"--keep", "-kx"},
     .Stdin = "汉\n",
     .Stdout = "",
     .Stderr = "pinyin: invalid option -- 'x'\n" + TryHelp,
     .Status = 2},

    // Styles, layouts and every reading.
    {.Id = "tone marks of words",
     .Args = {"-p", "-s", "marks"},
     .Stdin = "为了\n银行行长\n爱好\n",
     .Stdout = "wèi le\nyín háng háng zhǎng\nài hào\n"},
    {.Id = "tone numbers of words",
     .Args = {"-p", "--style=numbers"},
     .Stdin = "为了\n银行行长\n爱好\n",
     .Stdout = "wei4 le5\nyin2 hang2 hang2 zhang3\nai4 hao4\n"},
    {.Id = "initials and finals",
     .Args = {"-s", "initials"},
     .Stdin = "中国\n",
     .Stdout = "zh g\n"},
    {.Id = "finals",
     .Args = {"-s", "finals"},
     .Stdin = "中国\n",
     .Stdout = "ong uo\n"},
    {.Id = "citation tones without the sandhi",
     .Args = {"-p", "-s", "marks"},
     .Stdin = "一个\n",
     .Stdout = "yī gè\n"},
    {.Id = "tone sandhi",
     .Args = {"-p", "-s", "marks", "--tone-sandhi"},
     .Stdin = "一个\n",
     .Stdout = "yí gè\n"},
    {.Id = "tone letters in GBK",
     .Args = {"-e", "gbk", "-s", "marks"},
     .Stdin = "\xD2\xF8\xC2\xCC\n",  // 银绿
     .Stdout = "y\xA8\xAAn l\xA8\xB8\n"},
    {.Id = "text layout keeps the rest of the text",
     .Args = {"-t"},
     .Stdin = "Hello 世界 iPhone手机 3个人\n一。二！\n他说：“你好。”\n",
     .Stdout = "Hello shi jie iPhone shou ji 3 ge ren\nyi. er!\n"
               "ta shuo: \"ni hao.\"\n"},
    {.Id = "words written together",
     .Args = {"-p", "-t", "--join-words"},
     .Stdin = "汉字转拼音\n西安\n",
     .Stdout = "hanzi zhuan pinyin\nxi'an\n"},
    {.Id = "slug",
     .Args = {"--slug"},
     .Stdin = "Hello 世界！汉字转拼音\n",
     .Stdout = "hello-shi-jie-han-zi-zhuan-pin-yin\n"},
    {.Id = "slug with a separator of its own",
     .Args = {"--slug", "--separator=_"},
     .Stdin = "中国 China\n",
     .Stdout = "zhong_guo_china\n"},
    {.Id = "every reading",
     .Args = {"-a"},
     .Stdin = "重庆\n",
     .Stdout = "zhong/chong qing\n"},
    {.Id = "every reading, first letters",
     .Args = {"-a", "-i"},
     .Stdin = "重庆\n",
     .Stdout = "z/c q\n"},

    // The user's words and names.
    {.Id = "the user's words before the tables' own",
     .Args = {"-d", "words.txt"},
     .Stdin = "行 银行 银行行长\n",
     .Stdout = "hang yin hang yin hang xing zhang\n"},
    {.Id = "a later list over an earlier one",
     .Args = {"--words=words.txt", "-d", "later-words.txt", "-s", "marks"},
     .Stdin = "行\n",
     .Stdout = "héng\n"},
    {.Id = "names read as names",
     .Args = {"-N"},
     .Stdin = "单雄信\n曾国藩\n尉迟恭\n解缙\n",
     .Stdout = "shan xiong xin\nzeng guo fan\nyu chi gong\nxie jin\n"},
    {.Id = "names with marks",
     .Args = {"--names", "-s", "marks"},
     .Stdin = "单雄信\n",
     .Stdout = "shàn xióng xìn\n"},
    {.Id = "a word list's bad line stops the filter before it converts",
     .Args = {"-d", "bad-words.txt", "utf8.txt"},
     .Stdout = "",
     .Stderr = "pinyin: bad-words.txt:3: 2 syllables for 3 characters\n",
     .Status = 2},
    {.Id = "a word list that cannot be read",
     .Args = {"-d", "no-words.txt"},
     .Stdout = "",
     .Stderr = "pinyin: no-words.txt: No such file or directory\n",
     .Status = 2},

    // Options that make no sense together, each with its reason.
    {.Id = "unknown style",
     .Args = {"--style=bogus"},
     .Stdout = "",
     .Stderr = "pinyin: unknown style: 'bogus' (use plain, marks, numbers, "
               "first, initials, finals, zhuyin)\n" +
               TryHelp,
     .Status = 2},
    {.Id = "tone sandhi without tones",
     .Args = {"--tone-sandhi"},
     .Stdout = "",
     .Stderr = "pinyin: --tone-sandhi changes tones: use it with a style that "
               "writes them (marks, numbers, zhuyin)\n" +
               TryHelp,
     .Status = 2},
    {.Id = "joined words without phrases",
     .Args = {"--join-words", "-t"},
     .Stdout = "",
     .Stderr = "pinyin: --join-words needs -p: words are found in phrase "
               "mode\n" +
               TryHelp,
     .Status = 2},
    {.Id = "slug with keep",
     .Args = {"--slug", "-k"},
     .Stdout = "",
     .Stderr = "pinyin: --slug keeps only letters and digits: it takes no "
               "-k\n" +
               TryHelp,
     .Status = 2},
    {.Id = "slug with an empty separator",
     .Args = {"--slug", "--separator="},
     .Stdout = "",
     .Stderr =
         "pinyin: --slug needs a separator: --separator is empty\n" + TryHelp,
     .Status = 2},

    // What a new user gets wrong, and the hint that sets it right.
    {.Id = "text given as a file name",
     .Args = {"汉字转拼音"},
     .Stdout = "",
     .Stderr = "pinyin: 汉字转拼音: No such file or directory\n"
               "pinyin: to convert text, give it on standard input: echo "
               "TEXT | pinyin\n",
     .Status = 1},
    {.Id = "GBK read as UTF-8",
     .Args = {},
     .Stdin = "\xBA\xBA\xD7\xD6\n",
     .Stdout = "\n",
     .Stderr = "pinyin: -:1: invalid UTF-8\n"
               "pinyin: -: reads as GBK: convert it with -e gbk\n",
     .Status = 1},

    // Help, version, and a failing output.
    {.Id = "version",
     .Args = {"-V"},
     .Stdin = "",
     .Stdout = "pinyin (Mivora Pinyin) 2.0.0\n"},
    {.Id = "a full disk is an error",
     .Args = {"utf8.txt"},
     .Stdin = "",
     .Stdout = "",
     .Stderr = "pinyin: write error: No space left on device\n",
     .Status = 1,
     .StdoutPath = "/dev/full"},
};

// Fixture shared by all three tests: the folder of input files is made once for the whole suite,
// so every case reads the same files, and ClosedPipe adds big.txt to that same folder.
class CommandLine : public testing::Test {
 protected:
  // Runs once before the first test of the suite. Cases name their files without a path, so the
  // files must be in place before any child process starts in the folder.
  static void SetUpTestSuite() {
    // A fresh folder for each run of the suite, so its contents are exactly what WriteInputFiles
    // puts there.
    Folder = std::make_unique<TTempFolder>();
    WriteInputFiles(*Folder);
  }
  // Destroys the folder object once the last test is done. Place dereferences Folder, so it must
  // not be called after this or before SetUpTestSuite.
  static void TearDownTestSuite() { Folder.reset(); }

  // The binary, run in the folder of input files.
  static TFilterPlace Place() {
    // PINYIN_BINARY must be defined by the build, since this file never defines it. The folder is
    // where the binary runs, which is why the cases can say "utf8.txt" or "bad-words.txt" with no
    // directory.
    return {.Program = PINYIN_BINARY, .Folder = Folder->Path()};
  }

  // Inline static, so it needs no definition outside the class. It is null outside the span
  // between suite setup and teardown.
  static inline std::unique_ptr<TTempFolder> Folder;
};

// One test walks the whole table in order, passing each case with the same Place. The inputs come
// from the fixture's files and each case's own standard input, so adding a case means adding one
// entry to Cases, plus a file in WriteInputFiles if it reads one.
TEST_F(CommandLine, Cases) {
  for (const TCase& Case : Cases) TestSupport::ExpectFilterCase(Case, Place());
}

// Checks --help four ways: exit status 0, nothing on standard error, the usage line first, and
// every option spelled as listed. It also checks that the text fits an 80 by 40 terminal, by its
// line count and by each line's width in columns.
TEST_F(CommandLine, HelpNamesEveryOptionOnOneScreen) {
  // Only Id and Args are given here: the help text is checked piece by piece rather than against
  // one exact string, so it can be reworded without touching this test.
  const TChildRun Run =
      TestSupport::RunFilterCase({.Id = "help", .Args = {"--help"}}, Place());
  EXPECT_EQ(Run.ExitStatus, 0);
  EXPECT_EQ(Run.Stderr, "");
  // The usage line must be the very first line, not merely present somewhere in the text.
  EXPECT_TRUE(Run.Stdout.starts_with("Usage: pinyin [OPTION]... [FILE]...\n"));
  // Short and long forms are matched as one string, such as "-i, --initials", so splitting a pair,
  // changing the separator or dropping a short form fails the check. Options that have only a long
  // form are matched by that alone.
  for (const char* Option : {"-e, --encoding=ENC", "-i, --initials",
                             "-u, --mark-unknown", "-k, --keep",
                             "--mode=N",           "-p, --phrases",
                             "-n, --max-len=N",    "-w, --whole",
                             "-h, --help",         "-V, --version",
                             "-s, --style=STYLE",  "--tone-sandhi",
                             "-t, --text",         "--slug",
                             "--separator=TEXT",   "--join-words",
                             "-a, --all-readings", "--classical",
                             "-d, --words=FILE",   "-N, --names"}) {
    // Streaming the option into the failure message names the one that is missing, since a single
    // run may lack several.
    EXPECT_NE(Run.Stdout.find(Option), std::string::npos) << Option;
  }
  // A terminal of 80 by 40 shows it whole.
  EXPECT_LE(std::count(Run.Stdout.begin(), Run.Stdout.end(), '\n'), 40);
  // Walks the output one line at a time. The loop stops when no further line feed is found, so any
  // text after the last line feed is never measured.
  std::size_t LineStart = 0;
  for (std::size_t End;
       (End = Run.Stdout.find('\n', LineStart)) != std::string::npos;
       LineStart = End + 1) {
    const std::string_view Line =
        std::string_view(Run.Stdout).substr(LineStart, End - LineStart);
    // Columns, not bytes: the examples hold Chinese of three bytes a
    // character, two columns wide.
    std::size_t Columns = 0;
    // Counts every byte that is not a UTF-8 continuation byte (bit pattern 10xxxxxx), so each
    // character counts once, whatever its length: "Usage" counts 5, and 汉字, six bytes, counts 2.
    for (const char Byte : Line)
      if ((static_cast<unsigned char>(Byte) & 0xC0) != 0x80) ++Columns;
    EXPECT_LE(Columns, 80u) << Line;
  }
}

// `pinyin big.txt | head -1`: once the reader has gone, the filter ends the
// way its caller asked for. Normally SIGPIPE ends it without a word; a caller
// that ignores SIGPIPE hears of the closed output as of any failed write, as
// cat tells it.
struct TClosedPipeCase {
  // Shown by SCOPED_TRACE, so a failure names the case it came from.
  const char* Id;
  // Passed to RunChild as SigpipeIgnored: whether the child starts with SIGPIPE ignored, as if its
  // caller had set it so.
  bool CallerIgnoresSigpipe;
  // The signal expected to end the child, or 0 when it should exit on its own.
  int Signal;
  // The expected exit status, -1 in the case where SIGPIPE ends the child, and 1 when the failed
  // write is reported.
  int ExitStatus;
  // The exact standard error expected: empty for the quiet end, and a write-error line naming the
  // broken pipe otherwise.
  std::string Stderr;
};

// Two cases, one for each way a caller can treat SIGPIPE, run against the same input in the same
// test.
const TClosedPipeCase ClosedPipeCases[] = {
    {"SIGPIPE ends the filter quietly", false, SIGPIPE, -1, ""},
    {"a caller that ignores SIGPIPE gets a write error", true, 0, 1,
     "pinyin: write error: Broken pipe\n"},
};

// Builds one big input shared by both cases, so large that the filter is still writing when the
// reader goes away.
TEST_F(CommandLine, ClosedPipe) {
  // The pinyin of one input line under the default options. The Chinese is converted, "Hello" is
  // kept, and ", " and "!" are dropped, so "Hello" and "shi" meet with no space, as in the
  // "punctuation and spaces dropped" case.
  const std::string_view Line = "han zi zhuan pin yin Helloshi jie\n";
  std::string Big, Pinyin;
  // Repeats until the input reaches at least 8 MiB, far beyond what a pipe buffer holds. The
  // filter must then block on its output and meet the closed pipe, rather than finish before the
  // reader goes. Pinyin grows by one line for each input line, so it ends as the whole expected
  // output.
  while (Big.size() < 8 * 1024 * 1024) {
    Big += "汉字转拼音 Hello, 世界!\n";
    Pinyin += Line;
  }
  // Written into the suite's folder so the child finds it by its bare name, and it stays there for
  // the rest of the suite.
  Folder->Write("big.txt", Big);

  for (const TClosedPipeCase& Case : ClosedPipeCases) {
    SCOPED_TRACE(Case.Id);
    // CloseOutputAfter has the reading end closed early, as head would close it, and
    // SigpipeIgnored sets how the child starts with regard to SIGPIPE.
    const TChildRun Run =
        TestSupport::RunChild({.Program = PINYIN_BINARY,
                               .Args = {"big.txt"},
                               .Folder = Folder->Path(),
                               .CloseOutputAfter = 1,
                               .SigpipeIgnored = Case.CallerIgnoresSigpipe});
    // What came before the reader went is the start of the pinyin.
    EXPECT_FALSE(Run.Stdout.empty());
    // Output can stop anywhere, even in the middle of a line, so only a prefix of the full pinyin
    // is required, never a whole number of lines.
    EXPECT_TRUE(std::string_view(Pinyin).starts_with(Run.Stdout));
    // With SIGPIPE in force, the signal ends the child, so there is no exit status to compare and
    // nothing on standard error. With it ignored, the write fails instead and is reported like the
    // full-disk case, with status 1.
    EXPECT_EQ(Run.Signal, Case.Signal);
    EXPECT_EQ(Run.ExitStatus, Case.ExitStatus);
    EXPECT_EQ(Run.Stderr, Case.Stderr);
  }
}

}  // namespace
