#!/usr/bin/env bash
# The bash completion of pinyin-grep, called as bash calls it (an "=" is a
# word of its own): a table of command lines and what each must complete
# to; then every long option that pinyin-grep's --help lists must be
# offered after "--".
# Usage: grep_completion_test.sh COMPLETION-SCRIPT PATH-TO-PINYIN-GREP
set -uo pipefail
# shellcheck source=cli/pinyin-grep-completion.bash
source "$1"
grep_program=$2
# shellcheck disable=SC2317 # called by the completion function
compopt() { :; }

complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _pinyin_grep
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

status=0
# id | words of the command line, the last being completed | expected
while IFS='|' read -r id words expected; do
  [[ -z $id || $id == \#* ]] && continue
  read -ra argv <<<"$words"
  [[ ${argv[-1]} == "''" ]] && argv[-1]=""
  id=${id%"${id##*[! ]}"} words=${words%"${words##*[! ]}"}
  got=$(complete_line "${argv[@]}")
  if [[ $got != "$expected" ]]; then
    echo "$id: completing '$words' gave '$got', expected '$expected'"
    status=1
  fi
done <<'TABLE'
encoding after -e         |pinyin-grep -e gb               |gb18030 gb2312 gbk
colour after --color=     |pinyin-grep --color = ''        |always auto never
max count is a number     |pinyin-grep -m ''               |
long option by its start  |pinyin-grep --cl                |--classical
option with value gets =  |pinyin-grep --max               |--max-count=
TABLE

offered=$(complete_line pinyin-grep --)
for option in $("$grep_program" --help | sed -nE 's/^ +(-[[:alpha:]], +)?(--[a-z-]+).*/\2/p'); do
  grep -qE -- "(^| )$option=?( |\$)" <<<"$offered" ||
    { echo "--help lists $option, the completion does not offer it"; status=1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/notes.txt"
got=$(complete_line pinyin-grep bjdx "$work/no")
[[ $got == "$work/notes.txt" ]] || { echo "file completion gave '$got'"; status=1; }
exit $status
