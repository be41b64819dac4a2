/*
 * Take moves at most the mark's three bytes into Held; a mismatch, or Finish before the mark is
 * whole, hands Held back as text and stops the watch.
 */
#include "cli/ByteOrderMark.h"

#include <algorithm>

namespace Cli {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string_view TByteOrderMarkDrop::Take(std::string_view& Block) {
  if (!Expecting) return {};
  // With one byte held and a block of five, Wanted is 2 and three bytes stay in Block.
  const std::size_t Wanted =
      std::min(ByteOrderMark.size() - Held.size(), Block.size());
  Held.append(Block.substr(0, Wanted));
  Block.remove_prefix(Wanted);
  if (!ByteOrderMark.starts_with(Held)) return HeldBytesAreText();
  if (Held.size() == ByteOrderMark.size()) {
    Expecting = false;  // the mark is dropped, never converted
    Held.clear();
  }
  return {};
}

std::string_view TByteOrderMarkDrop::Finish() {
  return Expecting ? HeldBytesAreText() : std::string_view{};
}

std::string_view TByteOrderMarkDrop::HeldBytesAreText() {
  Expecting = false;
  return Held;
}

}  // namespace Cli
