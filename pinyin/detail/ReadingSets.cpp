// The reading sets of ReadingSets.h, made on first use.
#include "pinyin/detail/ReadingSets.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "pinyin/IMCodeTables.h"
#include "pinyin/detail/Cells.h"
#include "pinyin/detail/CodePointTable.h"
#include "pinyin/detail/ReadingLists.h"

namespace IMCode::Detail {
namespace {

// A code's syllables: the table's reading and the listed ones, toneless,
// each once, sorted so that equal sets compare equal.
std::vector<std::uint16_t> SyllablesAt(int Index, bool Classical) {
  std::vector<std::uint16_t> Found;
  const unsigned Own = GBKPinyinIndex[Index];
  // The table's own reading counts only when it is a syllable number, 1 to SyllableCount - 1; zero
  // and larger numbers are left out.
  if (Own > 0 && Own < SyllableCount) Found.push_back(Own);
  const TReadingList& List = ReadingListOf[Index];
  // The listed readings start at List.First with the modern ones, so with Classical the first
  // Modern + Classical entries are read.
  const int Count = List.Modern + (Classical ? List.Classical : 0);
  for (int I = 0; I < Count; ++I) {
    const unsigned Syllable = PieceOf(ListedReadings[List.First + I]);
    if (Syllable > 0 && Syllable < SyllableCount) Found.push_back(Syllable);
  }
  // Sorted and deduplicated, {5, 3, 5} becomes {3, 5}, so codes with the same readings in any
  // order give one key of Numbers.
  std::sort(Found.begin(), Found.end());
  Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
  return Found;
}

// TBuiltSets owns the arrays that Sets points into, so Sets stays valid only while its TBuiltSets
// lives.
struct TBuiltSets {
  std::unique_ptr<std::uint16_t[]> OfPairKey{new std::uint16_t[0x10000]()};
  std::unique_ptr<std::uint16_t[]> OfCodePoint{
      new std::uint16_t[CodePointCount]()};
  std::vector<std::uint32_t> First;
  std::vector<std::uint16_t> Syllables;
  std::vector<std::uint16_t> PairKeys, CodePoints;
  TReadingSets Sets;
};

std::unique_ptr<TBuiltSets> Build(bool Classical) {
  auto Built = std::make_unique<TBuiltSets>();
  std::map<std::vector<std::uint16_t>, std::uint16_t> Numbers;
  // The empty set is numbered NoReadingSet ahead of all others, and the two zeros of First make
  // set 0 span nothing before any set is appended.
  Numbers[{}] = NoReadingSet;
  Built->First.push_back(0);
  Built->First.push_back(0);
  // The set of every code at GBKIndexOf, numbered as first met.
  std::vector<std::uint16_t> OfIndex(GBKIndexSize);
  for (int Index = 0; Index < GBKIndexSize; ++Index) {
    auto Syllables = SyllablesAt(Index, Classical);
    // The number is Numbers.size() before the insertion, so sets are numbered 1, 2, … as first
    // met; First then gets the end of the new set, which is First[N + 1].
    auto [At, New] = Numbers.try_emplace(
        std::move(Syllables), static_cast<std::uint16_t>(Numbers.size()));
    if (New) {
      Built->Syllables.insert(Built->Syllables.end(), At->first.begin(),
                              At->first.end());
      Built->First.push_back(
          static_cast<std::uint32_t>(Built->Syllables.size()));
    }
    OfIndex[Index] = At->second;
  }
  for (unsigned Lead = 0x81; Lead <= 0xFE; ++Lead)
    for (unsigned Trail = 0x40; Trail <= 0xFE; ++Trail)
      Built->OfPairKey[GbkPairKey(Lead, Trail)] = OfIndex[GBKIndexOf(
          static_cast<unsigned char>(Lead), static_cast<unsigned char>(Trail))];
  for (int CodePoint = 0x80; CodePoint < CodePointCount; ++CodePoint) {
    const unsigned Code = CodePointGBK[CodePoint];
    // Only a double-byte code whose trail byte is 0x40 to 0xFE is looked up; any other code point
    // keeps NoReadingSet from the zeroed array.
    if (Code >= 0x8140 && (Code & 0xFF) >= 0x40 && (Code & 0xFF) != 0xFF)
      Built->OfCodePoint[CodePoint] =
          OfIndex[GBKIndexOf(static_cast<unsigned char>(Code >> 8),
                             static_cast<unsigned char>(Code & 0xFF))];
  }
  // Scanning keys in increasing order yields the increasing key lists that TReadingSets promises.
  for (unsigned Key = 0; Key < 0x10000; ++Key) {
    if (Built->OfPairKey[Key] != NoReadingSet)
      Built->PairKeys.push_back(static_cast<std::uint16_t>(Key));
    if (Built->OfCodePoint[Key] != NoReadingSet)
      Built->CodePoints.push_back(static_cast<std::uint16_t>(Key));
  }
  Built->Sets = {Built->OfPairKey.get(),
                 Built->OfCodePoint.get(),
                 Built->PairKeys,
                 Built->CodePoints,
                 static_cast<int>(Numbers.size()),
                 Built->First.data(),
                 Built->Syllables.data()};
  return Built;
}

}  // namespace

const TReadingSets& ReadingSetsFor(bool Classical) {
  static const std::unique_ptr<TBuiltSets> Modern = Build(false);
  if (!Classical) return Modern->Sets;
  // Function-local statics are built once, even with threads; the classical sets are built only
  // when first asked for.
  static const std::unique_ptr<TBuiltSets> All = Build(true);
  return All->Sets;
}

}  // namespace IMCode::Detail
