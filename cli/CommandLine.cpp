/*
 * Turns the filter's arguments into a TCommandLine by running getopt_long over a private copy of
 * argv. Options that carry values go through small parsers that return either the value or a
 * TUsageError, and the first error, getopt_long's own included, ends parsing with Action
 * UsageError and a ready message. Flags that act on each other are gathered in locals and settled
 * after the scan, and then CheckCombinations rejects sets that contradict each other.
 * ReadWordLists is a later, separate step over the parsed settings.
 */
#include "cli/CommandLine.h"

#include <getopt.h>
#include <strings.h>

#include <charconv>
#include <optional>
#include <string>
#include <variant>

#include "pinyin/Styles.h"

namespace Cli {
namespace {

// HelpText hands this out as it stands; every option it names has an entry in LongOptions, and a
// new option needs both.
constexpr std::string_view Help =
    "Usage: pinyin [OPTION]... [FILE]...\n"
    "Write the Hanyu Pinyin of each FILE, one line of pinyin for each line.\n"
    "With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  -s, --style=STYLE     plain (the default: han), marks (h\xC3\xA0n), "
    "numbers\n"
    "                        (han4), first, initials, finals or zhuyin\n"
    "      --tone-sandhi     \xE4\xB8\x80 and \xE4\xB8\x8D as spoken before a "
    "syllable (y\xC3\xAD g\xC3\xA8)\n"
    "  -p, --phrases         let words choose the readings (yin hang, xing "
    "zou)\n"
    "  -t, --text            keep the rest of the text as it stands\n"
    "      --slug            lower-case syllables and words joined by '-'\n"
    "      --separator=TEXT  what -t and --slug put between syllables\n"
    "      --join-words      write a word's syllables together (with -p)\n"
    "  -d, --words=FILE      read words of one's own first (a line: "
    "\xE8\xAF\x8D\xE8\xAF\xAD ci2 yu3)\n"
    "  -N, --names           read each line as a person's name (\xE5\x8D\x95 "
    "shan, \xE6\x9B\xBE zeng)\n"
    "  -a, --all-readings    every reading of a character (zhong/chong)\n"
    "      --classical       with -a, the rare and classical readings too\n"
    "  -i, --initials        first letter of each syllable only\n"
    "  -u, --mark-unknown    write \"?\" for a character without reading\n"
    "  -k, --keep            keep punctuation, spaces and other single bytes\n"
    "      --mode=N          the conversion's mode bits as one number\n"
    "  -n, --max-len=N       cut the pinyin of each line to N bytes\n"
    "  -w, --whole           convert each input as one text, as the window "
    "does\n"
    "  -e, --encoding=ENC    utf-8 (the default), gbk or gb18030; the output\n"
    "                        is in the same encoding\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "\n"
    "Examples:\n"
    "  echo \xE6\xB1\x89\xE5\xAD\x97\xE8\xBD\xAC\xE6\x8B\xBC\xE9\x9F\xB3 | "
    "pinyin               han zi zhuan pin yin\n"
    "  echo \xE9\x93\xB6\xE8\xA1\x8C\xE8\xA1\x8C\xE9\x95\xBF | pinyin -p -s "
    "marks      y\xC3\xADn h\xC3\xA1ng h\xC3\xA1ng zh\xC7\x8Eng\n"
    "  echo 'Hello \xE4\xB8\x96\xE7\x95\x8C\xEF\xBC\x81' | pinyin -t    Hello "
    "shi jie!\n"
    "\n"
    "Exit status: 0 if all went well, 1 if an input could not be read or held\n"
    "bytes of no character (the rest is converted all the same), 2 for a bad\n"
    "option. The manual page pinyin(1) tells the rest.\n";

// MIVORA_VERSION must expand to a string literal, since it is joined to its neighbours at compile
// time, so the build has to define it.
constexpr std::string_view Version =
    "pinyin (Mivora Pinyin) " MIVORA_VERSION "\n";

// Long-only options take values from 256 up, above any character getopt_long returns for a short
// option, so the switch can tell them apart.
enum : int {
  ModeOption = 256,
  ToneSandhiOption,
  SlugOption,
  SeparatorOption,
  JoinWordsOption,
  ClassicalOption
};

// getopt_long also takes any unambiguous prefix of these names, so --sep means --separator;
// LongName and GetoptError skip the all-null end entry by testing name.
const option LongOptions[] = {
    {"encoding", required_argument, nullptr, 'e'},
    {"style", required_argument, nullptr, 's'},
    {"tone-sandhi", no_argument, nullptr, ToneSandhiOption},
    {"text", no_argument, nullptr, 't'},
    {"slug", no_argument, nullptr, SlugOption},
    {"separator", required_argument, nullptr, SeparatorOption},
    {"join-words", no_argument, nullptr, JoinWordsOption},
    {"all-readings", no_argument, nullptr, 'a'},
    {"classical", no_argument, nullptr, ClassicalOption},
    {"words", required_argument, nullptr, 'd'},
    {"names", no_argument, nullptr, 'N'},
    {"initials", no_argument, nullptr, 'i'},
    {"mark-unknown", no_argument, nullptr, 'u'},
    {"keep", no_argument, nullptr, 'k'},
    {"mode", required_argument, nullptr, ModeOption},
    {"max-len", required_argument, nullptr, 'n'},
    {"phrases", no_argument, nullptr, 'p'},
    {"whole", no_argument, nullptr, 'w'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

constexpr std::string_view TryHelp =
    "Try 'pinyin --help' for more information.\n";

// A bad option or value: the message's first words, without "pinyin: ".
struct TUsageError {
  std::string What;
};

// A whole decimal int, or what is wrong with the text: no blanks, no
// trailing text, nothing that would wrap around beyond the range of int.
std::variant<int, TUsageError> ParseInt(const char* Text, const char* What) {
  const std::string_view Digits(Text);
  int Value = 0;
  // from_chars takes an optional minus but no plus and no leading blanks, so '+5' and ' 5' are
  // invalid while '-5' parses; -n rejects negatives itself.
  const auto [End, Error] =
      std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
  // Out of range is tested first, so that '99999999999' is reported as too large rather than as
  // invalid.
  if (Error == std::errc::result_out_of_range)
    return TUsageError{std::string(What) + " out of range: '" + Text + "'"};
  // End short of the text's end means trailing characters: '12x' parses 12 and stops at x, so it
  // is rejected.
  if (Error != std::errc{} || End != Digits.data() + Digits.size() ||
      Digits.empty())
    return TUsageError{"invalid " + std::string(What) + ": '" + Text + "'"};
  return Value;
}

std::variant<TEncoding, TUsageError> ParseEncoding(const char* Name) {
  // Names compare without regard to case, so 'UTF-8' and 'Utf8' both give UTF-8.
  for (const char* Utf8 : {"utf-8", "utf8"})
    if (strcasecmp(Name, Utf8) == 0) return TEncoding::Utf8;
  // GBK holds GB2312 (EUC-CN) whole, with the same codes.
  for (const char* Gbk : {"gbk", "cp936", "gb2312", "euc-cn"})
    if (strcasecmp(Name, Gbk) == 0) return TEncoding::Gbk;
  if (strcasecmp(Name, "gb18030") == 0) return TEncoding::Gb18030;
  return TUsageError{"unknown encoding: '" + std::string(Name) +
                     "' (use utf-8, gbk or gb18030)"};
}

std::variant<IMCode::TStyle, TUsageError> ParseStyle(const char* Name) {
  // StyleNamed gives no value for an unknown name, and the error then lists the names StyleNames
  // returns.
  if (const auto Style = IMCode::StyleNamed(Name)) return *Style;
  return TUsageError{"unknown style: '" + std::string(Name) + "' (use " +
                     std::string(IMCode::StyleNames()) + ")"};
}

// The combinations of options that make no sense, each with its reason.
std::optional<TUsageError> CheckCombinations(const TFilterSettings& Settings,
                                             bool SeparatorGiven, bool Text,
                                             bool Slug) {
  using IMCode::TLayout;
  // Only the first failed check is reported, so the order of these tests decides which message a
  // user with several conflicts sees.
  if (Text && Slug)
    return TUsageError{"-t and --slug are two layouts: choose one"};
  if (Settings.ToneSandhi && !IMCode::StyleWritesTones(Settings.Style))
    return TUsageError{
        "--tone-sandhi changes tones: use it with a style that writes them "
        "(marks, numbers, zhuyin)"};
  if (Settings.JoinWords && Settings.Readings != IMCode::TReadings::Phrases)
    return TUsageError{"--join-words needs -p: words are found in phrase mode"};
  if (Slug && (Settings.Mode & IMCode::pyKeepNonAlnum))
    return TUsageError{"--slug keeps only letters and digits: it takes no -k"};
  if (Slug && Settings.AllReadings)
    return TUsageError{"--slug writes one reading a character: it takes no -a"};
  // Layout was set from -t or --slug before this is called, so Pinyin here means neither was
  // given.
  if (SeparatorGiven && Settings.Layout == TLayout::Pinyin)
    return TUsageError{"--separator is the separator of -t and --slug"};
  // --slug supplies '-' as separator, so this fires only when --separator was given an empty
  // value, which replaces that '-'.
  if (Slug && Settings.Separator.empty())
    return TUsageError{"--slug needs a separator: --separator is empty"};
  if (Settings.Separator.size() > IMCode::LongestSeparator)
    return TUsageError{"--separator is longer than " +
                       std::to_string(IMCode::LongestSeparator) + " bytes"};
  return std::nullopt;
}

std::string LongName(int Value) {
  // A linear search by returned value; a value without a long name, such as an unknown short
  // option, gives an empty string.
  for (const option& Option : LongOptions)
    if (Option.name && Option.val == Value) return Option.name;
  return {};
}

// What getopt_long found wrong, in the words glibc's getopt uses when it
// prints them itself. Found is what it returned: ':' for a missing argument,
// '?' for the rest; Element is the argument before optind, which is the long
// option at fault whenever there is one (a short option at fault may sit in
// an argument after it, as -x in "--keep -xy").
TUsageError GetoptError(int Found, std::string_view Element) {
  const bool Long = Element.starts_with("--");
  const std::string Short(1, static_cast<char>(optopt));
  if (Found == ':') {
    return {Long ? "option '--" + LongName(optopt) + "' requires an argument"
                 : "option requires an argument -- '" + Short + "'"};
  }
  if (optopt == 0) {
    // A long option that names none of them, or more than one.
    std::string_view Name = Element.substr(2);
    // A value after '=' is cut off before matching, so '--s=x' looks for names starting with 's':
    // style, slug and separator.
    Name = Name.substr(0, Name.find('='));
    std::string Candidates;
    for (const option& Option : LongOptions)
      if (Option.name && std::string_view(Option.name).starts_with(Name))
        Candidates += " '--" + std::string(Option.name) + "'";
    if (Candidates.empty())
      return {"unrecognized option '" + std::string(Element) + "'"};
    return {"option '" + std::string(Element) +
            "' is ambiguous; possibilities:" + Candidates};
  }
  // A short option that is none of them is never the value of a long one:
  // those are all short options too.
  if (Long && !LongName(optopt).empty())
    return {"option '--" + LongName(optopt) + "' doesn't allow an argument"};
  return {"invalid option -- '" + Short + "'"};
}

TCommandLine UsageError(const TUsageError& Error) {
  TCommandLine Command;
  Command.Action = TCommandLine::TAction::UsageError;
  // The message ends with the --help hint, so the caller can write it to standard error unchanged.
  Command.Message = "pinyin: " + Error.What + "\n" + std::string(TryHelp);
  return Command;
}

}  // namespace

TCommandLine ParseCommandLine(int Argc, char* const* Argv) {
  // getopt_long permutes the arguments it is given: it gets a copy, which
  // starts with a program name also when the caller gave none.
  static char ProgramName[] = "pinyin";
  // Args ends with a null pointer as argv does; the count given to getopt_long leaves it out, and
  // an Argc of 0 or 1 leaves only the program name.
  std::vector<char*> Args{ProgramName};
  for (int I = 1; I < Argc; ++I) Args.push_back(Argv[I]);
  Args.push_back(nullptr);

  TCommandLine Command;
  TFilterSettings& Settings = Command.Settings;
  // FlagMode gathers -i, -u and -k; a --mode value in RawMode replaces it whole at the end,
  // whatever order the options came in.
  int FlagMode = IMCode::pyFullSyllable;
  std::optional<int> RawMode;
  std::optional<std::string> Separator;
  // -t and --slug are only recorded during the scan, so that layout and separator can be settled
  // after it whatever the order.
  bool Text = false, Slug = false;
  // With glibc's getopt_long, optind of 0 rather than 1 also resets its inner state, so this
  // function can run more than once in a process.
  optind = 0;  // start a fresh scan
  opterr = 0;  // the messages go back to the caller, not to standard error
  for (;;) {
    // The leading ':' tells a missing argument (':') from the rest ('?').
    const int Option =
        getopt_long(static_cast<int>(Args.size() - 1), Args.data(),
                    ":e:s:tad:Nin:pukwhV", LongOptions, nullptr);
    if (Option == -1) break;
    switch (Option) {
      case 'e': {
        const auto Encoding = ParseEncoding(optarg);
        if (const auto* Error = std::get_if<TUsageError>(&Encoding))
          return UsageError(*Error);
        Settings.Encoding = std::get<TEncoding>(Encoding);
        break;
      }
      case 's': {
        const auto Style = ParseStyle(optarg);
        if (const auto* Error = std::get_if<TUsageError>(&Style))
          return UsageError(*Error);
        Settings.Style = std::get<IMCode::TStyle>(Style);
        break;
      }
      case ToneSandhiOption:
        Settings.ToneSandhi = true;
        break;
      case 't':
        Text = true;
        break;
      case SlugOption:
        Slug = true;
        break;
      case SeparatorOption:
        Separator = optarg;
        break;
      case JoinWordsOption:
        Settings.JoinWords = true;
        break;
      case 'a':
        Settings.AllReadings = true;
        break;
      case 'd':
        Settings.WordFiles.emplace_back(optarg);
        break;
      case 'N':
        Settings.Names = true;
        break;
      case ClassicalOption:
        // The classical readings come after the modern ones.
        Settings.AllReadings = Settings.ClassicalReadings = true;
        break;
      case 'i':
        FlagMode &= ~IMCode::pyFullSyllable;
        break;
      case 'u':
        FlagMode |= IMCode::pyMarkUnknown;
        break;
      case 'k':
        FlagMode |= IMCode::pyKeepNonAlnum;
        break;
      case ModeOption: {
        const auto Mode = ParseInt(optarg, "mode");
        if (const auto* Error = std::get_if<TUsageError>(&Mode))
          return UsageError(*Error);
        RawMode = std::get<int>(Mode);
        break;
      }
      case 'n': {
        const auto MaxLen = ParseInt(optarg, "max length");
        if (const auto* Error = std::get_if<TUsageError>(&MaxLen))
          return UsageError(*Error);
        // A cut of fewer than no bytes is a slip, not a request for empty
        // lines.
        if (std::get<int>(MaxLen) < 0)
          return UsageError({"invalid max length: '" + std::string(optarg) +
                             "' (a number of bytes, 0 or more)"});
        Settings.MaxLen = std::get<int>(MaxLen);
        break;
      }
      case 'p':
        Settings.Readings = IMCode::TReadings::Phrases;
        break;
      case 'w':
        Settings.Whole = true;
        break;
      // Help and version end the scan at once: options after them go unchecked, but an error
      // before them wins, so 'pinyin --bogus -h' fails while 'pinyin -h --bogus' prints help.
      case 'h':
        Command.Action = TCommandLine::TAction::ShowHelp;
        return Command;
      case 'V':
        Command.Action = TCommandLine::TAction::ShowVersion;
        return Command;
      default:
        return UsageError(GetoptError(Option, Args[optind - 1]));
    }
  }
  // Example: '-u --mode=0' gives Mode 0, not pyFullSyllable with pyMarkUnknown.
  Settings.Mode = RawMode.value_or(FlagMode);
  if (Text) Settings.Layout = IMCode::TLayout::Text;
  // The slug's '-' is set first so that a --separator, applied next, replaces it whatever the
  // order on the line.
  if (Slug) {
    Settings.Layout = IMCode::TLayout::Slug;
    Settings.Separator = "-";
  }
  if (Separator) Settings.Separator = *Separator;
  // The user's words and names are read as phrase mode reads.
  if (!Settings.WordFiles.empty() || Settings.Names)
    Settings.Readings = IMCode::TReadings::Phrases;
  // Checked only now, after layout, separator and forced phrase mode are in place, so -d or -N
  // satisfy --join-words without -p.
  if (const auto Error =
          CheckCombinations(Settings, Separator.has_value(), Text, Slug))
    return UsageError(*Error);
  // getopt_long has moved the file names behind the options, so they run from optind to the end;
  // after '--' even names starting with '-' are files.
  for (int I = optind; I < static_cast<int>(Args.size() - 1); ++I)
    Command.Files.emplace_back(Args[I]);
  return Command;
}

std::optional<std::string> ReadWordLists(TFilterSettings& Settings) {
  if (Settings.WordFiles.empty()) return std::nullopt;
  std::vector<std::shared_ptr<const IMCode::TWordList>> Lists;
  try {
    // All files are read before Join, so a TWordListError from any of them leaves Settings.Words
    // as it was and reports the first list that fails.
    for (const std::string& File : Settings.WordFiles)
      Lists.push_back(IMCode::TWordList::FromFile(File));
  } catch (const IMCode::TWordListError& Error) {
    return "pinyin: " + std::string(Error.what()) + "\n";
  }
  Settings.Words = IMCode::TWordList::Join(Lists);
  return std::nullopt;
}

std::string_view HelpText() { return Help; }
std::string_view VersionText() { return Version; }

}  // namespace Cli
