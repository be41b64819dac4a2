#!/usr/bin/env python3
"""Writes pinyin/PhraseTables.cpp, the phrase table of the conversion's
phrase mode, from Rime's word list (Debian's rime-data-pinyin-simp), the
syllable list in tools/data/, Unihan's simplified variants (Debian's
unicode-data), and for the tones of the words tools/data/word_tones.txt and
Unihan's Mandarin fields.

The work is done by the package tools/tablegen/ (rime_phrases,
traditional_folding, double_array, word_tones, phrase_tables,
phrase_cpp_source, phrase_command_line). This file is only the command that runs it.

Usage: generate_phrases.py [--output FILE] [--data-dir DIR] [--rime-dir DIR]
                           [--rime-changelog FILE] [--unihan-dir DIR]
"""

import sys

from tablegen.phrase_command_line import main

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
