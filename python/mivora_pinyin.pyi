"""Toneless Hanyu Pinyin of Chinese text: "汉字转拼音" gives "han zi zhuan pin yin"."""

__version__: str

def to_pinyin(
    text: str,
    *,
    initials: bool = False,
    mark_unknown: bool = False,
    keep: bool = False,
    max_len: int | None = None,
    phrases: bool = False,
) -> str:
    """The pinyin of text, exactly as the filter `pinyin` writes it: one line
    of pinyin for each line of text, ending with a line feed exactly when text
    does. With phrases, words of the phrase table choose the readings of their
    characters, as the filter's -p."""

def syllables(
    text: str, *, initials: bool = False, phrases: bool = False
) -> list[str | None]:
    """One entry for each double-byte character (in GBK terms) of text: its
    reading (with phrases, the one its word chooses), or None where it has
    none."""

def text_to_pinyin(data: bytes | bytearray | memoryview, mode: int, max_len: int) -> bytes:
    """The conversion routine byte for byte: GBK text in, GBK pinyin out."""
