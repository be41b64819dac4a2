#!/usr/bin/env python3
"""Writes pinyin/SurnameTables.cpp, the surnames that a person's name starts
with and how they read as surnames, from tools/data/surnames.txt, checked
against Unihan's readings and given their traditional forms through
Unihan's variants (Debian's unicode-data).

The work is done by the package tools/tablegen/ (toned_readings, surnames,
surname_cpp_source, surname_command_line). This file is only the command
that runs it.

Usage: generate_surnames.py [--output FILE] [--data-dir DIR] [--unihan-dir DIR]
(defaults: pinyin/SurnameTables.cpp, tools/data, /usr/share/unicode)
"""

import sys

from tablegen.surname_command_line import main

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
