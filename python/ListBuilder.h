// A list that the module fills item by item, for results of millions of
// items: each item goes straight into the list's memory while it has room,
// as CPython's own append does it, and the list grows by realloc, which
// moves no items once it is large.
#pragma once

#include <pybind11/pybind11.h>

#include <utility>

namespace MivoraPython {

namespace py = pybind11;

class TListBuilder {
 public:
  // Appends Item, a borrowed reference. Needs the GIL.
  void Append(PyObject* Item) {
    auto* const Items = reinterpret_cast<PyListObject*>(List.ptr());
    const Py_ssize_t Size = Py_SIZE(Items);
    if (Size < Items->allocated) {
      Py_INCREF(Item);
      PyList_SET_ITEM(Items, Size, Item);
      Py_SET_SIZE(Items, Size + 1);
      return;
    }
    if (PyList_Append(List.ptr(), Item) < 0) throw py::error_already_set();
  }

  py::list Finish() { return std::move(List); }

 private:
  py::list List;
};

}  // namespace MivoraPython
