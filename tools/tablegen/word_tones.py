"""word_tones.txt: the tones of the words of the phrase table, as
tools/derive_word_tones.py takes them from MIT-licensed word lists, and the
tones of the words that no list has, from their characters.

A word of the list keeps its tones; it must be a word of the phrase table
with the same syllables, so that a list left behind by a change of the
words stops the run (derive it again). A word without an entry takes, for
each character, the tone of the character's cell (tones) where the word's
syllable is the cell's own, else the first toned reading of that syllable
in Unihan's tone fields; 0 where none has it.

一 and 不 keep their citation tones everywhere (CITATION_TONES): applying
the sandhi before another syllable is a choice of the output.
"""

import collections
import re

from .data_files import read_data
from .tones import first_tone, toned_readings

WORD_TONES_FILE = "word_tones.txt"
TONED_SYLLABLE = re.compile(r"([a-z]+)([1-5])")
# (character, syllable): its citation tone, the only tone stored for it.
CITATION_TONES = {("一", "yi"): 1, ("不", "bu"): 4}


def read_word_tones(data_dir):
    """{word: (entry, ((syllable, tone), ...))} of WORD_TONES_FILE."""
    result = {}
    for entry in read_data(data_dir, WORD_TONES_FILE, ("SYLLABLE",), repeated=True):
        if len(entry.values) != len(entry.key):
            entry.fail(f"{len(entry.key)} characters but {len(entry.values)} syllables")
        toned = []
        for character, value in zip(entry.key, entry.values):
            match = TONED_SYLLABLE.fullmatch(value)
            if not match:
                entry.fail(f"{value!r} is no syllable with a tone 1 to 5 (yin2, le5)")
            syllable, tone = match[1], int(match[2])
            citation = CITATION_TONES.get((character, syllable))
            if citation and tone != citation:
                entry.fail(f"{character} {syllable} keeps its citation tone {citation},"
                           f" not {tone}")
            toned.append((syllable, tone))
        result[entry.key] = (entry, tuple(toned))
    return result


def word_tones(phrases, listed, cell_syllable, cell_tone, unihan):
    """({word: (tone, ...)}, counts) for every phrase of PHRASES: the listed
    tones or its characters'. CELL_SYLLABLE and CELL_TONE give a character's
    syllable text and tone in the reading table (None, 0 for none)."""
    tables = {phrase.word: phrase.syllables for phrase in phrases}
    for word, (entry, toned) in listed.items():
        if word not in tables:
            entry.fail(f"{word} is no word of the phrase table;"
                       " run tools/derive_word_tones.py again")
        if tuple(syllable for syllable, _ in toned) != tuple(tables[word]):
            entry.fail(f"the phrase table reads {word} {' '.join(tables[word])};"
                       " run tools/derive_word_tones.py again")
    counts = collections.Counter()
    result = {}
    for phrase in phrases:
        if phrase.word in listed:
            result[phrase.word] = tuple(tone for _, tone in listed[phrase.word][1])
            counts[f"words with the tones of {WORD_TONES_FILE}"] += 1
            continue
        tones = []
        for character, syllable in zip(phrase.word, phrase.syllables):
            if (character, syllable) in CITATION_TONES:
                tone = CITATION_TONES[(character, syllable)]
            elif cell_syllable(character) == syllable:
                tone = cell_tone(character)
            else:
                tone = first_tone(toned_readings(unihan, ord(character)), syllable)
            if not tone:
                counts["characters of words left without a tone"] += 1
            tones.append(tone)
        result[phrase.word] = tuple(tones)
        kind = "single characters" if len(phrase.word) == 1 else "words"
        counts[f"{kind} with their characters' tones"] += 1
    return result, counts
