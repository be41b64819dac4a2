// The extension mivora_pinyin._core, whose functions the package
// mivora_pinyin gives: the conversion core for Python callers. A thin layer:
// arguments are read by Keywords.h, the conversions are those of
// TextConversion.h, of the stream of readings (PypinyinItems.h) and of
// TextToPinyin, and the GIL is released while a long text converts so that
// other threads run.
#include <pybind11/pybind11.h>

#include <climits>
#include <string>

#include "pinyin/IMCode.h"
#include "python/Arguments.h"
#include "python/Docstrings.h"
#include "python/Keywords.h"
#include "python/LongInput.h"
#include "python/Match.h"
#include "python/PypinyinItems.h"
#include "python/StrArgument.h"
#include "python/StrBuilder.h"
#include "python/Syllables.h"
#include "python/TextConversion.h"
#include "python/Words.h"

namespace MivoraPython {
namespace {

py::str Utf8Str(std::string_view Utf8) {
  PyObject* Text = PyUnicode_DecodeUTF8(
      Utf8.data(), static_cast<Py_ssize_t>(Utf8.size()), "strict");
  if (!Text) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(Text);
}

// No character gives more than a six-letter syllable and its space, and
// ASCII characters give at most themselves. Where the options make more
// (a longer separator; tone marks and every reading, which are no ASCII or
// longer still), the str is made the slow way once it outgrows this.
std::size_t MostPinyinBytes(const TStrArgument& Text,
                            const IMCode::TOptions& Options) {
  const std::size_t Separator =
      Options.Separator.size() > 1 ? Options.Separator.size() - 1 : 0;
  return Text.Ascii() ? Text.Length() : Text.Length() * (7 + Separator);
}

// The pinyin of the call's text through the filter's line-by-line
// conversion: to_pinyin, and slug() of the text.
py::str LinesToPinyin(const TCall& Call) {
  TStrArgument Input(Call.Text, Call.Name, "text");
  TStrBuilder Result(MostPinyinBytes(Input, Call.Options));
  {
    const TReleaseForLongInput Release(Input.Length());
    TLinesToPinyin Lines(Call.Options, [&Result](std::string_view Piece) {
      Result.Append(Piece);
    });
    Input.ForEachBlock([&Lines](std::string_view Block) { Lines.Feed(Block); });
    Lines.Finish();
  }
  Input.WarnOfSurrogates();
  return Result.Finish();
}

py::object Slug(const TCall& Call) {
  if (!Call.PypinyinShape()) return LinesToPinyin(Call);
  const py::list Items = PypinyinItems(Call);
  return Utf8Str(Call.Options.Separator).attr("join")(Items);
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
  return LinesToPinyin(ReadCall(ToPinyinFunction, Args, Keywords))
      .release()
      .ptr();
}

PyObject* SyllablesCall(PyObject* Args, PyObject* Keywords) {
  return Syllables(ReadCall(SyllablesFunction, Args, Keywords)).release().ptr();
}

PyObject* SlugCall(PyObject* Args, PyObject* Keywords) {
  return Slug(ReadCall(SlugFunction, Args, Keywords)).release().ptr();
}

PyObject* LazyPinyinCall(PyObject* Args, PyObject* Keywords) {
  return PypinyinItems(ReadCall(LazyPinyinFunction, Args, Keywords))
      .release()
      .ptr();
}

PyObject* PinyinCall(PyObject* Args, PyObject* Keywords) {
  return PypinyinItems(ReadCall(PinyinFunction, Args, Keywords))
      .release()
      .ptr();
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
    {"slug", Entry<SlugCall>(), METH_VARARGS | METH_KEYWORDS, SlugDoc},
    {"lazy_pinyin", Entry<LazyPinyinCall>(), METH_VARARGS | METH_KEYWORDS,
     LazyPinyinDoc},
    {"pinyin", Entry<PinyinCall>(), METH_VARARGS | METH_KEYWORDS, PinyinDoc},
    {"text_to_pinyin", Entry<TextToPinyinCall>(), METH_VARARGS | METH_KEYWORDS,
     TextToPinyinDoc},
    {"match", Entry<Match>(), METH_VARARGS | METH_KEYWORDS, MatchDoc},
    {"load_phrases_dict", Entry<LoadPhrasesDict>(),
     METH_VARARGS | METH_KEYWORDS, LoadPhrasesDictDoc},
    {"load_single_dict", Entry<LoadSingleDict>(), METH_VARARGS | METH_KEYWORDS,
     LoadSingleDictDoc},
    {nullptr, nullptr, 0, nullptr},
};

// The names that the package re-exports, and that pickle looks for.
constexpr const char* PackageName = "mivora_pinyin";

// Style: an IntEnum, as pypinyin's, made from the one list of its members.
py::object MakeStyle() {
  py::list Members;
  for (std::size_t Index = 0; Index < StyleMemberCount; ++Index)
    Members.append(
        py::make_tuple(StyleMembers[Index].Name, StyleMembers[Index].Value));
  py::object Style = py::module_::import("enum").attr("IntEnum")(
      "Style", Members, py::arg("module") = PackageName);
  Style.attr("__doc__") = StyleDoc;
  return Style;
}

}  // namespace
}  // namespace MivoraPython

PYBIND11_MODULE(_core, Module) {
  using namespace MivoraPython;
  Module.doc() = ModuleDoc;
  Module.attr("__version__") = MIVORA_VERSION;
  Module.attr("Style") = MakeStyle();
  AddWordsType(Module, PackageName);
  // Each function names the package as its module, so that it pickles by
  // that name (Dask and multiprocessing send functions so) and shows it.
  const py::str Package(PackageName);
  for (PyMethodDef* Function = Functions; Function->ml_name; ++Function) {
    PyObject* Object = PyCFunction_NewEx(Function, Module.ptr(), Package.ptr());
    if (!Object ||
        PyModule_AddObject(Module.ptr(), Function->ml_name, Object) < 0) {
      Py_XDECREF(Object);
      throw pybind11::error_already_set();
    }
  }
}
