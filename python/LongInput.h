// The GIL and long inputs: a text of at least ReleaseGilFrom bytes or
// characters is read with the GIL released, so that other threads run
// meanwhile; a shorter one with the GIL held, as dropping it and taking it
// back costs more than its conversion, and taking it back may wait for
// another thread's turn.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>

namespace MivoraPython {

constexpr std::size_t ReleaseGilFrom = 16 * 1024;

// Holds the GIL released for its lifetime when the input is long.
class TReleaseForLongInput {
 public:
  explicit TReleaseForLongInput(std::size_t InputSize) {
    if (InputSize >= ReleaseGilFrom) Release.emplace();
  }

 private:
  std::optional<pybind11::gil_scoped_release> Release;
};

}  // namespace MivoraPython
