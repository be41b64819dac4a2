// The items of the functions shaped like pypinyin's (lazy_pinyin, pinyin,
// and slug when asked for that library's): the text cut into Chinese
// characters, each one item, and runs of everything else, each one item or
// what errors= makes of it.
//
// A character is Chinese when the stream of readings gives it a syllable;
// everything else belongs to the runs: ASCII, a character without reading
// (one that GBK lacks, a lone surrogate), full-width forms, enumerated
// numbers (①), Greek letters, Chinese punctuation, emoji. The runs are cut
// from the str itself by the records' offsets, so they are the text as it
// stands, lone surrogates and all.
#pragma once

#include <pybind11/pybind11.h>

#include "python/Keywords.h"

namespace MivoraPython {

namespace py = pybind11;

// lazy_pinyin: a list of str. pinyin: a list of lists of str, one list per
// character (its readings) and one per item of a run. slug: a list of str,
// every reading of a character one item with heteronym. Needs the GIL, and
// releases it while a long text is read.
py::list PypinyinItems(const TCall& Call);

}  // namespace MivoraPython
