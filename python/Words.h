// The user's words as Python sees them: the type Words, which holds one word
// list of the core (WordList.h), the words= argument of the conversions, and
// the process-wide list that load_phrases_dict and load_single_dict fill
// for the functions shaped like pypinyin's.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>
#include <vector>

#include "pinyin/WordList.h"

namespace MivoraPython {

namespace py = pybind11;

// A Words object: the list, and the text it was read from and its name,
// which a pickle carries (the list itself has no text to give back). A list
// never changes once made, so any number of calls in any number of threads
// share one.
struct TWords {
  std::shared_ptr<const IMCode::TWordList> List;
  std::string Source;  // UTF-8, in the list format
  std::string Name;    // as errors name the list
};

// Adds the type Words to the module, its methods pickling by the package's
// name PackageName.
void AddWordsType(py::module_& Module, const char* PackageName);

// The value of words=: None (no list), a Words, or a list or tuple of Words
// (joined, of two entries of one word the later list's counting). Else a
// TypeError naming Function and the keyword. Needs the GIL.
std::shared_ptr<const IMCode::TWordList> WordsArgument(py::handle Value,
                                                       const char* Function);

// The lists as one, of two entries of one word the later list's counting;
// null pointers are skipped, and no list at all is null. A join of the
// same lists as a recent call is that call's, not made again: a call per
// line of a file that passes a list of lists joins them once. Needs the
// GIL.
std::shared_ptr<const IMCode::TWordList> JoinedWords(
    const std::vector<std::shared_ptr<const IMCode::TWordList>>& Lists);

// The process-wide list that load_phrases_dict and load_single_dict have
// made so far, or null. Safe from any thread.
std::shared_ptr<const IMCode::TWordList> LoadedWords();

// load_phrases_dict(phrases_dict, style='default') and
// load_single_dict(pinyin_dict, style='default'), as CPython hands their
// arguments over; each returns None. Need the GIL.
PyObject* LoadPhrasesDict(PyObject* Args, PyObject* Keywords);
PyObject* LoadSingleDict(PyObject* Args, PyObject* Keywords);

}  // namespace MivoraPython
