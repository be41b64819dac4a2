#include "python/Match.h"

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "pinyin/Matcher.h"
#include "python/Arguments.h"
#include "python/LongInput.h"
#include "python/StrArgument.h"

namespace MivoraPython {
namespace {

namespace py = pybind11;

constexpr const char* Function = "match";

// Why a query cannot be searched with, in pinyin-grep's words.
std::string QueryProblem(IMCode::TQueryError Error, py::handle Query) {
  const std::string Named = py::repr(Query).cast<std::string>();
  switch (Error) {
    case IMCode::TQueryError::Empty:
      return "empty query: " + Named;
    case IMCode::TQueryError::InvalidUtf8:
      return "query is not UTF-8: " + Named;
    case IMCode::TQueryError::TooLong:
      return "query longer than " +
             std::to_string(IMCode::TPinyinQuery::MaxLength) +
             " letters and characters: " + Named;
    case IMCode::TQueryError::None:
    case IMCode::TQueryError::NotPinyin:
      break;
  }
  return "query is not pinyin: " + Named;
}

// The query compiled. A search per line of a file asks for the same query
// again and again: the last one is kept (guarded by the GIL), and a call
// takes a copy of it, which shares its plan, so that another thread's call
// may replace it while this one searches.
IMCode::TPinyinQuery CompiledQuery(py::handle Query, bool Classical) {
  if (!PyUnicode_Check(Query.ptr()))
    throw py::type_error(std::string(Function) + "(): query must be str, not " +
                         Py_TYPE(Query.ptr())->tp_name);
  Py_ssize_t Size = 0;
  const char* Data = PyUnicode_AsUTF8AndSize(Query.ptr(), &Size);
  if (!Data) {
    // A lone surrogate: no UTF-8.
    PyErr_Clear();
    throw py::value_error(
        std::string(Function) +
        "(): " + QueryProblem(IMCode::TQueryError::InvalidUtf8, Query));
  }
  static std::string LastText;
  static std::optional<IMCode::TPinyinQuery> Last;
  const std::string_view Text(Data, static_cast<std::size_t>(Size));
  if (!Last || Last->Classical() != Classical || LastText != Text) {
    Last.emplace(Text, Classical);
    LastText = Text;
  }
  if (!Last->Valid())
    throw py::value_error(std::string(Function) +
                          "(): " + QueryProblem(Last->Error(), Query));
  return *Last;
}

py::list Spans(py::handle Text, py::handle Query, bool Classical) {
  const IMCode::TPinyinQuery Compiled = CompiledQuery(Query, Classical);
  TStrArgument Input(Text, Function, "text");
  std::vector<IMCode::TMatchSpan> Found;
  {
    const TReleaseForLongInput Release(Input.Length());
    IMCode::TPinyinMatcher Matcher(Compiled, IMCode::TTextEncoding::Utf8);
    Input.ForEachBlock(
        [&](std::string_view Block) { Matcher.Feed(Block, Found); });
    Matcher.Finish(Found);
    // The spans come in order and never overlap: their offsets into the
    // UTF-8 become indices of the str in one walk.
    std::size_t Index = 0, Byte = 0;
    for (IMCode::TMatchSpan& Span : Found) {
      Input.SeekUtf8(Index, Byte, Span.Begin);
      Span.Begin = Index;
      Input.SeekUtf8(Index, Byte, Span.End);
      Span.End = Index;
    }
  }
  Input.WarnOfSurrogates();
  PyObject* List = PyList_New(static_cast<Py_ssize_t>(Found.size()));
  if (!List) throw py::error_already_set();
  py::list Result = py::reinterpret_steal<py::list>(List);
  for (std::size_t At = 0; At < Found.size(); ++At) {
    PyObject* Span =
        Py_BuildValue("(KK)", static_cast<unsigned long long>(Found[At].Begin),
                      static_cast<unsigned long long>(Found[At].End));
    if (!Span) throw py::error_already_set();
    PyList_SET_ITEM(List, static_cast<Py_ssize_t>(At), Span);
  }
  return Result;
}

}  // namespace

PyObject* Match(PyObject* Args, PyObject* Keywords) {
  static const char* Names[] = {"text", "query", "classical", nullptr};
  PyObject* Text = nullptr;
  PyObject* Query = nullptr;
  PyObject* Classical = nullptr;
  if (!PyArg_ParseTupleAndKeywords(Args, Keywords, "OO|O:match",
                                   const_cast<char**>(Names), &Text, &Query,
                                   &Classical))
    return nullptr;
  const bool WithClassical =
      Classical && FlagArgument(Classical, Function, "classical");
  return Spans(Text, Query, WithClassical).release().ptr();
}

}  // namespace MivoraPython
