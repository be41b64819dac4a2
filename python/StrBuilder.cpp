#include "StrBuilder.h"

#include <cstring>

namespace MivoraPython {
namespace {

bool IsAscii(std::string_view Text) {
  unsigned char Any = 0;
  for (const char C : Text) Any |= static_cast<unsigned char>(C);
  return Any < 0x80;
}

}  // namespace

TStrBuilder::TStrBuilder(std::size_t MaxBytes) {
  PyObject* Text = PyUnicode_New(static_cast<Py_ssize_t>(MaxBytes), 127);
  if (!Text) {
    // Too large to reserve at once: the slow way needs only what is used.
    PyErr_Clear();
    Slow = true;
    return;
  }
  Direct = py::reinterpret_steal<py::object>(Text);
  Data = static_cast<char*>(PyUnicode_DATA(Text));
  Capacity = MaxBytes;
}

void TStrBuilder::Append(std::string_view Utf8) {
  if (!Slow && (Utf8.size() > Capacity - Written || !IsAscii(Utf8))) {
    Slow = true;
    Buffer.assign(Data, Written);
  }
  if (Slow) {
    Buffer += Utf8;
    return;
  }
  std::memcpy(Data + Written, Utf8.data(), Utf8.size());
  Written += Utf8.size();
}

py::str TStrBuilder::Finish() {
  if (Slow) {
    Direct = py::object();
    PyObject* Text = PyUnicode_DecodeUTF8(
        Buffer.data(), static_cast<Py_ssize_t>(Buffer.size()), "strict");
    if (!Text) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(Text);
  }
  // The str is still ours alone, so it may be shrunk in place.
  Data[Written] = '\0';
  PyObject* Text = Direct.release().ptr();
  if (PyUnicode_Resize(&Text, static_cast<Py_ssize_t>(Written)) < 0) {
    Py_XDECREF(Text);
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::str>(Text);
}

}  // namespace MivoraPython
