// Where the filter keeps a run of blanks inside a line that is too long for
// memory: an unnamed file in $TMPDIR (else /tmp), made when the first run
// needs it and gone when the filter ends, whatever way it ends.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pinyin/BlankHold.h"

namespace Cli {

// Thrown when the file cannot be made, written or read back whole; what()
// says "cannot hold a long run of blanks: " and why.
class TSpillError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TTempFileSpill : public IMCode::TBlankSpill {
 public:
  TTempFileSpill() = default;
  TTempFileSpill(const TTempFileSpill&) = delete;
  TTempFileSpill& operator=(const TTempFileSpill&) = delete;
  ~TTempFileSpill() override;

  void Append(std::string_view Blanks) override;
  void ReleaseTo(const IMCode::TPinyinSink& Sink) override;
  void Clear() override;

  // The folder the file goes in: $TMPDIR when set and not empty, else /tmp.
  static std::string Folder();

 private:
  void Open();

  int Fd = -1;
  std::uint64_t Size = 0;  // bytes written and not yet released
};

}  // namespace Cli
