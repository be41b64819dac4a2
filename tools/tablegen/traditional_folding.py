"""Folding of traditional characters onto the simplified ones that the words
of the dictionary are written in, through Unihan's kSimplifiedVariant, so
that 銀行 finds the word 银行.

A character that is itself one of its simplified variants (著 for 着 and
著, 乾 for 干 and 乾) is simplified text already and is not folded; nor is a
character that the words use as it is.
"""

SIMPLIFIED_FIELD = "kSimplifiedVariant"


def fold_map(unihan, characters_in_words):
    """{traditional character: simplified character of the words}, for the
    characters that fold onto a character of CHARACTERS_IN_WORDS."""
    folded = {}
    for code_point in sorted(unihan.variants):
        character = chr(code_point)
        if character in characters_in_words:
            continue
        variants = [chr(variant) for variant in unihan.variants_of(code_point)]
        if character in variants:
            continue
        target = next((variant for variant in variants if variant in characters_in_words), None)
        if target is not None:
            folded[character] = target
    return folded
