// The arguments of the module's functions, read in one place: every keyword
// is one row of a table (Keywords.cpp) that names it, the functions that
// take it and how its value goes into the call; a function's signature is
// its positional parameters and the rows that name it, in table order.
// Adding a keyword is one row (and its words in the docstrings and the
// stub). Checks of a value and of a combination that makes no sense give
// the filter's reasons in the keywords' names, as ValueError; a value of
// the wrong type is a TypeError, as Python's own functions give it.
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

#include "pinyin/Options.h"
#include "pinyin/Styles.h"

namespace MivoraPython {

namespace py = pybind11;

// The functions, as bits: the rows of the table say which take a keyword.
enum TFunction : unsigned {
  ToPinyinFunction = 1u << 0,
  SyllablesFunction = 1u << 1,
  SlugFunction = 1u << 2,
  LazyPinyinFunction = 1u << 3,
  PinyinFunction = 1u << 4,
};

// What pypinyin's functions make of a run of text that is no Chinese.
enum class TErrors { Default, Ignore, Replace, Callable };

// Everything that one call asked for.
struct TCall {
  TFunction Function = ToPinyinFunction;
  const char* Name = "";  // as Python shows it, "to_pinyin"
  py::handle Text;  // the first argument, unchecked: TStrArgument checks it
  // The core's options for the conversion: for the pypinyin-shaped
  // functions those of the stream of readings, with a style that writes
  // tones so that the records carry them.
  IMCode::TOptions Options;
  // to_pinyin's keep_text, and whether a separator was given at all.
  bool KeepText = false;
  bool SeparatorGiven = false;
  // The pypinyin-shaped functions: how a syllable is spelt, whether every
  // reading of a character is wanted, and what a run of other text gives.
  IMCode::TPypinyinSpelling Spelling;
  bool Heteronym = false;
  TErrors Errors = TErrors::Default;
  py::handle ErrorsCallable;
  // slug() is two functions: the slug of the text (a style name, phrases,
  // join_words, tone_sandhi) and pypinyin's (a Style, heteronym, errors,
  // strict). Which keywords asked for which.
  bool TextSlugAsked = false;
  bool PypinyinSlugAsked = false;
  bool PypinyinShape() const {
    return Function == LazyPinyinFunction || Function == PinyinFunction ||
           (Function == SlugFunction && PypinyinSlugAsked);
  }
};

// Reads the arguments of a call of Function (Args and Keywords as CPython
// hands them to a METH_VARARGS | METH_KEYWORDS function), with each
// function's defaults, and checks what they ask for together. Needs the
// GIL.
TCall ReadCall(TFunction Function, PyObject* Args, PyObject* Keywords);

// The members of Style, pypinyin's numbers of its styles, for the module to
// make the enum from: Name, Value and the core's style.
struct TStyleMember {
  const char* Name;
  int Value;
  IMCode::TPypinyinStyle Style;
};
extern const TStyleMember StyleMembers[];
extern const std::size_t StyleMemberCount;

}  // namespace MivoraPython
