#!/usr/bin/env python3
"""Writes pinyin/SpellingTables.cpp, the spelling catalogue of the output
styles: for every syllable number of tools/data/syllables.txt and
tools/data/extra_syllables.txt, its toneless spelling, initial and final,
and per tone its tone marks, its final with its mark and its zhuyin.

The work is done by the package tools/tablegen/ (spellings,
spelling_cpp_source, spelling_command_line). This file is only the command
that runs it.

Usage: generate_spellings.py [--output FILE] [--data-dir DIR]
"""

import sys

from tablegen.spelling_command_line import main

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
