"""mended_readings.txt: the few cells whose reading in the original table is
plainly wrong in ordinary text (给 without reading, 開 read qian ...), each
given its right reading after every other rule has run.

A mend states the value the rules give the cell, so that a change of the
rules or of their data under a mend stops the run instead of being covered
up. The syllables added to the list for the mends (MEND_ONLY_SYLLABLES) come
from this file alone: no other rule may give them to a cell.
"""

from dataclasses import dataclass

from .data_files import NO_TEXT, DataError, parse_code, read_data
from .layout import (
    EXTENSION_AREAS,
    GBK_CODEC,
    INDEX_SIZE,
    LEAD_FIRST,
    LEVEL1_AREA,
    TRAIL_COUNT,
    TRAIL_FIRST,
    index_of,
)
from .syllable_list import SYLLABLES_FILE

MENDS_FILE = "mended_readings.txt"
MEND_VALUE_NAMES = ("CHARACTER", "ORIGINAL", "MENDED")

# Appended to the list (slots 406 and 407) for 佛 and 给/給; the original
# table has no cell that reads them.
MEND_ONLY_SYLLABLES = ("fo", "gei")


@dataclass(frozen=True)
class Mend:
    code: int
    character: str
    original: str  # the syllable the rules give, or NO_TEXT
    mended: str
    why: str
    where: str  # file and line of the mend


def character_of(code):
    try:
        return bytes([code >> 8, code & 0xFF]).decode(GBK_CODEC)
    except UnicodeDecodeError:
        return None


def read_mends(data_dir, syllables):
    """The mends of MENDS_FILE, in code order. Each names a character cell
    and that cell's character, states the original and the mended value (a
    syllable of the list, different from the original) and says why in its
    comment."""
    mends = []
    previous = None
    for entry in read_data(data_dir, MENDS_FILE, MEND_VALUE_NAMES):
        lead, trail = parse_code(entry)
        code = lead << 8 | trail
        character, original, mended = entry.values
        if not any(code in area for area in (LEVEL1_AREA, *EXTENSION_AREAS)):
            entry.fail(f"{entry.key} lies outside the areas of Chinese characters")
        if character_of(code) != character:
            entry.fail(f"{entry.key} is {character_of(code)!r} in GBK, not {character!r}")
        if previous is not None and code <= previous:
            entry.fail(f"{entry.key} does not follow the key before it")
        previous = code
        syllables.number(entry, original)
        if syllables.number(entry, mended) == 0:
            entry.fail("a mend gives the cell a reading")
        if mended == original:
            entry.fail(f"{entry.key} already reads {original!r}")
        if not entry.note:
            entry.fail("a mend says why in a comment after it")
        mends.append(Mend(code, character, original, mended, entry.note, entry.where()))
    return mends


def check_mend_only_syllables(index, syllables):
    """No cell may hold a mend-only syllable before the mends are applied:
    such a cell would read a syllable the original table never gives."""
    missing = [text for text in MEND_ONLY_SYLLABLES if text not in syllables.numbers]
    if missing:
        raise DataError(f"{SYLLABLES_FILE} lacks {', '.join(missing)}, which {MENDS_FILE} needs")
    numbers = {syllables.numbers[text] for text in MEND_ONLY_SYLLABLES}
    found = [
        f"{LEAD_FIRST + cell // TRAIL_COUNT:02X}{TRAIL_FIRST + cell % TRAIL_COUNT:02X}"
        for cell in range(INDEX_SIZE)
        if index[cell] in numbers
    ]
    if found:
        raise DataError(
            f"{', '.join(MEND_ONLY_SYLLABLES)} are given by {MENDS_FILE} alone,"
            f" but the rules give them to: {' '.join(found)}"
        )


def apply_mends(index, syllables, mends):
    """Gives each mended cell its reading, once the cell is seen to hold the
    original value that its mend states."""
    for mend in mends:
        cell = index_of(mend.code >> 8, mend.code & 0xFF)
        given = syllables.slots[index[cell] - 1] if index[cell] else NO_TEXT
        if given != mend.original:
            raise DataError(
                f"{mend.where}: {mend.code:04X} {mend.character}: the rules give"
                f" {given!r}, the mend expects {mend.original!r}"
            )
        index[cell] = syllables.numbers[mend.mended]
