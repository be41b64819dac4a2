#!/usr/bin/env bash
# The manual page pinyin(1) renders with man -l without a single groff
# warning (groff -ww), in UTF-8 (its examples hold Chinese), with its
# sections, the filter's version and every long option of its --help.
# Usage: man_page_renders.sh PAGE PATH-TO-PROGRAM [EXAMPLE]
#   EXAMPLE  a line of the examples that holds Chinese (default: the
#            filter's first)
set -euo pipefail
page=$1 pinyin=$2 example=${3:-'echo 汉字转拼音 | pinyin'}
export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING=
status=0
fail() {
  echo "$1"
  status=1
}

warnings=$(man --warnings=w -l "$page" 2>&1 >/dev/null) || fail "man -l $page failed"
[[ -z $warnings ]] || fail "man -l $page warns: $warnings"

text=$(man -l "$page" 2>/dev/null | col -b)
for section in NAME SYNOPSIS DESCRIPTION EXAMPLES "SEE ALSO"; do
  grep -q "^$section\$" <<<"$text" || fail "no section $section"
done
grep -qF -- "$example" <<<"$text" || fail "the examples lost their Chinese"
version=$("$pinyin" --version | grep -oE '[0-9]+\.[0-9]+\.[0-9]+')
grep -qF "Mivora Pinyin $version" <<<"$text" || fail "the page is not of version $version"
for option in $("$pinyin" --help | sed -nE 's/^ +(-[[:alpha:]], +)?(--[a-z-]+).*/\2/p'); do
  grep -qF -- "$option" <<<"$text" || fail "the page does not tell of $option"
done
exit $status
