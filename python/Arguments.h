// Checks and conversions of the module's arguments at the edge, with the
// messages that Python's own functions give: a wrong type is a TypeError
// that names the function, the argument and the type that came.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace MivoraPython {

namespace py = pybind11;

// A bytes-like argument (bytes, bytearray, memoryview, ...), held for the
// duration of the call so that its bytes stay put also without the GIL.
class TBytesArgument {
 public:
  TBytesArgument(py::handle Value, const char* Function, const char* Name);
  TBytesArgument(const TBytesArgument&) = delete;
  TBytesArgument& operator=(const TBytesArgument&) = delete;
  ~TBytesArgument();

  std::string_view View() const {
    return {static_cast<const char*>(Buffer.buf),
            static_cast<std::size_t>(Buffer.len)};
  }

 private:
  Py_buffer Buffer{};
};

// A flag: True or False (an int is taken for its truth, as Python's own
// functions do); anything else, a str above all, is a TypeError.
bool FlagArgument(py::handle Value, const char* Function, const char* Name);

// An int that is clamped into [Low, High]: for a cut, every value beyond
// the text's length acts alike, and so does every value of 0 or less.
std::int64_t ClampedIntArgument(py::handle Value, std::int64_t Low,
                                std::int64_t High, const char* Function,
                                const char* Name);

// An int that must fit a 32-bit signed int, else OverflowError.
int Int32Argument(py::handle Value, const char* Function, const char* Name);

}  // namespace MivoraPython
