"""Toned readings as the tables that hold more than one reading of a
character store them: one 16-bit value, the syllable number in bits 0-9 and
the tone in bits 10-12 (1 to 4, 5 for the neutral tone, 0 unknown).

The syllable numbers are those of syllables.txt (1 to 407) and, after them,
those of extra_syllables.txt (408 on), the syllables that only second
readings take (谁 shei, 得 dei, 嗯 ng). A Unihan reading is written with tone
marks (zhòng, lüè, ńg); it is spelled as the syllable list spells it (lv,
nv, but lue, nue and ju, xu, yu) and looked up among both lists.
"""

import re
import unicodedata

from .data_files import DataError, read_data
from .syllable_list import SYLLABLES_FILE, SyllableList

EXTRA_SYLLABLES_FILE = "extra_syllables.txt"
EXTRA_SYLLABLE_PATTERN = re.compile(r"[a-z]{1,6}")

SYLLABLE_BITS = 10
TONE_SHIFT = SYLLABLE_BITS
SYLLABLE_MASK = (1 << SYLLABLE_BITS) - 1
NEUTRAL_TONE = 5

# Combining tone marks of pinyin, by tone: macron, acute, caron, grave.
TONE_OF_MARK = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}


def pack(number, tone):
    """The 16-bit value of syllable NUMBER read in TONE."""
    return number | tone << TONE_SHIFT


def unpack(reading):
    """(syllable number, tone) of a 16-bit reading."""
    return reading & SYLLABLE_MASK, reading >> TONE_SHIFT


class ReadingSyllables:
    """Every syllable that a toned reading may have: the slots of
    syllables.txt, then the numbers of extra_syllables.txt."""

    def __init__(self, data_dir):
        self.slots = SyllableList(read_data(data_dir, SYLLABLES_FILE))
        self.numbers = dict(self.slots.numbers)
        self.texts = {number: text for text, number in self.numbers.items()}
        expected = len(self.slots.slots) + 1
        for entry in read_data(data_dir, EXTRA_SYLLABLES_FILE):
            if entry.key != str(expected):
                entry.fail(f"number {entry.key!r} out of order, expected {expected}")
            if not EXTRA_SYLLABLE_PATTERN.fullmatch(entry.value):
                entry.fail(f"{entry.value!r} is no syllable of 1 to 6 lower-case letters")
            if entry.value in self.numbers:
                number = self.numbers[entry.value]
                entry.fail(f"syllable {entry.value!r} already has number {number}")
            self.numbers[entry.value] = expected
            self.texts[expected] = entry.value
            expected += 1
        if expected - 1 > SYLLABLE_MASK:
            raise DataError(f"{EXTRA_SYLLABLES_FILE}: numbers past {SYLLABLE_MASK} do not fit")

    def text(self, reading):
        """The reading written with a tone number (zhong4, de5), for messages."""
        number, tone = unpack(reading)
        return f"{self.texts[number]}{tone or ''}"


def split_tone(reading):
    """(letters, tone) of a reading written with tone marks: the letters
    without the mark, recomposed (lü stays lü), and the tone, 5 where the
    reading has no mark. Two marks are no reading of pinyin: tone None."""
    decomposed = unicodedata.normalize("NFD", reading)
    tones = [TONE_OF_MARK[c] for c in decomposed if c in TONE_OF_MARK]
    letters = unicodedata.normalize("NFC", "".join(c for c in decomposed if c not in TONE_OF_MARK))
    if len(tones) > 1:
        return letters, None
    return letters, tones[0] if tones else NEUTRAL_TONE


def spelled(letters):
    """Toneless letters spelled as the syllable list spells them: u-umlaut
    is v in lv and nv and u everywhere else (lue, nue, ju, xu, yu). Other
    marks (e-circumflex) stay, so that such a reading matches no syllable."""
    if letters in ("lü", "nü"):
        return letters[0] + "v"
    return letters.replace("ü", "u")


def parse_reading(syllables, reading):
    """(16-bit reading, None) of a reading written with tone marks, or
    (None, spelling) for one whose syllable is in neither list."""
    letters, tone = split_tone(reading.lower())
    text = spelled(letters)
    number = syllables.numbers.get(text)
    if number is None or tone is None:
        return None, text
    return pack(number, tone), None
