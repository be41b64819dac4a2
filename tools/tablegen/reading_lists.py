"""Every reading of each character of GBK, toned, in order of use: for every
cell of the reading table, the modern readings (Unihan's kMandarin,
kTGHZ2013, kXHC1983 and kHanyuPinlu) and then the classical ones
(kHanyuPinyin's readings that no modern field gives).

The modern readings that kHanyuPinlu counts come first, the most frequent
first; the others follow in the order of MODERN_FIELDS, each field's in its
own order. A reading is kept once. A reading whose syllable is in neither
syllable list (kHanyuPinlu's r for 儿, e-circumflex) is left out and counted.

The cell's own reading, GBKPinyinIndex's syllable, is written first by the
conversion with its own tone; the lists keep it where Unihan gives it, and
the conversion skips it there. A character that Unihan gives no reading
keeps an empty list; traditional and simplified forms each keep their own.

The lists lie in one flat array; a cell names where its list starts and how
many modern and classical readings it holds. Cells with the same list share
one copy of it.
"""

import collections
from dataclasses import dataclass, field

from .data_files import DataError
from .layout import (
    GBK_CODEC, INDEX_SIZE, LEAD_FIRST, LEAD_LAST, NO_TRAIL, TRAIL_FIRST, TRAIL_LAST, index_of,
)
from .toned_readings import ReadingSyllables, parse_reading
from .unihan import Unihan

# The field whose frequencies order the modern readings it counts.
COUNTED_FIELD = "kHanyuPinlu"
# The modern readings, in the order that decides where kHanyuPinlu is silent.
MODERN_FIELDS = ("kMandarin", "kTGHZ2013", "kXHC1983", "kHanyuPinlu")
# The classical and rare readings, a second set that is the user's option.
CLASSICAL_FIELDS = ("kHanyuPinyin",)
# Rows that the conversion reads from its symbol tables, never by character.
SYMBOL_LEADS = (0xA2, 0xA3, 0xA6)
# A cell's counts are bytes; the flat array is indexed by 16 bits.
MAX_PER_SET = 0xFF
MAX_FLAT_SIZE = 0x10000


@dataclass
class ReadingLists:
    syllables: ReadingSyllables
    modern: list  # by cell: the modern readings, 16-bit values
    classical: list  # by cell: the classical readings
    flat: list = field(default_factory=list)  # every list, shared where equal
    first: list = field(default_factory=list)  # by cell: where its list starts
    # by spelling: the characters that have a reading of a syllable of neither list
    dropped: collections.Counter = field(default_factory=collections.Counter)
    characters: int = 0  # cells of a character with at least one reading


def load_unihan(directory):
    return Unihan(directory, (*MODERN_FIELDS, *CLASSICAL_FIELDS), ())


def character_of_cell(lead, trail):
    """The character of a cell, or None for a symbol row, trail 7F or a code
    that CP936 leaves empty."""
    if lead in SYMBOL_LEADS or trail == NO_TRAIL:
        return None
    try:
        return bytes([lead, trail]).decode(GBK_CODEC)
    except UnicodeDecodeError:
        return None


def field_readings(properties, name):
    """The readings of one field, in its order. The fields write them as
    "hǎo hào" (kMandarin), "hǎo(1234)" (kHanyuPinlu) or "location:hǎo,hào"
    (the dictionaries); kHanyuPinlu's come with their counts."""
    for item in properties.get(name, "").split():
        text, _, count = item.rpartition(":")[2].partition("(")
        for reading in text.split(","):
            yield reading, int(count.rstrip(")")) if count else None


def readings_of(unihan, syllables, code_point, dropped):
    """(modern, classical) 16-bit readings of a character, in order of use.
    Each syllable of neither list that the character has counts once in
    DROPPED."""
    properties = unihan.readings.get(code_point, {})
    unknown = set()

    def parsed(name):
        for reading, count in field_readings(properties, name):
            value, spelling = parse_reading(syllables, reading)
            if value is None:
                unknown.add(spelling)
            else:
                yield value, count

    counted = sorted(
        ((value, count) for value, count in parsed(COUNTED_FIELD)), key=lambda item: -item[1]
    )
    modern = [value for value, _ in counted]
    for name in MODERN_FIELDS:
        modern += [value for value, _ in parsed(name)]
    modern = list(dict.fromkeys(modern))
    classical = [value for name in CLASSICAL_FIELDS for value, _ in parsed(name)]
    classical = [value for value in dict.fromkeys(classical) if value not in modern]
    for spelling in unknown:
        dropped[spelling] += 1
    return modern, classical


def build_reading_lists(data_dir, unihan_dir):
    syllables = ReadingSyllables(data_dir)
    unihan = load_unihan(unihan_dir)
    lists = ReadingLists(syllables, [()] * INDEX_SIZE, [()] * INDEX_SIZE)
    for lead in range(LEAD_FIRST, LEAD_LAST + 1):
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            character = character_of_cell(lead, trail)
            if character is None:
                continue
            modern, classical = readings_of(unihan, syllables, ord(character), lists.dropped)
            if len(modern) > MAX_PER_SET or len(classical) > MAX_PER_SET:
                raise DataError(f"{lead:02X}{trail:02X} {character}: too many readings")
            cell = index_of(lead, trail)
            lists.modern[cell], lists.classical[cell] = tuple(modern), tuple(classical)
            lists.characters += bool(modern or classical)
    lay_out(lists)
    return lists


def lay_out(lists):
    """Puts every distinct list once into the flat array, the longest first
    so that a list that is the start of a longer one shares its readings."""
    where = {}
    whole = sorted(
        {lists.modern[cell] + lists.classical[cell] for cell in range(INDEX_SIZE)},
        key=lambda readings: (-len(readings), readings),
    )
    for readings in whole:
        if not readings or readings in where:
            continue
        start = len(lists.flat)
        lists.flat += readings
        for length in range(1, len(readings) + 1):
            where.setdefault(readings[:length], start)
    if len(lists.flat) > MAX_FLAT_SIZE:
        raise DataError(f"{len(lists.flat)} readings do not fit a 16-bit start")
    lists.first = [where.get(lists.modern[c] + lists.classical[c], 0) for c in range(INDEX_SIZE)]
