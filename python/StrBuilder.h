// The str that a conversion returns, written as the conversion goes, also
// without the GIL.
//
// The pinyin of a large text is large, and memory fresh from the system
// costs a page fault per 4 KiB on first touch; so the pinyin is written
// straight into the str that is returned, never into a buffer that is then
// copied. That str is made up front for the most the pinyin can take and
// shrunk at the end: pages never written are never touched. Pinyin that is
// not ASCII (kept bytes can make some), or that outgrows the bound, goes the
// slow way instead, through a buffer and a decoding copy.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace MivoraPython {

namespace py = pybind11;

class TStrBuilder {
 public:
  // MaxBytes is the most that the pinyin can take. Needs the GIL.
  explicit TStrBuilder(std::size_t MaxBytes);

  // Appends UTF-8. Needs no GIL.
  void Append(std::string_view Utf8);

  // The str of all that was appended. Needs the GIL.
  py::str Finish();

 private:
  py::object Direct;  // an ASCII str of MaxBytes characters, or none
  char* Data = nullptr;
  std::size_t Capacity = 0;
  std::size_t Written = 0;
  bool Slow = false;
  std::string Buffer;  // the slow way
};

}  // namespace MivoraPython
