// The phrase table of the build without phrase mode: no words. It stands in
// for the generated PhraseTables.cpp, whose 48,000 words are two thirds of
// the core's WebAssembly (0.97 MB of 1.47 MB); the binding of that build
// offers no option phrases, so no conversion asks for words.
//
// A trie of the root alone: every character has letter 0, which leads
// nowhere.
#include "pinyin/detail/PhraseTables.h"

namespace IMCode {

const std::uint32_t PhraseTrieSize = 1;
const std::uint16_t PhraseLetterOf[GBKIndexSize] = {};
const TPhraseNode PhraseTrie[] = {{0, 0, 0}};
const TPhraseReading PhraseReadingAt[] = {{}};

}  // namespace IMCode
