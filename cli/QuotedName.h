// File names in the filter's messages, quoted the way GNU tools quote them,
// so that a name holding a line feed, a colon or a quote cannot be taken for
// more than one name, or for a message line of its own.
#pragma once

#include <string>
#include <string_view>

namespace Cli {

// Name as it is when it needs no quoting ("han.txt", "汉字.txt", "-"); else
// in single quotes, with $'...' for control characters and bytes that are no
// UTF-8 ('a'$'\n''b'), or in double quotes when a single quote is its only
// trouble ("it's").
std::string QuotedName(std::string_view Name);

}  // namespace Cli
