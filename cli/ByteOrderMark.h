// Drops the UTF-8 byte order mark at the start of an input that arrives in
// blocks of any size. The mark may come split over blocks, so its first bytes
// wait here until they are known to be the mark, which is dropped, or the
// start of the text, which is handed back to be converted.
#pragma once

#include <string>
#include <string_view>

namespace Cli {

class TByteOrderMarkDrop {
 public:
  // Expected: whether the input may start with a mark (UTF-8 input only).
  explicit TByteOrderMarkDrop(bool Expected) : Expecting(Expected) {}

  // Takes the bytes that may belong to a mark off the front of Block.
  // Returns the bytes held back so far once they turn out to be text: they
  // come before what is left of Block. The view lasts until the next call.
  std::string_view Take(std::string_view& Block);

  // Ends the input. Returns the bytes held back, which began a mark that
  // never came whole and so are text.
  std::string_view Finish();

 private:
  std::string_view HeldBytesAreText();

  bool Expecting;
  std::string Held;  // the first bytes of the input, all of them a mark's
};

}  // namespace Cli
