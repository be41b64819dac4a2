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
        Refuse(Shown,
               "\"" + std::string(1, Byte) + "\" is no Chinese character of GBK");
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

