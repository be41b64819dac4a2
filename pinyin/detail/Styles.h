// Stage 3 of the engine, its one place that knows the styles: each style is
// a small function from a syllable number and its tone to the text the
// style writes (UTF-8), keyed by the style in one table with its name.
// Adding a style is a row and a function here; the piece sets of the render
// are made from these texts once, never per character. Internal to the core.
#pragma once

#include <string>

#include "pinyin/Options.h"

namespace IMCode::Detail {

// The text of syllable number Syllable (1 to SyllableCount - 1) in Tone (1
// to 5, or 0 where it is unknown: a style with tones then writes the
// syllable without one) under Style, in UTF-8; empty for an empty slot and
// for a syllable without initial under Initials.
std::string SyllableInStyle(TStyle Style, unsigned Syllable, unsigned Tone);

// Whether Style's texts may be longer than a narrow piece holds (zhuyin:
// three symbols of three bytes and a tone mark).
bool StyleNeedsWidePieces(TStyle Style);

}  // namespace IMCode::Detail
