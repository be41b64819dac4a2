// syllables(): an entry for each character that the stream of readings
// gives a record, made straight from the records as the text is read.
#pragma once

#include <pybind11/pybind11.h>

#include "python/Keywords.h"

namespace MivoraPython {

namespace py = pybind11;

// The list of the call's text: a str (or None) per record, or with every
// reading a list per record. Needs the GIL, and releases it while a long
// text is read.
py::list Syllables(const TCall& Call);

}  // namespace MivoraPython
