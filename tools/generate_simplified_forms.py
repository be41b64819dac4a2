#!/usr/bin/env python3
"""Writes pinyin/SimplifiedForms.cpp, the simplified form of every
traditional character of GBK, from Unihan's kSimplifiedVariant (Debian's
unicode-data), through which the user's words in simplified characters
match text in traditional ones.

The work is done by the package tools/tablegen/ (simplified_forms,
simplified_forms_command_line). This file is only the command that runs it.

Usage: generate_simplified_forms.py [--output FILE] [--unihan-dir DIR]
(defaults: pinyin/SimplifiedForms.cpp, /usr/share/unicode)
"""

import sys

from tablegen.simplified_forms_command_line import main

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
