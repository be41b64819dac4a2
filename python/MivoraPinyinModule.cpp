// The Python module mivora_pinyin: the conversion core for Python callers.
// A thin layer: arguments are checked and converted here, the conversions
// themselves are those of TextConversion.h and of TextToPinyin, and the GIL
// is released while a long text converts so that other threads run.
#include <pybind11/pybind11.h>

#include <climits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pinyin/IMCode.h"
#include "pinyin/ReadingScanner.h"
#include "python/Arguments.h"
#include "python/StrArgument.h"
#include "python/StrBuilder.h"
#include "python/TextConversion.h"

namespace MivoraPython {
namespace {

// Texts shorter than this convert with the GIL held: dropping and taking it
// back costs more than their conversion, and taking it back may wait for
// another thread's turn.
constexpr std::size_t ReleaseGilFrom = 16 * 1024;

// Holds the GIL released for its lifetime when the input is long.
class TReleaseForLongInput {
 public:
  explicit TReleaseForLongInput(std::size_t InputSize) {
    if (InputSize >= ReleaseGilFrom) Release.emplace();
  }

 private:
  std::optional<py::gil_scoped_release> Release;
};

py::str Utf8Str(std::string_view Utf8) {
  PyObject* Text = PyUnicode_DecodeUTF8(
      Utf8.data(), static_cast<Py_ssize_t>(Utf8.size()), "strict");
  if (!Text) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(Text);
}

// No character gives more than a six-letter syllable and its space, and
// ASCII characters give at most themselves.
std::size_t MostPinyinBytes(const TStrArgument& Text) {
  return Text.Ascii() ? Text.Length() : Text.Length() * 7;
}

int ModeOf(bool Initials, bool MarkUnknown, bool Keep) {
  return (Initials ? 0 : IMCode::pyFullSyllable) |
         (MarkUnknown ? IMCode::pyMarkUnknown : 0) |
         (Keep ? IMCode::pyKeepNonAlnum : 0);
}

IMCode::TReadings ReadingsOf(bool Phrases) {
  return Phrases ? IMCode::TReadings::Phrases : IMCode::TReadings::Table;
}

py::str ToPinyin(py::handle Text, py::handle Initials, py::handle MarkUnknown,
                 py::handle Keep, py::handle MaxLen, py::handle Phrases) {
  constexpr const char* Function = "to_pinyin";
  TStrArgument Input(Text, Function, "text");
  const int Mode = ModeOf(FlagArgument(Initials, Function, "initials"),
                          FlagArgument(MarkUnknown, Function, "mark_unknown"),
                          FlagArgument(Keep, Function, "keep"));
  const std::int64_t Cut =
      MaxLen.is_none()
          ? NoMaxLen
          : ClampedIntArgument(MaxLen, 0, NoMaxLen, Function, "max_len");
  const IMCode::TReadings Readings =
      ReadingsOf(FlagArgument(Phrases, Function, "phrases"));
  TStrBuilder Result(MostPinyinBytes(Input));
  {
    const TReleaseForLongInput Release(Input.Length());
    TLinesToPinyin Lines(
        Mode, Cut, [&Result](std::string_view Piece) { Result.Append(Piece); },
        Readings);
    Input.ForEachBlock([&Lines](std::string_view Block) { Lines.Feed(Block); });
    Lines.Finish();
  }
  Input.WarnOfSurrogates();
  return Result.Finish();
}

py::list Syllables(py::handle Text, py::handle Initials, py::handle Phrases) {
  constexpr const char* Function = "syllables";
  TStrArgument Input(Text, Function, "text");
  IMCode::TOptions Options;
  Options.Mode =
      ModeOf(FlagArgument(Initials, Function, "initials"), false, false);
  Options.Readings = ReadingsOf(FlagArgument(Phrases, Function, "phrases"));
  std::vector<IMCode::TCharacterReading> Records;
  {
    const TReleaseForLongInput Release(Input.Length());
    IMCode::TReadingScanner Scanner(IMCode::TTextEncoding::Utf8, Options);
    Input.ForEachBlock(
        [&](std::string_view Block) { Scanner.Feed(Block, Records); });
    Scanner.Finish(Records);
  }
  Input.WarnOfSurrogates();
  // One str per distinct reading, shared by all its characters: a list for
  // a long text holds millions of entries but only hundreds of readings. A
  // short list is quicker made without the table.
  constexpr std::size_t ShareFrom = 64;
  std::unordered_map<std::uint16_t, py::object> Readings;
  const auto ReadingOf = [&Options](std::uint16_t Reading) {
    const std::string_view Text =
        IMCode::ReadingText(Reading, IMCode::TTextEncoding::Utf8, Options);
    return Text.empty() ? py::object(py::none()) : py::object(Utf8Str(Text));
  };
  py::list Result(Records.size());
  for (std::size_t Index = 0; Index < Records.size(); ++Index) {
    const std::uint16_t Reading = Records[Index].Reading;
    if (Records.size() < ShareFrom) {
      Result[Index] = ReadingOf(Reading);
      continue;
    }
    auto [Entry, New] = Readings.try_emplace(Reading);
    if (New) Entry->second = ReadingOf(Reading);
    Result[Index] = Entry->second;
  }
  return Result;
}

py::bytes TextToPinyin(py::handle Data, py::handle Mode, py::handle MaxLen) {
  constexpr const char* Function = "text_to_pinyin";
  const TBytesArgument Gbk(Data, Function, "data");
  const int ModeBits = Int32Argument(Mode, Function, "mode");
  // Every cut beyond the pinyin's length leaves it whole, and every cut of 0
  // or less empties it, so a larger int acts exactly as the nearest int.
  const int Cut = static_cast<int>(
      ClampedIntArgument(MaxLen, INT_MIN, INT_MAX, Function, "max_len"));
  std::string Pinyin;
  {
    const TReleaseForLongInput Release(Gbk.View().size());
    Pinyin = IMCode::TextToPinyin(Gbk.View(), ModeBits, Cut);
  }
  return py::bytes(Pinyin);
}

constexpr const char* ModuleDoc =
    R"(Toneless Hanyu Pinyin of Chinese text: "汉字转拼音" gives "han zi zhuan pin yin".

The conversion is Mivora Pinyin's core, the same as the command-line filter
`pinyin` and the desktop window use. Each Chinese character becomes one
lower-case syllable without tone marks, syllables are separated by single
spaces (two where a character has no reading), ASCII letters and digits pass
through, and other single-byte characters are dropped unless kept.

Every function is safe to call from several threads at once, and releases the
GIL while a long text converts.)";

constexpr const char* ToPinyinDoc =
    R"(to_pinyin($module, /, text, *, initials=False, mark_unknown=False, keep=False, max_len=None, phrases=False)
--

The pinyin of text, exactly as the filter `pinyin` writes it.

Each line of text (ended by "\n" or "\r\n") gives one line of pinyin; the
result ends with a line feed exactly when text does. A leading byte order
mark is dropped. Characters that GBK cannot hold count as characters without
reading, and so does a lone surrogate (with a UnicodeWarning).

initials      the first letter of each syllable only (the filter's -i)
mark_unknown  "?" for a character without reading (-u)
keep          keep punctuation, spaces and every other single-byte
              character (-k)
max_len       cut the pinyin of each line to this many bytes before it is
              trimmed (-n); None for no cut
phrases       let words choose the readings (-p): at each character the
              longest word of the phrase table that starts there gives the
              readings of its characters; only the syllables change

Raises TypeError for an argument of the wrong type.

>>> to_pinyin("汉字转拼音")
'han zi zhuan pin yin'
>>> to_pinyin("中国\n汉字", initials=True)
'z g\nh z'
>>> to_pinyin("银行 行走", phrases=True)
'yin hang xing zou')";

constexpr const char* SyllablesDoc =
    R"(syllables($module, /, text, *, initials=False, phrases=False)
--

One entry for each character of text that is a double-byte character in GBK
terms (a Chinese character, a full-width form, a symbol), in order: its
syllable (or, with initials, the syllable's first letter), the digits of an
enumerated number, the Latin letters of a Greek letter, the ASCII form of a
full-width letter or digit, or None where it has no reading. ASCII
characters have no entry; a character that GBK cannot hold has one, None.
With phrases, a character inside a word of the phrase table has the
syllable that the word gives it, as in to_pinyin(text, phrases=True); words
never reach across other characters.

Raises TypeError for an argument of the wrong type.

>>> syllables("王小明")
['wang', 'xiao', 'ming']
>>> syllables("A座，①号", initials=True)
['z', None, '1', 'h']
>>> syllables("重庆", phrases=True)
['chong', 'qing'])";

constexpr const char* TextToPinyinDoc =
    R"(text_to_pinyin($module, /, data, mode, max_len)
--

The conversion routine itself, byte for byte: GBK (code page 936) bytes in,
GBK pinyin out. The whole data is one text, whose line breaks and other
single-byte characters are dropped unless kept.

data     any bytes-like object of GBK text
mode     the mode bits: 1 whole syllables (else first letters), 2 "?" for a
         character without reading, 4 keep every single-byte character;
         other bits are ignored and a negative mode gives b""
max_len  the bytes of joined text kept before the final trim; 0 or less
         gives b""

Raises TypeError for an argument of the wrong type and OverflowError for a
mode beyond 32 bits.

>>> text_to_pinyin("汉字".encode("gbk"), 1, 255)
b'han zi')";

// The functions are plain CPython functions of the module rather than
// pybind11's: these pickle by name (a pybind11 function does not pickle at
// all), which Dask and multiprocessing need to send them to a worker, and
// their arguments are parsed by Python itself, with Python's own messages.
// A C++ exception must not cross into the interpreter: it becomes the
// matching Python exception here.
template <PyObject* (*Body)(PyObject*, PyObject*)>
PyObject* Guarded(PyObject*, PyObject* Args, PyObject* Keywords) {
  try {
    return Body(Args, Keywords);
  } catch (py::error_already_set& Error) {
    Error.restore();
  } catch (const py::builtin_exception& Error) {
    Error.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& Error) {
    PyErr_SetString(PyExc_RuntimeError, Error.what());
  }
  return nullptr;
}

PyObject* ToPinyinCall(PyObject* Args, PyObject* Keywords) {
  static const char* Names[] = {"text",    "initials", "mark_unknown", "keep",
                                "max_len", "phrases",  nullptr};
  PyObject* Text = nullptr;
  PyObject* Initials = Py_False;
  PyObject* MarkUnknown = Py_False;
  PyObject* Keep = Py_False;
  PyObject* MaxLen = Py_None;
  PyObject* Phrases = Py_False;
  if (!PyArg_ParseTupleAndKeywords(Args, Keywords, "O|$OOOOO:to_pinyin",
                                   const_cast<char**>(Names), &Text, &Initials,
                                   &MarkUnknown, &Keep, &MaxLen, &Phrases))
    return nullptr;
  return ToPinyin(Text, Initials, MarkUnknown, Keep, MaxLen, Phrases)
      .release()
      .ptr();
}

PyObject* SyllablesCall(PyObject* Args, PyObject* Keywords) {
  static const char* Names[] = {"text", "initials", "phrases", nullptr};
  PyObject* Text = nullptr;
  PyObject* Initials = Py_False;
  PyObject* Phrases = Py_False;
  if (!PyArg_ParseTupleAndKeywords(Args, Keywords, "O|$OO:syllables",
                                   const_cast<char**>(Names), &Text, &Initials,
                                   &Phrases))
    return nullptr;
  return Syllables(Text, Initials, Phrases).release().ptr();
}

PyObject* TextToPinyinCall(PyObject* Args, PyObject* Keywords) {
  static const char* Names[] = {"data", "mode", "max_len", nullptr};
  PyObject* Data = nullptr;
  PyObject* Mode = nullptr;
  PyObject* MaxLen = nullptr;
  if (!PyArg_ParseTupleAndKeywords(Args, Keywords, "OOO:text_to_pinyin",
                                   const_cast<char**>(Names), &Data, &Mode,
                                   &MaxLen))
    return nullptr;
  return TextToPinyin(Data, Mode, MaxLen).release().ptr();
}

template <PyObject* (*Body)(PyObject*, PyObject*)>
PyCFunction Entry() {
  return reinterpret_cast<PyCFunction>(
      reinterpret_cast<void (*)()>(&Guarded<Body>));
}

PyMethodDef Functions[] = {
    {"to_pinyin", Entry<ToPinyinCall>(), METH_VARARGS | METH_KEYWORDS,
     ToPinyinDoc},
    {"syllables", Entry<SyllablesCall>(), METH_VARARGS | METH_KEYWORDS,
     SyllablesDoc},
    {"text_to_pinyin", Entry<TextToPinyinCall>(), METH_VARARGS | METH_KEYWORDS,
     TextToPinyinDoc},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace
}  // namespace MivoraPython

PYBIND11_MODULE(mivora_pinyin, Module) {
  using namespace MivoraPython;
  Module.doc() = ModuleDoc;
  Module.attr("__version__") = MIVORA_VERSION;
  if (PyModule_AddFunctions(Module.ptr(), Functions) < 0)
    throw pybind11::error_already_set();
}
