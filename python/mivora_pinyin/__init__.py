"""Hanyu Pinyin of Chinese text: "汉字转拼音" gives "han zi zhuan pin yin".

The functions are those of the extension mivora_pinyin._core, which holds
the conversion core; its docstring tells the rest.
"""

from mivora_pinyin._core import (
    Style,
    Words,
    __doc__,
    __version__,
    lazy_pinyin,
    load_phrases_dict,
    load_single_dict,
    match,
    pinyin,
    slug,
    syllables,
    text_to_pinyin,
    to_pinyin,
)

__all__ = [
    "Style",
    "Words",
    "lazy_pinyin",
    "load_phrases_dict",
    "load_single_dict",
    "match",
    "pinyin",
    "slug",
    "syllables",
    "text_to_pinyin",
    "to_pinyin",
]
