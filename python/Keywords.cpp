/*
 * Parses one call of to_pinyin, syllables, slug, lazy_pinyin or pinyin into a TCall. ReadCall
 * matches positional arguments against the function's row in Signatures and keywords against
 * KeywordRows, keeping one object per row. It then runs each row's reader in table order. The
 * readers write Options for the conversion or Spelling for pypinyin's shapes, and mark
 * TextSlugAsked or PypinyinSlugAsked so that slug knows which slug is meant. Last, a
 * pypinyin-shaped call has its options rebuilt by SetPypinyinOptions, while the others get their
 * layout and readings settled and pass CheckTextCall.
 */
#include "python/Keywords.h"

#include <array>
#include <string>
#include <utility>

#include "python/Arguments.h"
#include "python/Words.h"

namespace MivoraPython {

// pypinyin's numbers of its styles: code that passes a number rather than
// the member still gets the style it meant.
const TStyleMember StyleMembers[] = {
    {"NORMAL", 0, IMCode::TPypinyinStyle::Normal},
    {"TONE", 1, IMCode::TPypinyinStyle::Tone},
    {"TONE2", 2, IMCode::TPypinyinStyle::Tone2},
    {"INITIALS", 3, IMCode::TPypinyinStyle::Initials},
    {"FIRST_LETTER", 4, IMCode::TPypinyinStyle::FirstLetter},
    {"FINALS", 5, IMCode::TPypinyinStyle::Finals},
    {"FINALS_TONE", 6, IMCode::TPypinyinStyle::FinalsTone},
    {"FINALS_TONE2", 7, IMCode::TPypinyinStyle::FinalsTone2},
    {"TONE3", 8, IMCode::TPypinyinStyle::Tone3},
    {"FINALS_TONE3", 9, IMCode::TPypinyinStyle::FinalsTone3},
};
const std::size_t StyleMemberCount = std::size(StyleMembers);

namespace {

// TFunction values are tested with & against these masks and against KeywordRows' Functions, so
// each function is its own bit. slug is grouped with the text functions here, although ReadStyle
// also lets it take a Style.
constexpr unsigned TextFunctions =
    ToPinyinFunction | SyllablesFunction | SlugFunction;
constexpr unsigned PypinyinFunctions = LazyPinyinFunction | PinyinFunction;
constexpr unsigned AllFunctions = TextFunctions | PypinyinFunctions;

std::string TypeName(py::handle Value) { return Py_TYPE(Value.ptr())->tp_name; }

// Same message form as the WrongType in Arguments.cpp, but named by the call, as in "slug(): style
// must be str or Style, not float".
[[noreturn]] void WrongType(const TCall& Call, const char* Name,
                            py::handle Value, const char* Expected) {
  throw py::type_error(std::string(Call.Name) + "(): " + Name + " must be " +
                       Expected + ", not " + TypeName(Value));
}

[[noreturn]] void BadValue(const TCall& Call, const std::string& Why) {
  throw py::value_error(std::string(Call.Name) + "(): " + Why);
}

bool IsInteger(py::handle Value) {
  return PyLong_Check(Value.ptr()) && !PyBool_Check(Value.ptr());
}

// PyUnicode_AsUTF8AndSize fails for a str holding a lone surrogate, and the Python error it sets
// is rethrown as is. The size keeps any NUL inside the text.
std::string Utf8Of(py::handle Value) {
  Py_ssize_t Size = 0;
  const char* Data = PyUnicode_AsUTF8AndSize(Value.ptr(), &Size);
  if (!Data) throw py::error_already_set();
  return std::string(Data, static_cast<std::size_t>(Size));
}

// Gives "Style.NORMAL, Style.TONE, ..." in StyleMembers' order, for the unknown-style message.
std::string StyleMemberNames() {
  std::string Names;
  for (const TStyleMember& Member : StyleMembers) {
    Names += Names.empty() ? "Style." : ", Style.";
    Names += Member.Name;
  }
  return Names;
}

// A style of pypinyin: a member of Style, or its number.
void ReadPypinyinStyle(py::handle Value, TCall& Call) {
  // bool is refused, since True would otherwise read as 1, which is TONE.
  if (!IsInteger(Value)) WrongType(Call, "style", Value, "Style");
  int Overflow = 0;
  const long long Number = PyLong_AsLongLongAndOverflow(Value.ptr(), &Overflow);
  if (Number == -1 && PyErr_Occurred()) throw py::error_already_set();
  for (const TStyleMember& Member : StyleMembers) {
    // On overflow Number is -1 with no error set. Requiring Overflow == 0 keeps such an int from
    // matching any member, so it ends in BadValue as 12 does.
    if (Overflow == 0 && Member.Value == Number) {
      Call.Spelling.Style = Member.Style;
      return;
    }
  }
  BadValue(Call, "unknown style: " + py::repr(Value).cast<std::string>() +
                     " (use " + StyleMemberNames() + ")");
}

// A style of the conversion, by its name.
void ReadStyleName(py::handle Value, TCall& Call) {
  const std::string Name = Utf8Of(Value);
  const auto Style = IMCode::StyleNamed(Name);
  if (!Style)
    BadValue(Call, "unknown style: '" + Name + "' (use " +
                       std::string(IMCode::StyleNames()) + ")");
  Call.Options.Style = *Style;
}

void ReadStyle(py::handle Value, TCall& Call) {
  // pypinyin's functions take only a Style or its number. slug takes either and records which slug
  // the type asks for. to_pinyin and syllables take only a name.
  if (Call.Function & PypinyinFunctions) return ReadPypinyinStyle(Value, Call);
  if (Call.Function == SlugFunction) {
    if (PyUnicode_Check(Value.ptr())) {
      Call.TextSlugAsked = true;
      return ReadStyleName(Value, Call);
    }
    if (IsInteger(Value)) {
      Call.PypinyinSlugAsked = true;
      return ReadPypinyinStyle(Value, Call);
    }
    WrongType(Call, "style", Value, "str or Style");
  }
  if (!PyUnicode_Check(Value.ptr())) WrongType(Call, "style", Value, "str");
  ReadStyleName(Value, Call);
}

// heteronym, errors and strict mark the call as asking for pypinyin's slug, whatever their value;
// tone_sandhi, phrases, join_words and a str style mark the text's slug. Only slug looks at the
// two marks.
void ReadHeteronym(py::handle Value, TCall& Call) {
  Call.Heteronym = FlagArgument(Value, Call.Name, "heteronym");
  Call.PypinyinSlugAsked = true;
}

void ReadErrors(py::handle Value, TCall& Call) {
  Call.PypinyinSlugAsked = true;
  if (PyUnicode_Check(Value.ptr())) {
    const std::string Name = Utf8Of(Value);
    if (Name == "default")
      Call.Errors = TErrors::Default;
    else if (Name == "ignore")
      Call.Errors = TErrors::Ignore;
    else if (Name == "replace")
      Call.Errors = TErrors::Replace;
    else
      BadValue(Call, "unknown errors: '" + Name +
                         "' (use 'default', 'ignore', 'replace' or a "
                         "callable)");
    return;
  }
  if (!PyCallable_Check(Value.ptr()))
    WrongType(Call, "errors", Value, "str or callable");
  Call.Errors = TErrors::Callable;
  Call.ErrorsCallable = Value;
}

void ReadStrict(py::handle Value, TCall& Call) {
  Call.Spelling.Strict = FlagArgument(Value, Call.Name, "strict");
  Call.PypinyinSlugAsked = true;
}

void ReadVToU(py::handle Value, TCall& Call) {
  Call.Spelling.VToU = FlagArgument(Value, Call.Name, "v_to_u");
}

void ReadNeutralToneWithFive(py::handle Value, TCall& Call) {
  Call.Spelling.NeutralToneWithFive =
      FlagArgument(Value, Call.Name, "neutral_tone_with_five");
}

void ReadToneSandhi(py::handle Value, TCall& Call) {
  Call.Options.ToneSandhi = FlagArgument(Value, Call.Name, "tone_sandhi");
  Call.TextSlugAsked = true;
}

// With Bit 2 and Mode 7, On keeps 7 and off gives 5; other bits are untouched.
void SetModeBit(TCall& Call, int Bit, bool On) {
  Call.Options.Mode = On ? Call.Options.Mode | Bit : Call.Options.Mode & ~Bit;
}

// The flag is inverted: initials=True turns whole syllables off, and initials=False turns them on.
void ReadInitials(py::handle Value, TCall& Call) {
  SetModeBit(Call, IMCode::pyFullSyllable,
             !FlagArgument(Value, Call.Name, "initials"));
}

void ReadMarkUnknown(py::handle Value, TCall& Call) {
  SetModeBit(Call, IMCode::pyMarkUnknown,
             FlagArgument(Value, Call.Name, "mark_unknown"));
}

void ReadKeep(py::handle Value, TCall& Call) {
  SetModeBit(Call, IMCode::pyKeepNonAlnum,
             FlagArgument(Value, Call.Name, "keep"));
}

// A cut of fewer than no bytes is a slip, not a request for empty lines;
// every cut beyond the pinyin's length acts alike.
void ReadMaxLen(py::handle Value, TCall& Call) {
  if (Value.is_none()) {
    Call.Options.MaxLen = IMCode::NoLimit;
    return;
  }
  if (!IsInteger(Value)) WrongType(Call, "max_len", Value, "int");
  // The sign is tested on the Python int itself, so -1 and -10**30 both get ValueError instead of
  // being clamped to 0. Only after that does ClampedIntArgument cap large values at NoLimit,
  // 10**30 included.
  if (PyObject_RichCompareBool(Value.ptr(), py::int_(0).ptr(), Py_LT) == 1)
    BadValue(Call, "invalid max_len: " + py::repr(Value).cast<std::string>() +
                       " (a number of bytes, 0 or more)");
  Call.Options.MaxLen =
      ClampedIntArgument(Value, 0, IMCode::NoLimit, Call.Name, "max_len");
}

void ReadPhrases(py::handle Value, TCall& Call) {
  Call.Options.Readings = FlagArgument(Value, Call.Name, "phrases")
                              ? IMCode::TReadings::Phrases
                              : IMCode::TReadings::Table;
  Call.TextSlugAsked = true;
}

void ReadKeepText(py::handle Value, TCall& Call) {
  Call.KeepText = FlagArgument(Value, Call.Name, "keep_text");
}

void ReadJoinWords(py::handle Value, TCall& Call) {
  Call.Options.JoinWords = FlagArgument(Value, Call.Name, "join_words");
  Call.TextSlugAsked = true;
}

// None is to_pinyin's default: the layout's own separator.
void ReadSeparator(py::handle Value, TCall& Call) {
  // Only to_pinyin takes None; for slug, None is a TypeError that names str. A given str sets
  // SeparatorGiven, which CheckTextCall refuses for the plain pinyin layout.
  if (Value.is_none() && Call.Function == ToPinyinFunction) return;
  if (!PyUnicode_Check(Value.ptr()))
    WrongType(Call, "separator", Value,
              Call.Function == ToPinyinFunction ? "str or None" : "str");
  Call.Options.Separator = Utf8Of(Value);
  Call.SeparatorGiven = true;
}

void ReadAllReadings(py::handle Value, TCall& Call) {
  // Rows run in table order, so all_readings is read before classical, and all_readings=False with
  // classical=True still ends with AllReadings set by ReadClassical. The || keeps
  // ClassicalReadings from being undone should that order change.
  Call.Options.AllReadings = FlagArgument(Value, Call.Name, "all_readings") ||
                             Call.Options.ClassicalReadings;
}

// The classical readings come after the modern ones: asking for them asks
// for every reading, as the filter's --classical does.
void ReadClassical(py::handle Value, TCall& Call) {
  if (FlagArgument(Value, Call.Name, "classical"))
    Call.Options.AllReadings = Call.Options.ClassicalReadings = true;
}

// None, a Words, or a list of Words (Words.h).
void ReadWords(py::handle Value, TCall& Call) {
  Call.Options.Words = WordsArgument(Value, Call.Name);
}

void ReadNames(py::handle Value, TCall& Call) {
  Call.Options.Names = FlagArgument(Value, Call.Name, "names");
}

// One row per keyword: its name, the functions that take it as a bit mask, and the reader that
// checks the value and writes it into the TCall.
struct TKeyword {
  const char* Name;
  unsigned Functions;
  void (*Read)(py::handle Value, TCall& Call);
};

// Every keyword of every function. A function's keyword-only parameters
// are the rows that name it, in this order; after "text", some functions
// also take the first of them by position (Positional below).
constexpr TKeyword KeywordRows[] = {
    {"style", AllFunctions, ReadStyle},
    {"heteronym", PinyinFunction | SlugFunction, ReadHeteronym},
    {"errors", PypinyinFunctions | SlugFunction, ReadErrors},
    {"strict", PypinyinFunctions | SlugFunction, ReadStrict},
    {"v_to_u", PypinyinFunctions, ReadVToU},
    {"neutral_tone_with_five", PypinyinFunctions, ReadNeutralToneWithFive},
    {"tone_sandhi", AllFunctions, ReadToneSandhi},
    {"initials", ToPinyinFunction | SyllablesFunction, ReadInitials},
    {"mark_unknown", ToPinyinFunction, ReadMarkUnknown},
    {"keep", ToPinyinFunction, ReadKeep},
    {"max_len", ToPinyinFunction, ReadMaxLen},
    {"phrases", TextFunctions, ReadPhrases},
    {"keep_text", ToPinyinFunction, ReadKeepText},
    {"join_words", ToPinyinFunction | SlugFunction, ReadJoinWords},
    {"separator", ToPinyinFunction | SlugFunction, ReadSeparator},
    {"all_readings", ToPinyinFunction | SyllablesFunction, ReadAllReadings},
    {"classical", ToPinyinFunction | SyllablesFunction, ReadClassical},
    {"words", AllFunctions, ReadWords},
    {"names", AllFunctions, ReadNames},
};
constexpr std::size_t KeywordCount = std::size(KeywordRows);

// A function's name and the parameters that may come by position, "text"
// first: pypinyin's functions take theirs in that library's order.
struct TSignature {
  TFunction Function;
  const char* Name;
  // Unused slots stay null, and ReadCall counts the names up to the first null, so to_pinyin takes
  // one positional argument and lazy_pinyin seven.
  std::array<const char*, 7> Positional;
};

constexpr TSignature Signatures[] = {
    {ToPinyinFunction, "to_pinyin", {"text"}},
    {SyllablesFunction, "syllables", {"text"}},
    {SlugFunction, "slug", {"text", "separator"}},
    {LazyPinyinFunction,
     "lazy_pinyin",
     {"text", "style", "errors", "strict", "v_to_u", "neutral_tone_with_five",
      "tone_sandhi"}},
    {PinyinFunction,
     "pinyin",
     {"text", "style", "heteronym", "errors", "strict", "v_to_u",
      "neutral_tone_with_five"}},
};

const TSignature& SignatureOf(TFunction Function) {
  for (const TSignature& Signature : Signatures)
    if (Signature.Function == Function) return Signature;
  return Signatures[0];
}

// The row of the keyword Name that Function takes; KeywordCount for none.
std::size_t RowOf(TFunction Function, PyObject* Name) {
  // Names are unique in KeywordRows, so the first row whose mask holds Function and whose name is
  // Name is the only one. A keyword that only other functions take, such as initials for
  // lazy_pinyin, gives KeywordCount.
  for (std::size_t Row = 0; Row < KeywordCount; ++Row)
    if ((KeywordRows[Row].Functions & Function) &&
        PyUnicode_CompareWithASCIIString(Name, KeywordRows[Row].Name) == 0)
      return Row;
  return KeywordCount;
}

// Runs before any argument is read, so a passed separator or style overwrites these defaults.
void SetDefaults(TCall& Call) {
  switch (Call.Function) {
    case SlugFunction:
      Call.Options.Layout = IMCode::TLayout::Slug;
      Call.Options.Separator = "-";
      break;
    case PinyinFunction:
      Call.Spelling.Style = IMCode::TPypinyinStyle::Tone;
      break;
    default:
      break;
  }
}

// The combinations that make no sense for the conversion's own layouts,
// with the filter's reasons.
void CheckTextCall(const TCall& Call) {
  // The checks run in this order and the first that fails raises. A call with tone_sandhi in plain
  // style and also join_words without phrases reports the tone_sandhi reason.
  const IMCode::TOptions& Options = Call.Options;
  if (Options.ToneSandhi && !IMCode::StyleWritesTones(Options.Style))
    BadValue(Call,
             "tone_sandhi changes tones: use it with a style that writes "
             "them (marks, numbers, zhuyin)");
  if (Options.JoinWords && Options.Readings != IMCode::TReadings::Phrases)
    BadValue(Call,
             "join_words needs phrases=True: words are found in phrase mode");
  if (Call.SeparatorGiven && Options.Layout == IMCode::TLayout::Pinyin)
    BadValue(Call, "separator is the separator of keep_text=True and slug()");
  if (Options.Layout == IMCode::TLayout::Slug && Options.Separator.empty())
    BadValue(Call, "slug needs a separator: separator is empty");
  // LongestSeparator bounds every separator, including slug's default "-".
  if (Options.Separator.size() > IMCode::LongestSeparator)
    BadValue(Call, "separator is longer than " +
                       std::to_string(IMCode::LongestSeparator) + " bytes");
}

// pypinyin's functions read the stream of readings: words choose by
// default, as in that library, and the records carry tones for every
// style.
// The words that load_phrases_dict and load_single_dict loaded count here,
// under the call's own words.
void SetPypinyinOptions(TCall& Call) {
  // Of what the call set in Options, only tone_sandhi, separator, words and names are kept. Phrase
  // readings and marked tones are forced, and pypinyin's style comes from Spelling instead.
  // LoadedWords() comes first and the call's words after, so the call's words win a word that both
  // give.
  IMCode::TOptions Given = std::move(Call.Options);
  Call.Options = IMCode::TOptions();
  Call.Options.Readings = IMCode::TReadings::Phrases;
  Call.Options.Style = IMCode::TStyle::Marks;
  Call.Options.ToneSandhi = Given.ToneSandhi;
  Call.Options.Separator = std::move(Given.Separator);
  Call.Options.Words = JoinedWords({LoadedWords(), std::move(Given.Words)});
  Call.Options.Names = Given.Names;
}

}  // namespace

TCall ReadCall(TFunction Function, PyObject* Args, PyObject* Keywords) {
  const TSignature& Signature = SignatureOf(Function);
  TCall Call;
  Call.Function = Function;
  Call.Name = Signature.Name;
  SetDefaults(Call);

  // Counts the names in the function's Positional row up to the first null.
  std::size_t PositionalCount = 0;
  while (PositionalCount < Signature.Positional.size() &&
         Signature.Positional[PositionalCount])
    ++PositionalCount;
  const auto Given = static_cast<std::size_t>(PyTuple_GET_SIZE(Args));
  // For slug("a", "_", "x"), PositionalCount is 2 and Given is 3, which gives "slug() takes at
  // most 2 positional arguments (3 given)".
  if (Given > PositionalCount)
    throw py::type_error(std::string(Call.Name) + "() takes at most " +
                         std::to_string(PositionalCount) + " positional " +
                         (PositionalCount == 1 ? "argument" : "arguments") +
                         " (" + std::to_string(Given) + " given)");
  PyObject* Text = Given > 0 ? PyTuple_GET_ITEM(Args, 0) : nullptr;
  std::array<PyObject*, KeywordCount> Values{};
  // Each positional argument after text goes to the KeywordRows row of the same name. Every name
  // in Signatures is a row that its function takes, so RowOf always finds it.
  for (std::size_t Index = 1; Index < Given; ++Index) {
    const py::str Name(Signature.Positional[Index]);
    Values[RowOf(Function, Name.ptr())] = PyTuple_GET_ITEM(Args, Index);
  }
  Py_ssize_t At = 0;
  PyObject* Name = nullptr;
  PyObject* Value = nullptr;
  // Keywords is null when the call has none. Positional values were stored first, so a keyword
  // that repeats one is caught below.
  while (Keywords && PyDict_Next(Keywords, &At, &Name, &Value)) {
    if (!PyUnicode_Check(Name))
      throw py::type_error(std::string(Call.Name) +
                           "() keywords must be strings");
    // text has no row, so it goes through the Text slot and shares the same duplicate check.
    const bool IsText = PyUnicode_CompareWithASCIIString(Name, "text") == 0;
    const std::size_t Row = IsText ? KeywordCount : RowOf(Function, Name);
    if (!IsText && Row == KeywordCount)
      throw py::type_error("'" + Utf8Of(Name) +
                           "' is an invalid keyword argument for " + Call.Name +
                           "()");
    PyObject*& Slot = IsText ? Text : Values[Row];
    // slug("a", "_", separator="-") reaches this point with the separator row already filled.
    if (Slot)
      throw py::type_error(std::string(Call.Name) +
                           "() got multiple values for argument '" +
                           Utf8Of(Name) + "'");
    Slot = Value;
  }
  if (!Text)
    throw py::type_error(std::string(Call.Name) +
                         "() missing required argument 'text' (pos 1)");
  Call.Text = Text;
  // Readers run in KeywordRows order, not in the order the caller wrote, so every reader sees the
  // rows above it already applied.
  for (std::size_t Row = 0; Row < KeywordCount; ++Row)
    if (Values[Row]) KeywordRows[Row].Read(Values[Row], Call);

  // slug(t, "_", phrases=True, heteronym=False) fails here, because both marks are set by the
  // keywords' presence.
  if (Call.Function == SlugFunction && Call.TextSlugAsked &&
      Call.PypinyinSlugAsked)
    BadValue(Call,
             "a Style, heteronym, errors and strict ask for pypinyin's slug; "
             "a style name, phrases, join_words and tone_sandhi for the "
             "slug of the text: choose one");
  // A pypinyin-shaped call leaves here, so a separator or tone_sandhi given to lazy_pinyin never
  // meets CheckTextCall's tests.
  if (Call.PypinyinShape()) {
    SetPypinyinOptions(Call);
    return Call;
  }
  // Only to_pinyin takes keep_text, so slug keeps the Slug layout that SetDefaults gave it.
  if (Call.KeepText) Call.Options.Layout = IMCode::TLayout::Text;
  // The user's words and names are read as phrase mode reads, as in the
  // filter; phrases=False does not undo that.
  if (Call.Options.Words || Call.Options.Names)
    Call.Options.Readings = IMCode::TReadings::Phrases;
  CheckTextCall(Call);
  return Call;
}

}  // namespace MivoraPython
