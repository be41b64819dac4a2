#!/usr/bin/env python3
"""Writes pinyin/ReadingLists.cpp, every reading of each character of GBK,
toned and in order of use, from Unihan's Mandarin fields (Debian's
unicode-data) and the syllable lists in tools/data/.

The work is done by the package tools/tablegen/ (toned_readings,
reading_lists, reading_lists_cpp_source, reading_lists_command_line). This
file is only the command that runs it.

Usage: generate_reading_lists.py [--output FILE] [--data-dir DIR] [--unihan-dir DIR]
(defaults: pinyin/ReadingLists.cpp, tools/data, /usr/share/unicode)
"""

import sys

from tablegen.reading_lists_command_line import main

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
