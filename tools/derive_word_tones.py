#!/usr/bin/env python3
"""Derives tools/data/word_tones.txt, the tones of the words of the phrase
table, from the toned word lists of two MIT-licensed npm packages:
pinyin-pro (its word dictionaries) and pinyin (its phrase list).

Run on demand, after a change of the phrase table's words or to take newer
versions of the packages; the table generators and the tests never run it
and read only the committed file. It installs the packages into a temporary
folder with npm (or reads an installed node_modules given by --modules),
matches each word of the phrase table to the sources' readings of the same
word by their toneless syllables, writes the file and prints how many words
each rule decided.

Rules, which the header of the written file repeats:
  - a source's reading counts only if its toneless syllables are the phrase
    table's for the word (the words keep Rime's syllables; the tones come
    from the sources);
  - where both sources have the word and their tones differ, pinyin-pro's
    are taken: its dictionaries are kept for the words whose reading is in
    doubt and write the neutral tone of everyday speech (东西 dōng xi where
    it lists it), while the phrase list of pinyin writes more citation tones;
  - 一 (yi) and 不 (bu) keep their citation tones yī and bù in every word:
    the sources write the changes of tone sandhi into some words (一个 yí gè),
    which a later option applies to any text alone;
  - a word neither source has is not written here: the phrase generator
    gives it its characters' tones from Unihan.

Usage: derive_word_tones.py [--modules DIR] [--output FILE] [--data-dir DIR]
                            [--rime-dir DIR] [--rime-changelog FILE]
"""

import argparse
import collections
import json
import pathlib
import re
import subprocess
import sys
import tempfile

from tablegen.data_files import DataError
from tablegen.phrase_tables import phrase_words
from tablegen.rime_phrases import DEFAULT_RIME_CHANGELOG, DEFAULT_RIME_DIR
from tablegen.tones import split_tone
from tablegen.word_tones import CITATION_TONES, WORD_TONES_FILE

TOOLS_DIR = pathlib.Path(__file__).resolve().parent
PINYIN_PRO, PINYIN = "pinyin-pro", "pinyin"
# pinyin-pro registers each of its word dictionaries under a symbol
# "dict2" .. "dict5" (words of that many characters), in its bundle as
# {..., pinyin: NAME[word], ..., dict: Symbol("dictN")} with NAME a plain
# object literal of "word": "toned syllables".
PRO_DICT_USE = re.compile(
    r'pinyin:(\w+)\[\w+\],probability:[^,]+,length:\d+,priority:\w+,dict:Symbol\("(dict\d+)"\)'
)
# The phrase list of pinyin: one line per word, "word": [["syllable"], ...].
PINYIN_PHRASES_START = "const phrases_dict = {"
PINYIN_PHRASE_LINE = re.compile(r'"([^"]+)":\s*(\[.*\]),?')


def install(modules_parent):
    subprocess.run(
        ["npm", "install", "--prefix", str(modules_parent), "--no-audit", "--no-fund",
         "--silent", PINYIN_PRO, PINYIN],
        check=True,
    )
    return modules_parent / "node_modules"


def package_facts(modules, name):
    """(version, licence) of an installed package, from its package.json."""
    package = json.loads((modules / name / "package.json").read_text(encoding="utf-8"))
    return package["version"], package.get("license", "")


def pinyin_pro_words(modules):
    """{word: [toned syllable, ...]} of pinyin-pro's word dictionaries."""
    text = (modules / PINYIN_PRO / "dist" / "index.js").read_text(encoding="utf-8")
    words = {}
    uses = PRO_DICT_USE.findall(text)
    if not uses:
        raise DataError(f"{PINYIN_PRO}: no word dictionaries found in dist/index.js")
    for name, _ in uses:
        literal = re.search(r"[,;\s]" + name + r"=(\{\"[^}]*\})", text)
        if not literal:
            raise DataError(f"{PINYIN_PRO}: the dictionary {name} is no object literal")
        for word, reading in json.loads(literal[1]).items():
            words[word] = reading.split()
    return words


def pinyin_phrases(modules):
    """{word: [toned syllable, ...]} of the phrase list of the npm pinyin,
    each character's first reading."""
    text = (modules / PINYIN / "lib" / "cjs" / "pinyin.js").read_text(encoding="utf-8")
    start = text.find(PINYIN_PHRASES_START)
    if start < 0:
        raise DataError(f"{PINYIN}: no phrase list found in lib/cjs/pinyin.js")
    words = {}
    for line in text[start:text.index("\n};", start)].split("\n")[1:]:
        line = line.strip()
        if not line or line.startswith("//"):
            continue
        match = PINYIN_PHRASE_LINE.fullmatch(line)
        if not match:
            raise DataError(f"{PINYIN}: a line of its phrase list of another shape: {line!r}")
        words[match[1]] = [readings[0] for readings in json.loads(match[2])]
    return words


def tones_matching(word, syllables, reading):
    """(tones, undone) of READING (toned syllables) if its toneless
    syllables are SYLLABLES, with 一 and 不 in their citation tones and
    UNDONE telling whether that changed one; else (None, False)."""
    if reading is None or len(reading) != len(syllables):
        return None, False
    split = [split_tone(item) for item in reading]
    if [syllable for syllable, _ in split] != list(syllables):
        return None, False
    tones = [
        CITATION_TONES.get((character, syllable), tone)
        for character, (syllable, tone) in zip(word, split)
    ]
    return tones, tones != [tone for _, tone in split]


def derive(phrases, pro, phrase_list, counts):
    """{word: [(syllable, tone), ...]} for the words of PHRASES that a
    source reads with the same syllables, by the rules above."""
    result = {}
    for phrase in phrases:
        word, syllables = phrase.word, phrase.syllables
        from_pro, pro_undone = tones_matching(word, syllables, pro.get(word))
        from_list, list_undone = tones_matching(word, syllables, phrase_list.get(word))
        if from_pro and from_list:
            if from_pro == from_list:
                counts["both sources, the same tones"] += 1
            elif [t == 5 for t in from_pro] != [t == 5 for t in from_list]:
                counts["both, differing in a neutral tone: pinyin-pro's taken"] += 1
            else:
                counts["both, differing in another tone: pinyin-pro's taken"] += 1
        elif from_pro:
            counts["pinyin-pro alone"] += 1
        elif from_list:
            counts["pinyin alone"] += 1
        elif word in pro or word in phrase_list:
            counts["a source reads other syllables: left to the characters"] += 1
            continue
        else:
            counts["no source: left to the characters"] += 1
            continue
        if pro_undone or list_undone:
            counts["words whose sandhi of 一 or 不 was undone"] += 1
        result[word] = list(zip(syllables, from_pro or from_list))
    return result


HEADER = """\
# The tones of the words of the phrase table: for each word that pinyin-pro's
# word dictionaries or the phrase list of the npm package pinyin read with
# the phrase table's own syllables, the tone of each of its characters. The
# phrase generator stores them beside the syllables; a word of the table
# that is not here takes its characters' tones from Unihan.
#
# Written by tools/derive_word_tones.py; do not edit by hand, run it again.
#
# Line format, as in every file of tools/data: a KEY and its values,
# separated by blanks; "#" starts a comment. Here each line holds
#   KEY      a word of the phrase table, in its own characters
#   VALUE... one per character: its syllable as the phrase table spells it
#            and its tone, 1 to 4 or 5 for the neutral tone (yin2 hang2)
#
# Rules: a source's reading counts only where its toneless syllables are
# the phrase table's. Where both sources have a word and their tones
# differ, pinyin-pro's are taken. 一 (yi1) and 不 (bu4) keep their citation
# tones in every word: the sandhi that the sources write into some words
# (一个 yí gè) is undone, since applying it is a choice of the output.
#
# Sources:
#   pinyin-pro {pro_version} (npm; {pro_licence}, its LICENSE file): the word
#     dictionaries dict2 to dict5 of its bundle
#   pinyin {list_version} (npm; {list_licence}, as its package.json, README and
#     repository state): its phrase list phrases_dict
# Their licences: NOTICE.
#
# {summary}
"""


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--modules", type=pathlib.Path,
                        help="an installed node_modules holding both packages"
                        " (default: install them into a temporary folder)")
    parser.add_argument("--output", type=pathlib.Path, default=TOOLS_DIR / "data" / WORD_TONES_FILE)
    parser.add_argument("--data-dir", type=pathlib.Path, default=TOOLS_DIR / "data")
    parser.add_argument("--rime-dir", type=pathlib.Path, default=DEFAULT_RIME_DIR)
    parser.add_argument("--rime-changelog", type=pathlib.Path, default=DEFAULT_RIME_CHANGELOG)
    args = parser.parse_args(argv)
    with tempfile.TemporaryDirectory(prefix="word-tones-") as temporary:
        modules = args.modules or install(pathlib.Path(temporary))
        try:
            facts = {name: package_facts(modules, name) for name in (PINYIN_PRO, PINYIN)}
            for name, (_, licence) in facts.items():
                if licence != "MIT":
                    raise DataError(f"{name} states the licence {licence!r}, not MIT")
            if not (modules / PINYIN_PRO / "LICENSE").is_file():
                raise DataError(f"{PINYIN_PRO} ships no LICENSE file")
            pro = pinyin_pro_words(modules)
            phrase_list = pinyin_phrases(modules)
            phrases, _, _ = phrase_words(args.data_dir, args.rime_dir, args.rime_changelog)
        except DataError as error:
            print(f"derive_word_tones.py: {error}", file=sys.stderr)
            return 1
    counts = collections.Counter()
    words = derive(phrases, pro, phrase_list, counts)
    summary = [f"{len(words)} of the {len(phrases)} words of the phrase table:"]
    summary += [f"  {rule}: {count}" for rule, count in counts.most_common()]
    print("\n".join(summary))
    header = HEADER.format(
        pro_version=facts[PINYIN_PRO][0], pro_licence=facts[PINYIN_PRO][1],
        list_version=facts[PINYIN][0], list_licence=facts[PINYIN][1],
        summary="\n# ".join(summary),
    )
    lines = [
        f"{word} " + " ".join(f"{syllable}{tone}" for syllable, tone in tones)
        for word, tones in sorted(words.items())
    ]
    args.output.write_text(header + "\n" + "\n".join(lines) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
