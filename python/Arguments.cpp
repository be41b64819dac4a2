/*
 * Turns the raw objects of a call into C++ values, or raises the error a Python builtin would
 * raise. Every type check ends in WrongType, whose TypeError names the function, the argument,
 * what was expected and the type that came. TBytesArgument borrows a bytes-like object's memory
 * through the buffer protocol and returns it in its destructor. The two int readers share
 * PyLong_AsLongLongAndOverflow, but an out-of-range value gets a clamp from one and an
 * OverflowError from the other.
 */
#include "python/Arguments.h"

#include <limits>

namespace MivoraPython {
namespace {

std::string TypeName(py::handle Value) { return Py_TYPE(Value.ptr())->tp_name; }

[[noreturn]] void WrongType(py::handle Value, const char* Function,
                            const char* Name, const char* Expected,
                            const char* Hint = "") {
  throw py::type_error(std::string(Function) + "(): " + Name + " must be " +
                       Expected + ", not " + TypeName(Value) + Hint);
}

// An int proper: bool is an int to Python, but True as a count or a mode
// is a slip, not a number.
bool IsInteger(py::handle Value) {
  return PyLong_Check(Value.ptr()) && !PyBool_Check(Value.ptr());
}

}  // namespace

TBytesArgument::TBytesArgument(py::handle Value, const char* Function,
                               const char* Name) {
  // A str is refused before the buffer is asked for. PyErr_Clear drops the BufferError that a
  // failed PyObject_GetBuffer leaves set, so the TypeError thrown next is the only error.
  if (PyUnicode_Check(Value.ptr()) ||
      PyObject_GetBuffer(Value.ptr(), &Buffer, PyBUF_SIMPLE) < 0) {
    PyErr_Clear();
    WrongType(Value, Function, Name, "a bytes-like object of GBK text",
              PyUnicode_Check(Value.ptr()) ? " (to_pinyin takes str)" : "");
  }
}

TBytesArgument::~TBytesArgument() {
  if (Buffer.obj) PyBuffer_Release(&Buffer);
}

bool FlagArgument(py::handle Value, const char* Function, const char* Name) {
  // bool is a subclass of int, so PyLong_Check lets True and False through as well as any int, and
  // 2 reads as True.
  if (!PyLong_Check(Value.ptr())) WrongType(Value, Function, Name, "bool");
  return PyObject_IsTrue(Value.ptr()) == 1;
}

std::int64_t ClampedIntArgument(py::handle Value, std::int64_t Low,
                                std::int64_t High, const char* Function,
                                const char* Name) {
  if (!IsInteger(Value)) WrongType(Value, Function, Name, "int");
  int Overflow = 0;
  const long long Number = PyLong_AsLongLongAndOverflow(Value.ptr(), &Overflow);
  if (Overflow > 0) return High;
  if (Overflow < 0) return Low;
  // -1 is also a real result, so only a set error marks a failure.
  if (Number == -1 && PyErr_Occurred()) throw py::error_already_set();
  return Number < Low ? Low : Number > High ? High : Number;
}

int Int32Argument(py::handle Value, const char* Function, const char* Name) {
  if (!IsInteger(Value)) WrongType(Value, Function, Name, "int");
  int Overflow = 0;
  const long long Number = PyLong_AsLongLongAndOverflow(Value.ptr(), &Overflow);
  if (Number == -1 && PyErr_Occurred()) throw py::error_already_set();
  // 2**31 is 2147483648, one beyond INT_MAX, so it gets OverflowError. The flag covers ints beyond
  // long long, for which Number is -1 with no error set.
  if (Overflow != 0 || Number < std::numeric_limits<int>::min() ||
      Number > std::numeric_limits<int>::max()) {
    const std::string Message = std::string(Function) + "(): " + Name +
                                " must fit a 32-bit signed int, not " +
                                py::str(Value).cast<std::string>();
    PyErr_SetString(PyExc_OverflowError, Message.c_str());
    throw py::error_already_set();
  }
  return static_cast<int>(Number);
}

}  // namespace MivoraPython
