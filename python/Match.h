// match(): search a str by pinyin with the core's matcher (Matcher.h),
// giving the spans as indices into the str.
#pragma once

#include <Python.h>

namespace MivoraPython {

// match(text, query, classical=False), as CPython hands its arguments over:
// a new list of (start, end) tuples. Needs the GIL, and releases it while a
// long text is searched.
PyObject* Match(PyObject* Args, PyObject* Keywords);

}  // namespace MivoraPython
