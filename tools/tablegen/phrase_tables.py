"""The phrase table, built from Rime's words, the syllable list and Unihan's
simplified variants: a letter for every GBK cell whose character some word
holds (its traditional forms folded onto the same letter), the words as a
double-array trie of letters, and their syllable numbers, each with its
character's tone in the word.

A word is left out when a character of it lies outside GBK's character
areas or a syllable of it is missing from the list; the summary counts both.

Rime also weighs the readings of single characters. Where its most frequent
reading of a character outweighs the reading that the character table gives
(行 xing over hang, 长 chang over zhang, 还 hai over huan), the character is
a word of one character of its own: in phrase mode a character inside no
longer word then reads as it most often does. The default conversion never
sees these words.
"""

import collections
from dataclasses import dataclass, field

from .data_files import read_data
from .double_array import DoubleArray
from .layout import INDEX_SIZE, index_of
from .rime_phrases import Phrase, read_phrases
from .syllable_list import SYLLABLES_FILE, SyllableList
from .tables import build_tables
from .tones import build_tone_index, load_tone_unihan
from .traditional_folding import SIMPLIFIED_FIELD, fold_map
from .unihan import Unihan
from .word_tones import read_word_tones, word_tones

# The longest word the matcher looks ahead for (pinyin/detail/PhraseTables.h).
PHRASE_MAX_CHARS = 4
# Rows that the conversion reads from its symbol tables, never by character.
SYMBOL_LEADS = (0xA2, 0xA3, 0xA6)
# A word's reading stores each character's syllable number in the low bits
# and its tone above them (pinyin/detail/PhraseTables.h).
TONE_SHIFT = 10
SYLLABLE_MASK = (1 << TONE_SHIFT) - 1


@dataclass
class PhraseTables:
    letter_of_cell: list
    trie: DoubleArray  # the value of a word: its syllable numbers
    letter_count: int
    word_count: int
    single_count: int
    folded_cells: int
    dropped: collections.Counter = field(default_factory=collections.Counter)
    tone_counts: collections.Counter = field(default_factory=collections.Counter)


def cell_of(character):
    """The GBKPinyinIndex cell of CHARACTER, or None outside the rows of
    characters. Python's cp936 codec agrees with glibc iconv's on them."""
    try:
        code = character.encode("cp936")
    except UnicodeEncodeError:
        return None
    if len(code) != 2 or code[0] in SYMBOL_LEADS:
        return None
    return index_of(code[0], code[1])


def phrase_words(data_dir, rime_dir, rime_changelog):
    """(words, dropped, character weights): the words of Rime's list that
    the phrase table keeps, in file order, how many it leaves out and why,
    and Rime's weights of the readings of single characters."""
    syllables = SyllableList(read_data(data_dir, SYLLABLES_FILE))
    dropped = collections.Counter()
    kept = []
    phrases, character_weight = read_phrases(rime_dir, rime_changelog)
    for phrase in phrases:
        if len(phrase.word) > PHRASE_MAX_CHARS:
            dropped[f"longer than {PHRASE_MAX_CHARS} characters"] += 1
        elif any(cell_of(character) is None for character in phrase.word):
            dropped["a character outside GBK"] += 1
        elif any(s not in syllables.numbers for s in phrase.syllables):
            missing = sorted({s for s in phrase.syllables if s not in syllables.numbers})
            dropped["syllable missing from the list: " + " ".join(missing)] += 1
        else:
            kept.append(phrase)
    return kept, dropped, character_weight


def build_phrase_tables(data_dir, rime_dir, rime_changelog, unihan_dir):
    syllables = SyllableList(read_data(data_dir, SYLLABLES_FILE))
    kept, dropped, character_weight = phrase_words(data_dir, rime_dir, rime_changelog)

    # A traditional character that folds onto a character of the words reads
    # as that character does, in words and alone: it gets no word of its own.
    unihan = Unihan(unihan_dir, (), (SIMPLIFIED_FIELD,))
    folding = fold_map(unihan, {c for phrase in kept for c in phrase.word})
    reading_tables = build_tables(data_dir, unihan_dir)
    index = reading_tables.index
    singles = []
    for character, weights in character_weight.items():
        cell = cell_of(character)
        if cell is None or character in folding:
            continue
        table = syllables.slots[index[cell] - 1] if index[cell] else None
        best = max(weights, key=weights.get)  # the first of equals: file order
        if best != table and best in syllables.numbers and weights[best] > weights.get(table, 0):
            singles.append(Phrase(character, (best,), "single character"))
    kept += singles

    # Letters go to the most frequent characters first, so that the trie
    # places their words first and the nodes that text visits most lie
    # close together in memory.
    characters = sorted(
        {c for phrase in kept for c in phrase.word},
        key=lambda c: (-sum(character_weight.get(c, {}).values()), cell_of(c)),
    )
    letter_of = {character: letter for letter, character in enumerate(characters, start=1)}
    letter_of_cell = [0] * INDEX_SIZE
    for character, letter in letter_of.items():
        letter_of_cell[cell_of(character)] = letter
    folded_cells = 0
    for traditional, simplified in fold_map(unihan, letter_of).items():
        cell = cell_of(traditional)
        if cell is not None and letter_of_cell[cell] == 0:
            letter_of_cell[cell] = letter_of[simplified]
            folded_cells += 1

    # Each character's tone beside its syllable: the word list's, or the
    # character's own (word_tones).
    tone_unihan = load_tone_unihan(unihan_dir)
    cell_tones = build_tone_index(index, syllables, data_dir, tone_unihan).tones

    def cell_syllable(character):
        number = index[cell_of(character)]
        return syllables.slots[number - 1] if number else None

    tones, tone_counts = word_tones(
        kept, read_word_tones(data_dir),
        cell_syllable, lambda character: cell_tones[cell_of(character)], tone_unihan,
    )
    assert max(syllables.numbers.values()) <= SYLLABLE_MASK
    words = {
        tuple(letter_of[c] for c in phrase.word): tuple(
            syllables.numbers[s] | tone << TONE_SHIFT
            for s, tone in zip(phrase.syllables, tones[phrase.word])
        )
        for phrase in kept
    }
    trie = DoubleArray(words, len(characters))
    for word, value in words.items():
        assert trie.lookup(word) == value
    return PhraseTables(
        letter_of_cell, trie, len(characters), len(words) - len(singles), len(singles),
        folded_cells, dropped, tone_counts,
    )
