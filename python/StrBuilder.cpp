#include "python/StrBuilder.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace MivoraPython {
namespace {

bool IsAscii(std::string_view Text) {
  unsigned char Any = 0;
  for (const char C : Text) Any |= static_cast<unsigned char>(C);
  return Any < 0x80;
}

// A str this large has memory of its own from the system (mmap), which the
// kernel hands out a page at a time as it is first written; in pages of
// 2 MiB, where the kernel has them, the pinyin of a large text costs a few
// hundred page faults instead of tens of thousands. Only advice: where huge
// pages are off, nothing changes.
void AdviseHugePages(char* Data, std::size_t Size) {
  constexpr std::size_t HugeFrom = 64u << 20;
  if (Size < HugeFrom) return;
  const std::uintptr_t Page = 4096;
  const std::uintptr_t Start =
      (reinterpret_cast<std::uintptr_t>(Data) + Page - 1) & ~(Page - 1);
  const std::uintptr_t End =
      (reinterpret_cast<std::uintptr_t>(Data) + Size) & ~(Page - 1);
  madvise(reinterpret_cast<void*>(Start), End - Start, MADV_HUGEPAGE);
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
  AdviseHugePages(Data, Capacity);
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
