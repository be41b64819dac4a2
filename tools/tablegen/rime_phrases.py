"""Rime's pinyin_simp.dict.yaml, as Debian's package rime-data-pinyin-simp
installs it: words of two or more characters with their toneless pinyin and
a weight. A word listed with several readings takes the one of the highest
weight (the first of them on a tie).

The package version is checked against its Debian changelog, so that newer
data is a clear stop rather than a silent change of readings; after updating
RIME_PACKAGE_VERSION, regenerate and review. The banner of the generated
file and the summary take the version from here.
"""

import gzip
import pathlib
import re
from dataclasses import dataclass

from .data_files import DataError

RIME_PACKAGE = "rime-data-pinyin-simp"
RIME_PACKAGE_VERSION = "0.0~git20230104.52b9c75-1"
RIME_LICENCE = "Apache-2.0"
DEFAULT_RIME_DIR = pathlib.Path("/usr/share/rime-data")
DEFAULT_RIME_CHANGELOG = pathlib.Path(f"/usr/share/doc/{RIME_PACKAGE}/changelog.Debian.gz")
RIME_DICT_FILE = "pinyin_simp.dict.yaml"
CHANGELOG_VERSION = re.compile(r"\S+ \(([^)]+)\)")
READING = re.compile(r"[a-z]+( [a-z]+)*")


@dataclass(frozen=True)
class Phrase:
    """A word of two or more characters and its syllables, one per character."""

    word: str
    syllables: tuple
    where: str


def check_version(changelog):
    """Stops unless the changelog's first entry names RIME_PACKAGE_VERSION."""
    try:
        with gzip.open(changelog, "rt", encoding="utf-8") as stream:
            first = stream.readline()
    except OSError as error:
        raise DataError(f"{changelog}: {error.strerror} (Debian package {RIME_PACKAGE})") from error
    match = CHANGELOG_VERSION.match(first)
    version = match[1] if match else None
    if version != RIME_PACKAGE_VERSION:
        raise DataError(
            f"{changelog}: {RIME_PACKAGE} {version}, expected {RIME_PACKAGE_VERSION}; "
            "update RIME_PACKAGE_VERSION, regenerate and review the changed words"
        )


def read_phrases(rime_dir, changelog):
    """The words of the dictionary in RIME_DIR, each with its reading of the
    highest weight, in the order of their first line, and {character:
    {reading: weight}} from the lines of single characters."""
    check_version(changelog)
    path = rime_dir / RIME_DICT_FILE
    try:
        stream = open(path, encoding="utf-8")
    except OSError as error:
        raise DataError(f"{path}: {error.strerror} (Debian package {RIME_PACKAGE})") from error
    best = {}
    character_weight = {}
    with stream:
        in_body = False
        for number, line in enumerate(stream, start=1):
            text = line.rstrip("\n")
            if not in_body:
                in_body = text == "..."  # the end of the YAML header
                continue
            if not text or text.startswith("#"):
                continue
            where = f"{RIME_DICT_FILE}:{number}"
            fields = text.split("\t")
            if len(fields) != 3 or not READING.fullmatch(fields[1]) or not fields[2].isdigit():
                raise DataError(f"{where}: expected WORD<tab>pinyin<tab>weight, got {text!r}")
            word, reading, weight = fields[0], fields[1].split(), int(fields[2])
            if len(word) < 2:
                readings = character_weight.setdefault(word, {})
                readings[reading[0]] = readings.get(reading[0], 0) + weight
                continue
            if len(reading) != len(word):
                raise DataError(f"{where}: {len(word)} characters but {len(reading)} syllables")
            if word not in best or weight > best[word][0]:
                best[word] = (weight, Phrase(word, tuple(reading), where))
    if not in_body or not best:
        raise DataError(f"{path}: no words")
    return [phrase for _, phrase in best.values()], character_weight
