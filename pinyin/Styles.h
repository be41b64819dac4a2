// The names of the output styles (TStyle of Options.h), as the faces take
// them: the filter's -s, the Python module's style=, the JavaScript
// package's style.
#pragma once

#include <optional>
#include <string_view>

#include "pinyin/Options.h"

namespace IMCode {

// "plain", "marks", "numbers", "first", "initials", "finals", "zhuyin".
std::string_view StyleName(TStyle Style);

// The style of a name (exactly as StyleName gives it); none for another.
std::optional<TStyle> StyleNamed(std::string_view Name);

// Every name, in order, separated by ", ": for messages that list them.
std::string_view StyleNames();

// Whether the style writes tones (marks, numbers, zhuyin): the only ones
// where ToneSandhi changes anything.
bool StyleWritesTones(TStyle Style);

}  // namespace IMCode
