#!/bin/sh
# Type-checks with mypy a small file that uses the package mivora_pinyin as
# installed in SITE (a folder on Python's path), as an editor or a type
# checker of a user would: the package's stub must be found (a stub beside
# a single extension module is not), give the types of its functions, and
# catch a misuse of them; and the stub must say what the package has
# (mypy's stubtest: every name, parameter and default).
# Usage: type_check_package.sh PYTHON SITE
set -eu
python=$1
site=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$python" -m mypy --version >/dev/null 2>&1; then
  echo "no mypy for $python (Debian: python3-mypy)"
  exit 1
fi
cat >"$work/use.py" <<'PY'
from mivora_pinyin import Style, Words, lazy_pinyin, match, pinyin, slug, syllables, to_pinyin

items: list[str] = lazy_pinyin("你好abc", Style.TONE2, errors=lambda run: None)
nested: list[list[str]] = pinyin("中心", heteronym=True)
entries: list[str | None] = syllables("重庆")
readings: list[list[str]] = syllables("重庆", all_readings=True)
text: str = to_pinyin("汉字", style="marks", keep_text=True) + slug("中国")
words = Words.from_text("行 hang")
named: str = to_pinyin("单雄信", words=[words, Words({"词语": "ci yu"})], names=True)
spans: list[tuple[int, int]] = match("北京", "bj")
PY
cat >"$work/misuse.py" <<'PY'
from mivora_pinyin import lazy_pinyin

count: int = lazy_pinyin("你好")
PY
cd "$work"
PYTHONPATH=$site "$python" -m mypy --strict --cache-dir=/dev/null use.py
if out=$(PYTHONPATH=$site "$python" -m mypy --strict --cache-dir=/dev/null misuse.py); then
  echo "mypy took an int for the list of lazy_pinyin: the stub gives no types"
  exit 1
fi
case $out in
  *'"List[str]"'* | *'"list[str]"'*) ;;
  *)
    echo "mypy found another fault than the misuse: $out"
    exit 1
    ;;
esac
PYTHONPATH=$site PYTHONDONTWRITEBYTECODE=1 "$python" -m mypy.stubtest mivora_pinyin
echo "type-checked against $site"
