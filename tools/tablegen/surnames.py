"""surnames.txt: the compound surnames and the single surnames that read
otherwise as surnames, checked against Unihan, with the traditional forms
of each added, as entries keyed by the GBK codes of their characters.

A reading is checked to be one that Unihan gives the character (any of the
fields of reading_lists), so that a slip of a tone or a letter stops the
run. A single surname that reads as its character does anyway (the table's
syllable in the tone of its first modern reading) is refused: the entry
would change nothing.

The traditional forms of a surname come from Unihan's kTraditionalVariant
and kSimplifiedVariant: each character is replaced by its traditional forms
(單 for 单, 遲 for 迟; a character that is its own traditional form, such as
万, also stays). A form is added where each of its characters is in GBK and
Unihan gives it the surname's reading; a form that is not (萬俟: 萬 never
reads mò) is left out and named in the summary.
"""

import collections
import itertools
import unicodedata
from dataclasses import dataclass, field

from .data_files import NO_TEXT, DataError, read_data
from .layout import GBK_CODEC, index_of
from .reading_lists import CLASSICAL_FIELDS, MODERN_FIELDS, field_readings, readings_of
from .tables import build_tables
from .toned_readings import ReadingSyllables, parse_reading, unpack
from .unihan import Unihan

SURNAMES_FILE = "surnames.txt"
MAX_CHARACTERS = 2
TRADITIONAL_FIELD = "kTraditionalVariant"
SIMPLIFIED_FIELD = "kSimplifiedVariant"
# Rows that the conversion reads from its symbol tables, never by character.
SYMBOL_LEADS = (0xA2, 0xA3, 0xA6)


@dataclass(frozen=True)
class Surname:
    codes: tuple  # the GBK code of each character, lead << 8 | trail
    readings: tuple  # the 16-bit toned reading of each character
    text: str
    derived_from: str = ""  # the entry whose traditional form this is


@dataclass
class SurnameTables:
    syllables: ReadingSyllables
    entries: list  # Surname, sorted by codes
    explicit: int = 0
    left_out: list = field(default_factory=list)  # (form, why) of forms not added


def gbk_code(character):
    """The GBK code of a character of the reading table's rows, else None."""
    try:
        code = character.encode(GBK_CODEC)
    except UnicodeEncodeError:
        return None
    if len(code) != 2 or code[0] in SYMBOL_LEADS:
        return None
    return code[0] << 8 | code[1]


class SurnameReadings:
    """What Unihan says of the characters of surnames: their readings, as
    written and as 16-bit values, and their traditional forms."""

    def __init__(self, unihan_dir, syllables):
        self.syllables = syllables
        self.unihan = Unihan(
            unihan_dir, (*MODERN_FIELDS, *CLASSICAL_FIELDS), (TRADITIONAL_FIELD, SIMPLIFIED_FIELD)
        )
        self.simplified_to_traditional = {}
        for code_point, properties in self.unihan.variants.items():
            for item in properties.get(SIMPLIFIED_FIELD, "").split():
                simplified = int(item.partition("<")[0][2:], 16)
                self.simplified_to_traditional.setdefault(simplified, set()).add(code_point)

    def written(self, character):
        """{reading as Unihan writes it: 16-bit value} of every field."""
        properties = self.unihan.readings.get(ord(character), {})
        result = {}
        for name in (*MODERN_FIELDS, *CLASSICAL_FIELDS):
            for reading, _ in field_readings(properties, name):
                value, _ = parse_reading(self.syllables, reading)
                result.setdefault(unicodedata.normalize("NFC", reading), value)
        return result

    def values(self, character):
        """(modern, classical) 16-bit readings, as the reading lists have them."""
        return readings_of(self.unihan, self.syllables, ord(character), collections.Counter())

    def traditional_forms(self, character):
        """The forms that may stand for CHARACTER in traditional text: its
        traditional variants (itself among them only where Unihan says it
        is one), or just itself where it has none."""
        code_point = ord(character)
        properties = self.unihan.variants.get(code_point, {})
        forms = {int(item.partition("<")[0][2:], 16)
                 for item in properties.get(TRADITIONAL_FIELD, "").split()}
        forms |= self.simplified_to_traditional.get(code_point, set())
        return sorted(chr(form) for form in forms) or [character]


def split_reading(entry, readings, characters, value):
    """The one way to read VALUE as one reading of each character in turn;
    none, or more than one, is an error."""
    splits = [[]]
    for character in characters:
        splits = [
            split + [written]
            for split in splits
            for written in readings.written(character)
            if value[len("".join(split)):].startswith(written)
        ]
    splits = [split for split in splits if "".join(split) == value]
    names = " then ".join(characters)
    if not splits:
        entry.fail(f"{value!r} is no reading of {names} that Unihan gives")
    if len(splits) > 1:
        entry.fail(f"{value!r} reads {names} in more than one way: " + ", ".join(
            "/".join(split) for split in splits))
    return splits[0]


def read_surnames(data_dir, readings, index):
    """The surnames of SURNAMES_FILE, in file order, and {form: entry} of
    the traditional forms it refuses (VALUE none)."""
    surnames = []
    refused = {}
    for entry in read_data(data_dir, SURNAMES_FILE):
        characters = entry.key
        if not 1 <= len(characters) <= MAX_CHARACTERS:
            entry.fail(f"a surname has 1 to {MAX_CHARACTERS} characters, not {len(characters)}")
        codes = tuple(gbk_code(character) for character in characters)
        if None in codes:
            entry.fail(f"{characters} has a character that is no Chinese character of GBK")
        if entry.value == NO_TEXT:
            refused[characters] = entry
            continue
        value = unicodedata.normalize("NFC", entry.value)
        written = split_reading(entry, readings, characters, value)
        values = []
        for character, reading in zip(characters, written):
            number = readings.written(character)[reading]
            if number is None:
                entry.fail(f"the syllable of {reading!r} is in neither syllable list")
            values.append(number)
        if len(characters) == 1:
            own = index[index_of(codes[0] >> 8, codes[0] & 0xFF)]
            modern, _ = readings.values(characters)
            usual = next((value for value in modern if unpack(value)[0] == own), None)
            if values[0] == usual:
                entry.fail(f"{characters} reads {value!r} anyway; the entry would change nothing")
        surnames.append(Surname(codes, tuple(values), characters))
    return surnames, refused


def traditional_forms(surname, readings):
    """(form, why) for each traditional form of SURNAME: why is None for a
    form to add, else the reason it is left out."""
    choices = [readings.traditional_forms(character) for character in surname.text]
    for form in map("".join, itertools.product(*choices)):
        if form == surname.text:
            continue
        codes = tuple(gbk_code(character) for character in form)
        if None in codes:
            yield form, codes, "a character outside GBK"
            continue
        why = None
        for character, value in zip(form, surname.readings):
            modern, classical = readings.values(character)
            if value not in modern + classical:
                why = f"Unihan gives {character} no {readings.syllables.text(value)}"
                break
        yield form, codes, why


def build_surname_tables(data_dir, unihan_dir):
    syllables = ReadingSyllables(data_dir)
    readings = SurnameReadings(unihan_dir, syllables)
    index = build_tables(data_dir, unihan_dir).index
    explicit, refused = read_surnames(data_dir, readings, index)
    tables = SurnameTables(syllables, [], len(explicit))
    by_codes = {surname.codes: surname for surname in explicit}
    unused = dict(refused)
    for surname in explicit:
        for form, codes, why in traditional_forms(surname, readings):
            if form in refused:
                unused.pop(form)
                why = why or f"{NO_TEXT} in {SURNAMES_FILE}"
            if why:
                tables.left_out.append((form, surname.text, why))
                continue
            known = by_codes.setdefault(codes, Surname(codes, surname.readings, form, surname.text))
            if known.readings != surname.readings:
                raise DataError(
                    f"{SURNAMES_FILE}: {form}, a traditional form of {surname.text},"
                    f" is also {known.derived_from or known.text}, which reads otherwise"
                )
    for form, entry in unused.items():
        entry.fail(f"{form} is no traditional form of a surname of this file")
    tables.entries = sorted(by_codes.values(), key=lambda surname: surname.codes)
    return tables
