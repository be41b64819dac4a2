"""The tone of every cell of the character reading table: GBKToneIndex gives
each cell the tone (1 to 4, 5 for the neutral tone) of exactly the syllable
that GBKPinyinIndex gives it, so that a toned style never changes a
syllable; 0 where the cell has none.

A character's tone for a syllable comes from Unihan's Mandarin fields, each
reading written with its tone mark ("hǎo", "le" for the neutral tone):
  - where the fields give the syllable more than one tone (为 wèi and wéi,
    好 hǎo and hào), the tone more frequent in running text, by
    kHanyuPinlu's counts, if kHanyuPinlu has the syllable. Its counts of the
    neutral tone come from words (消息 xiāo xi, 时候 shí hou), which phrase
    mode reads as words: the neutral tone is chosen only where kMandarin
    writes it too and so do the dictionaries, where they have the syllable
    (吗 ma; not 子, zǐ), else the most frequent full tone (息 xī), and
    where kHanyuPinlu counts no full tone, the next rule decides (李 lǐ);
  - else the first reading of the syllable in the first field of
    TONE_FIELDS that has it.
A cell whose syllable no field has (the table's readings of a few rare
characters come from other dictionaries) takes its tone from a hand-written
row of hand_tones.txt, which says why. The generator refuses a cell left
without a tone, and a hand row that a field makes needless.

The words of the phrase table take their characters' tones the same way
(word_tones), so this module is shared by both generators.
"""

import collections
import re
import unicodedata
from dataclasses import dataclass

from .data_files import DataError, parse_code, read_data
from .extension_readings import toneless
from .layout import GBK_CODEC, INDEX_SIZE, LEAD_FIRST, TRAIL_COUNT, TRAIL_FIRST
from .unihan import Unihan

# The Mandarin fields that tones are taken from, in the order they are
# tried. The order was chosen by measuring, per Han character of Debian's
# Chinese manual pages and the Tang and Song poems of fortunes-zh in table
# mode, how often our tone agrees with pinyin-pro's (bench/quality/): with
# kMandarin, the customary reading, first, 97.34 % of the characters agree
# (the syllable alone: 98.92 %); with kHanyuPinlu first 97.31 %, with
# either dictionary first 96.97 to 97.13 %. Behind kMandarin the order of
# the other three decides no character of those texts differently; the
# counts of running text go before the dictionaries, the newer first.
TONE_FIELDS = ("kMandarin", "kHanyuPinlu", "kTGHZ2013", "kXHC1983")
# The field whose counts in running text choose between two tones of one
# syllable, and the field whose reading alone may make that choice the
# neutral tone.
FREQUENCY_FIELD = "kHanyuPinlu"
CUSTOMARY_FIELD = "kMandarin"
# The dictionaries, which write a character's citation tones: a neutral tone
# that kMandarin gives a syllable (子 zi, for the suffix of 桌子) stands for
# the character alone only where they write it too (吗 ma, 的 de); 子 alone
# is zǐ, as in 子进程.
DICTIONARY_FIELDS = ("kTGHZ2013", "kXHC1983")

HAND_TONES_FILE = "hand_tones.txt"
HAND_TONE_VALUE_NAMES = ("CHARACTER", "SYLLABLE", "TONE")

NEUTRAL_TONE = 5
# Combining tone marks of pinyin and the tone each writes; a reading without
# one is in the neutral tone.
MARK_TONES = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}
# Rows that the conversion reads from its symbol tables, never by character:
# they hold no syllables, so no tones.
SYMBOL_LEADS = (0xA2, 0xA3, 0xA6)
# A kHanyuPinlu item: a reading and its count in running text.
COUNTED = re.compile(r"(.+)\((\d+)\)")


def split_tone(reading):
    """(syllable, tone) of a Unihan reading: the syllable spelt as the
    syllable list spells it (toneless, extension_readings.toneless) and the
    tone of its mark, NEUTRAL_TONE without one."""
    marks = [MARK_TONES[c] for c in unicodedata.normalize("NFD", reading) if c in MARK_TONES]
    return toneless(reading), marks[0] if marks else NEUTRAL_TONE


@dataclass(frozen=True)
class TonedReading:
    field: str
    syllable: str
    tone: int
    count: int  # kHanyuPinlu's count in running text; 0 in other fields


def load_tone_unihan(directory, fields=TONE_FIELDS):
    return Unihan(directory, fields, ())


def toned_readings(unihan, code_point):
    """The toned readings of a character in the order of the Unihan's
    reading fields, each field's readings in its own order."""
    properties = unihan.readings.get(code_point, {})
    result = []
    for field in unihan.reading_fields:
        for item in properties.get(field, "").split():
            count = 0
            counted = COUNTED.fullmatch(item)
            if counted:
                item, count = counted[1], int(counted[2])
            for reading in item.rpartition(":")[2].split(","):
                syllable, tone = split_tone(reading)
                result.append(TonedReading(field, syllable, tone, count))
    return result


# The rule that names a tone chosen by kHanyuPinlu's counts, in the summary.
BY_FREQUENCY = f"two or more tones: {FREQUENCY_FIELD}'s counts"


def tone_for(readings, syllable):
    """(tone, rule) of SYLLABLE among a character's toned READINGS by the
    rules above: the rule is BY_FREQUENCY or the field that gave the tone.
    (0, None) if no reading has the syllable."""
    found = [reading for reading in readings if reading.syllable == syllable]
    if not found:
        return 0, None
    counted = [r for r in found if r.field == FREQUENCY_FIELD]
    if len({r.tone for r in found}) > 1 and counted:
        neutral = any(
            r.tone == NEUTRAL_TONE for r in found if r.field == CUSTOMARY_FIELD
        ) and (
            any(r.tone == NEUTRAL_TONE for r in found if r.field in DICTIONARY_FIELDS)
            or not any(r.field in DICTIONARY_FIELDS for r in found)
        )
        counted = [r for r in counted if r.tone != NEUTRAL_TONE or neutral]
        if counted:
            return max(counted, key=lambda r: r.count).tone, BY_FREQUENCY  # first of equals
    return found[0].tone, found[0].field


def first_tone(readings, syllable):
    """The tone of the first reading of SYLLABLE in field order; 0 if none.
    For a syllable that a word gives a character and that is not the
    character's own in the table."""
    return next((r.tone for r in readings if r.syllable == syllable), 0)


def character_of_cell(cell):
    """(code, character) of a GBKPinyinIndex cell; character None where GBK
    has none."""
    code = (LEAD_FIRST + cell // TRAIL_COUNT) << 8 | (TRAIL_FIRST + cell % TRAIL_COUNT)
    try:
        return code, bytes([code >> 8, code & 0xFF]).decode(GBK_CODEC)
    except UnicodeDecodeError:
        return code, None


@dataclass(frozen=True)
class HandTone:
    code: int
    character: str
    syllable: str
    tone: int
    why: str


def read_hand_tones(data_dir):
    """The rows of HAND_TONES_FILE by code. Each names a cell, its character
    and the syllable the table gives it, and a tone 1-5, and says why in its
    comment; KEYs ascend. Whether the table agrees is checked later."""
    rows = {}
    previous = None
    for entry in read_data(data_dir, HAND_TONES_FILE, HAND_TONE_VALUE_NAMES):
        lead, trail = parse_code(entry)
        code = lead << 8 | trail
        character, syllable, tone = entry.values
        if previous is not None and code <= previous:
            entry.fail(f"{entry.key} does not follow the key before it")
        previous = code
        if tone not in ("1", "2", "3", "4", "5"):
            entry.fail(f"tone {tone!r} is none of 1 to 5 (5 for the neutral tone)")
        if not entry.note:
            entry.fail("a hand-written tone says why in a comment after it")
        rows[code] = (entry, HandTone(code, character, syllable, int(tone), entry.note))
    return rows


@dataclass
class ToneIndex:
    tones: list  # by cell, as GBKToneIndex
    by_rule: collections.Counter
    hand_tones: list  # the HandTone rows, in code order (their KEYs ascend)


def build_tone_index(index, syllables, data_dir, unihan):
    """GBKToneIndex for the reading table INDEX: the tone of each cell's
    syllable by the rules above. Raises DataError for a cell left without a
    tone and for a hand row that does not fit the table or is not needed."""
    hand = read_hand_tones(data_dir)
    hand_rows = [row for _, row in hand.values()]
    tones = [0] * INDEX_SIZE
    by_rule = collections.Counter()
    without_tone = []
    for cell, number in enumerate(index):
        code, character = character_of_cell(cell)
        if number == 0 or code >> 8 in SYMBOL_LEADS:
            continue
        syllable = syllables.slots[number - 1]
        readings = toned_readings(unihan, ord(character)) if character else []
        tone, rule = tone_for(readings, syllable)
        if code in hand:
            entry, row = hand.pop(code)
            if row.character != character:
                entry.fail(f"{entry.key} is {character!r} in GBK, not {row.character!r}")
            if row.syllable != syllable:
                entry.fail(f"{entry.key} {character} reads {syllable!r} in the table,"
                           f" not {row.syllable!r}")
            if tone:
                entry.fail(f"{entry.key} {character} needs no hand-written tone:"
                           f" Unihan gives {syllable!r} tone {tone}")
            tone = row.tone
            rule = HAND_TONES_FILE
        elif not tone:
            without_tone.append(f"{code:04X} {character} {syllable}")
            continue
        tones[cell] = tone
        by_rule[rule] += 1
    for entry, _ in hand.values():
        entry.fail(f"{entry.key} is no cell of a character with a syllable")
    if without_tone:
        raise DataError(
            f"{len(without_tone)} cells have a syllable that no field of"
            f" {', '.join(unihan.reading_fields)} gives their character;"
            f" give them a tone in {HAND_TONES_FILE}: " + "; ".join(without_tone)
        )
    return ToneIndex(tones, by_rule, hand_rows)

