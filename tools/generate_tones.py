#!/usr/bin/env python3
"""Writes pinyin/ToneTables.cpp, GBKToneIndex: the tone of the syllable that
the character reading table gives each GBK cell, from Unihan's Mandarin
fields (Debian's unicode-data) and tools/data/hand_tones.txt.

The work is done by the package tools/tablegen/ (tones, tone_cpp_source,
tone_command_line), on the reading table that generate_tables.py builds.
This file is only the command that runs it.

Usage: generate_tones.py [--output FILE] [--data-dir DIR] [--unihan-dir DIR]
"""

import sys

from tablegen.tone_command_line import main

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
