#include "python/Words.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "python/Docstrings.h"

namespace MivoraPython {
namespace {

// Lists shorter than this are read with the GIL held, as the conversions
// hold it for short texts.
constexpr std::size_t ReleaseGilFrom = 16 * 1024;

std::string TypeName(py::handle Value) { return Py_TYPE(Value.ptr())->tp_name; }

std::string Utf8Of(py::handle Text) {
  Py_ssize_t Size = 0;
  const char* Data = PyUnicode_AsUTF8AndSize(Text.ptr(), &Size);
  if (!Data) throw py::error_already_set();
  return std::string(Data, static_cast<std::size_t>(Size));
}

// The list of Text, named Name, read without the GIL when it is long; a
// list that cannot be read gives its fault in Fault instead.
std::shared_ptr<const IMCode::TWordList> TryReadList(
    std::string_view Text, const std::string& Name,
    std::optional<IMCode::TWordListError>& Fault) {
  std::optional<py::gil_scoped_release> Release;
  if (Text.size() >= ReleaseGilFrom) Release.emplace();
  try {
    return IMCode::TWordList::FromText(Text, Name);
  } catch (const IMCode::TWordListError& Error) {
    Fault.emplace(Error);
  }
  return nullptr;
}

// The list of Text, named Name; a list that cannot be read is a ValueError
// with the core's words ("words.txt:12: 3 syllables for 2 characters").
std::shared_ptr<const IMCode::TWordList> ReadList(std::string_view Text,
                                                  const std::string& Name) {
  std::optional<IMCode::TWordListError> Fault;
  auto List = TryReadList(Text, Name, Fault);
  if (Fault) throw py::value_error(Fault->what());
  return List;
}

TWords WordsOfText(std::string Source, std::string Name) {
  TWords Words;
  Words.List = ReadList(Source, Name);
  Words.Source = std::move(Source);
  Words.Name = std::move(Name);
  return Words;
}

// The bytes of the file at Path (str, bytes or os.PathLike); an OSError
// of the errno, FileNotFoundError and the like, naming the path.
std::string ReadFile(py::handle Path) {
  PyObject* Encoded = nullptr;
  if (!PyUnicode_FSConverter(Path.ptr(), &Encoded))
    throw py::error_already_set();
  const py::object Bytes = py::reinterpret_steal<py::object>(Encoded);
  const char* const Name = PyBytes_AS_STRING(Bytes.ptr());
  std::string Text;
  int Error = 0;
  {
    const py::gil_scoped_release Release;
    if (std::FILE* const File = std::fopen(Name, "rb")) {
      char Block[1 << 16];
      std::size_t Read = 0;
      while ((Read = std::fread(Block, 1, sizeof Block, File)) > 0)
        Text.append(Block, Read);
      if (std::ferror(File)) Error = errno ? errno : EIO;
      std::fclose(File);
    } else {
      Error = errno;
    }
  }
  if (Error != 0) {
    errno = Error;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, Path.ptr());
    throw py::error_already_set();
  }
  return Text;
}

// The path as the errors of the list name it: as written, decoded as the
// file system encodes names.
std::string PathName(py::handle Path) {
  PyObject* Decoded = nullptr;
  if (!PyUnicode_FSDecoder(Path.ptr(), &Decoded)) throw py::error_already_set();
  const py::object Name = py::reinterpret_steal<py::object>(Decoded);
  PyObject* Utf8 =
      PyUnicode_AsEncodedString(Name.ptr(), "utf-8", "backslashreplace");
  if (!Utf8) throw py::error_already_set();
  const py::object Held = py::reinterpret_steal<py::object>(Utf8);
  return std::string(PyBytes_AS_STRING(Utf8),
                     static_cast<std::size_t>(PyBytes_GET_SIZE(Utf8)));
}

// The entries of a mapping (Words(), load_phrases_dict, load_single_dict)
// written as the lines of a list, one line per entry, so that the core's
// reader checks them as it checks a file, and its fault on a line is told
// of the entry.
class TEntryLines {
 public:
  explicit TEntryLines(const char* Function) : Function(Function) {
    // The first line is empty: a word that starts with U+FEFF must not be
    // taken for a byte order mark.
    Text = "\n";
  }

  // An entry: the word and its syllables, Shown as the entry is named in
  // messages. The blanks, '#' and line feeds that the list format reads
  // as its own are refused here with the reader's words.
  void Add(std::string_view Word, const std::vector<std::string>& Syllables,
           std::string Shown) {
    if (Word.empty()) Refuse(Shown, "an empty word");
    for (const char Byte : Word)
      if (IsFormatByte(Byte))
        Refuse(Shown, "\"" + std::string(1, Byte) +
                          "\" is no Chinese character of GBK");
    Text += Word;
    for (const std::string& Syllable : Syllables) {
      for (const char Byte : Syllable)
        if (IsFormatByte(Byte))
          Refuse(Shown, "unknown syllable \"" + Syllable + "\"");
      Text += ' ';
      Text += Syllable;
    }
    Text += '\n';
    Names.push_back(std::move(Shown));
  }

  // The list of the entries; an entry that the reader refuses is a
  // ValueError that names it, with the reader's reason.
  std::shared_ptr<const IMCode::TWordList> Read() const {
    std::optional<IMCode::TWordListError> Fault;
    auto List = TryReadList(Text, Function, Fault);
    if (Fault) {
      // Line 1 is the empty one; entries start on line 2.
      const std::uint64_t Entry = Fault->Line() - 2;
      Refuse(Entry < Names.size() ? Names[Entry] : std::string(Function),
             Fault->Reason());
    }
    return List;
  }

  const std::string& Source() const { return Text; }

 private:
  static bool IsFormatByte(char Byte) {
    return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\v' ||
           Byte == '\f' || Byte == '\n' || Byte == '#';
  }

  [[noreturn]] void Refuse(const std::string& Shown,
                           const std::string& Reason) const {
    throw py::value_error(std::string(Function) + "(): " + Shown + ": " +
                          Reason);
  }

  const char* Function;
  std::string Text;
  std::vector<std::string> Names;
};

std::string Shown(py::handle Key) { return py::repr(Key).cast<std::string>(); }

// The pairs of a mapping, or a TypeError.
py::list ItemsOf(py::handle Mapping, const char* Function, const char* Name,
                 const char* Expected) {
  if (!PyDict_Check(Mapping.ptr()) && !py::hasattr(Mapping, "items"))
    throw py::type_error(std::string(Function) + "(): " + Name + " must be " +
                         Expected + ", not " + TypeName(Mapping));
  PyObject* Items = PyMapping_Items(Mapping.ptr());
  if (!Items) throw py::error_already_set();
  return py::reinterpret_steal<py::list>(Items);
}

std::string KeyText(py::handle Key, const char* Function) {
  if (!PyUnicode_Check(Key.ptr()))
    throw py::type_error(std::string(Function) +
                         "(): a word must be str, not " + TypeName(Key));
  return Utf8Of(Key);
}

bool IsBlank(char Byte) {
  return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\v' ||
         Byte == '\f';
}

// The syllables of a str, separated by blanks.
std::vector<std::string> SplitSyllables(std::string_view Text) {
  std::vector<std::string> Syllables;
  std::size_t At = 0;
  while (At < Text.size()) {
    while (At < Text.size() && IsBlank(Text[At])) ++At;
    std::size_t End = At;
    while (End < Text.size() && !IsBlank(Text[End])) ++End;
    if (End > At) Syllables.emplace_back(Text.substr(At, End - At));
    At = End;
  }
  return Syllables;
}

// A str of a value, or a TypeError that says what the value should be.
std::string StrOf(py::handle Value, const char* Function, const char* What) {
  if (!PyUnicode_Check(Value.ptr()))
    throw py::type_error(std::string(Function) + "(): " + What +
                         " must be str, not " + TypeName(Value));
  return Utf8Of(Value);
}

// The items of a list or tuple, or a TypeError.
py::sequence SequenceOf(py::handle Value, const char* Function,
                        const char* What) {
  if (!PyList_Check(Value.ptr()) && !PyTuple_Check(Value.ptr()))
    throw py::type_error(std::string(Function) + "(): " + What +
                         " must be a list, not " + TypeName(Value));
  return py::reinterpret_borrow<py::sequence>(Value);
}

// pypinyin's TONE2 writes the tone's digit after the vowel that carries
// the mark (zho1ng); the list format wants it at the end (zhong1).
std::string ToneDigitLast(std::string Syllable) {
  for (std::size_t At = 0; At < Syllable.size(); ++At) {
    if (Syllable[At] >= '0' && Syllable[At] <= '9') {
      const char Digit = Syllable[At];
      Syllable.erase(At, 1);
      Syllable += Digit;
      break;
    }
  }
  return Syllable;
}

// The style= of load_phrases_dict and load_single_dict: 'default' for
// readings with tone marks, 'tone2' for pypinyin's TONE2.
bool ReadsTone2(py::handle Style, const char* Function) {
  if (!Style) return false;
  const std::string Name = StrOf(Style, Function, "style");
  if (Name == "default") return false;
  if (Name == "tone2") return true;
  throw py::value_error(std::string(Function) + "(): unknown style: '" + Name +
                        "' (use 'default' or 'tone2')");
}

// The first reading of a character in a pypinyin dictionary value: the
// first of a comma-separated str, or the first str of a list.
std::string FirstReading(py::handle Value, const char* Function,
                         const std::string& Shown, bool Tone2) {
  std::string Reading;
  if (PyUnicode_Check(Value.ptr())) {
    Reading = Utf8Of(Value);
    Reading = Reading.substr(0, Reading.find(','));
  } else {
    const py::sequence Readings =
        SequenceOf(Value, Function, "the readings of a character");
    if (py::len(Readings) == 0)
      throw py::value_error(std::string(Function) + "(): " + Shown +
                            ": a character without readings");
    Reading = StrOf(Readings[0], Function, "a reading");
  }
  const std::vector<std::string> Syllables = SplitSyllables(Reading);
  if (Syllables.size() != 1)
    throw py::value_error(std::string(Function) + "(): " + Shown +
                          ": not one syllable: '" + Reading + "'");
  return Tone2 ? ToneDigitLast(Syllables[0]) : Syllables[0];
}

// The words that load_phrases_dict and load_single_dict have loaded, as one
// list; replaced whole, never changed, so that a conversion that took it
// keeps a list that stays as it was.
std::mutex LoadedMutex;
std::shared_ptr<const IMCode::TWordList> Loaded;

void AddToLoaded(std::shared_ptr<const IMCode::TWordList> List) {
  const std::lock_guard<std::mutex> Lock(LoadedMutex);
  Loaded = Loaded ? IMCode::TWordList::Join({Loaded, List}) : std::move(List);
}

TWords WordsOfMapping(py::handle Mapping) {
  constexpr const char* Function = "Words";
  TEntryLines Lines(Function);
  for (const py::handle Item :
       ItemsOf(Mapping, Function, "mapping", "a mapping of str to syllables")) {
    const py::object Key = Item[py::int_(0)];
    const py::object Value = Item[py::int_(1)];
    const std::string Word = KeyText(Key, Function);
    std::vector<std::string> Syllables;
    if (PyUnicode_Check(Value.ptr())) {
      Syllables = SplitSyllables(Utf8Of(Value));
    } else {
      for (const py::handle Syllable :
           SequenceOf(Value, Function, "the syllables of a word"))
        Syllables.push_back(StrOf(Syllable, Function, "a syllable"));
    }
    Lines.Add(Word, Syllables, Shown(Key));
  }
  TWords Words;
  Words.List = Lines.Read();
  Words.Source = Lines.Source();
  Words.Name = Function;
  return Words;
}

// A recent join, kept by the lists it joined (weakly: a join must not keep
// a list alive that its caller let go).
struct TRecentJoin {
  std::vector<std::weak_ptr<const IMCode::TWordList>> Lists;
  std::shared_ptr<const IMCode::TWordList> Joined;

  bool Of(const std::vector<std::shared_ptr<const IMCode::TWordList>>& Other)
      const {
    if (!Joined || Other.size() != Lists.size()) return false;
    for (std::size_t Index = 0; Index < Lists.size(); ++Index)
      if (Lists[Index].lock() != Other[Index]) return false;
    return true;
  }
};

// The list of a Words; a Words that Words.__new__ made and no __init__
// filled holds none.
const std::shared_ptr<const IMCode::TWordList>& ListOf(py::handle Value) {
  auto* const Instance = reinterpret_cast<py::detail::instance*>(Value.ptr());
  const auto Held =
      Instance->get_value_and_holder(py::detail::get_type_info(typeid(TWords)));
  if (!Held.holder_constructed())
    throw py::type_error("a Words made by Words.__new__ alone holds no list");
  const auto* const Words = Value.cast<const TWords*>();
  if (!Words || !Words->List)
    throw py::type_error("a Words made by Words.__new__ alone holds no list");
  return Words->List;
}

}  // namespace

std::shared_ptr<const IMCode::TWordList> JoinedWords(
    const std::vector<std::shared_ptr<const IMCode::TWordList>>& Lists) {
  std::vector<std::shared_ptr<const IMCode::TWordList>> Given;
  for (const auto& List : Lists)
    if (List) Given.push_back(List);
  if (Given.empty()) return nullptr;
  if (Given.size() == 1) return Given[0];
  // Guarded by the GIL.
  static TRecentJoin Recent;
  if (!Recent.Of(Given)) {
    Recent.Joined = IMCode::TWordList::Join(Given);
    Recent.Lists.assign(Given.begin(), Given.end());
  }
  return Recent.Joined;
}

std::shared_ptr<const IMCode::TWordList> WordsArgument(py::handle Value,
                                                       const char* Function) {
  if (Value.is_none()) return nullptr;
  if (py::isinstance<TWords>(Value)) return ListOf(Value);
  if (PyList_Check(Value.ptr()) || PyTuple_Check(Value.ptr())) {
    std::vector<std::shared_ptr<const IMCode::TWordList>> Lists;
    for (const py::handle Item : py::reinterpret_borrow<py::sequence>(Value)) {
      if (!py::isinstance<TWords>(Item))
        throw py::type_error(std::string(Function) +
                             "(): words must hold Words only, not " +
                             TypeName(Item));
      Lists.push_back(ListOf(Item));
    }
    return JoinedWords(Lists);
  }
  throw py::type_error(std::string(Function) +
                       "(): words must be Words, a list of Words or None, "
                       "not " +
                       TypeName(Value));
}

std::shared_ptr<const IMCode::TWordList> LoadedWords() {
  const std::lock_guard<std::mutex> Lock(LoadedMutex);
  return Loaded;
}

PyObject* LoadPhrasesDict(PyObject* Args, PyObject* Keywords) {
  constexpr const char* Function = "load_phrases_dict";
  static const char* Names[] = {"phrases_dict", "style", nullptr};
  PyObject* Mapping = nullptr;
  PyObject* Style = nullptr;
  if (!PyArg_ParseTupleAndKeywords(Args, Keywords, "O|O:load_phrases_dict",
                                   const_cast<char**>(Names), &Mapping, &Style))
    return nullptr;
  const bool Tone2 = ReadsTone2(Style, Function);
  TEntryLines Lines(Function);
  for (const py::handle Item :
       ItemsOf(Mapping, Function, "phrases_dict",
               "a mapping of str to a list of readings per character")) {
    const py::object Key = Item[py::int_(0)];
    const std::string Word = KeyText(Key, Function);
    const std::string Named = Shown(Key);
    std::vector<std::string> Syllables;
    for (const py::handle Readings :
         SequenceOf(Item[py::int_(1)], Function, "the readings of a phrase"))
      Syllables.push_back(FirstReading(Readings, Function, Named, Tone2));
    Lines.Add(Word, Syllables, Named);
  }
  AddToLoaded(Lines.Read());
  Py_RETURN_NONE;
}

PyObject* LoadSingleDict(PyObject* Args, PyObject* Keywords) {
  constexpr const char* Function = "load_single_dict";
  static const char* Names[] = {"pinyin_dict", "style", nullptr};
  PyObject* Mapping = nullptr;
  PyObject* Style = nullptr;
  if (!PyArg_ParseTupleAndKeywords(Args, Keywords, "O|O:load_single_dict",
                                   const_cast<char**>(Names), &Mapping, &Style))
    return nullptr;
  const bool Tone2 = ReadsTone2(Style, Function);
  TEntryLines Lines(Function);
  for (const py::handle Item :
       ItemsOf(Mapping, Function, "pinyin_dict",
               "a mapping of code points to readings")) {
    const py::object Key = Item[py::int_(0)];
    // pypinyin's keys are code points; a character itself is taken too.
    std::string Word;
    if (PyLong_Check(Key.ptr()) && !PyBool_Check(Key.ptr())) {
      const long Code = PyLong_AsLong(Key.ptr());
      if (Code < 0 || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) {
        PyErr_Clear();
        throw py::value_error(std::string(Function) + "(): " + Shown(Key) +
                              ": no code point of a character");
      }
      Word = Utf8Of(py::reinterpret_steal<py::object>(
          PyUnicode_FromOrdinal(static_cast<int>(Code))));
    } else if (PyUnicode_Check(Key.ptr()) &&
               PyUnicode_GET_LENGTH(Key.ptr()) == 1) {
      Word = Utf8Of(Key);
    } else {
      throw py::type_error(std::string(Function) +
                           "(): a key must be a code point (int), not " +
                           TypeName(Key));
    }
    const std::string Named = Shown(Key);
    Lines.Add(Word, {FirstReading(Item[py::int_(1)], Function, Named, Tone2)},
              Named);
  }
  AddToLoaded(Lines.Read());
  Py_RETURN_NONE;
}

void AddWordsType(py::module_& Module, const char* PackageName) {
  // A plain type as its metaclass, as Python's own classes have, so that
  // type checkers take the stub's class for it; final, as a list that
  // never changes has nothing to add.
  py::class_<TWords> Type(
      Module, "Words", WordsDoc,
      py::metaclass(reinterpret_cast<PyObject*>(&PyType_Type)), py::is_final());
  Type.def(py::init([](py::handle Mapping) {
             if (Mapping.is_none()) return WordsOfText("", "Words");
             return WordsOfMapping(Mapping);
           }),
           py::arg("mapping") = py::none())
      .def_static(
          "from_text",
          [](py::handle Text, py::handle Name) {
            return WordsOfText(StrOf(Text, "Words.from_text", "text"),
                               StrOf(Name, "Words.from_text", "name"));
          },
          py::arg("text"), py::arg("name") = "<text>", WordsFromTextDoc)
      .def_static(
          "from_file",
          [](py::handle Path) {
            std::string Name = PathName(Path);
            return WordsOfText(ReadFile(Path), std::move(Name));
          },
          py::arg("path"), WordsFromFileDoc)
      .def("__len__", [](py::handle Words) { return ListOf(Words)->Size(); })
      .def_property_readonly(
          "name",
          [](py::handle Words) {
            ListOf(Words);
            return Words.cast<const TWords&>().Name;
          },
          "The name that the list's errors give it: its path, or the name "
          "given to from_text.")
      .def("__repr__",
           [](py::handle Self) {
             const std::size_t Size = ListOf(Self)->Size();
             const TWords& Words = Self.cast<const TWords&>();
             return "<Words " +
                    py::repr(py::str(Words.Name)).cast<std::string>() + ": " +
                    std::to_string(Size) + " entries>";
           })
      // A pickle carries the list's text, which is read again where it is
      // loaded: a Dask task or a process of a pool gets the list without
      // the file it came from.
      .def(py::pickle(
          [](py::handle Self) {
            ListOf(Self);
            const TWords& Words = Self.cast<const TWords&>();
            return py::make_tuple(py::bytes(Words.Source), Words.Name);
          },
          [](const py::tuple& State) {
            if (py::len(State) != 2)
              throw py::value_error("Words: a pickle of another kind");
            return WordsOfText(State[0].cast<std::string>(),
                               State[1].cast<std::string>());
          }));
  Type.attr("__module__") = PackageName;
}

}  // namespace MivoraPython
