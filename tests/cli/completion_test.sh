#!/usr/bin/env bash
# The bash completion of pinyin, called as bash calls it: COMP_WORDS split
# the way bash splits a command line (an "=" is a word of its own). A table
# of command lines and what each must complete to; then every long option
# that the filter's --help lists must be offered after "--".
# Usage: completion_test.sh COMPLETION-SCRIPT PATH-TO-PINYIN
set -uo pipefail
# shellcheck source=cli/pinyin-completion.bash
source "$1"
pinyin=$2
# shellcheck disable=SC2317 # called by the completion function
compopt() { :; }  # only valid inside a real completion; nothing to check here

# complete_line WORD... : COMPREPLY for the last word, sorted, space-joined.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _pinyin
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

status=0
# id | words of the command line, the last being completed | expected
while IFS='|' read -r id words expected; do
  [[ -z $id || $id == \#* ]] && continue
  read -ra argv <<<"$words"
  [[ ${argv[-1]} == "''" ]] && argv[-1]=""  # '' stands for an empty last word
  id=${id%"${id##*[! ]}"} words=${words%"${words##*[! ]}"}
  got=$(complete_line "${argv[@]}")
  if [[ $got != "$expected" ]]; then
    echo "$id: completing '$words' gave '$got', expected '$expected'"
    status=1
  fi
done <<'TABLE'
encoding after -e               |pinyin -e ''                |cp936 euc-cn gb18030 gb2312 gbk utf-8 utf8
encoding after --encoding       |pinyin --encoding g         |gb18030 gb2312 gbk
encoding after --encoding=      |pinyin --encoding = ''      |cp936 euc-cn gb18030 gb2312 gbk utf-8 utf8
gb18030 by its start            |pinyin -e gb1               |gb18030
euc-cn by its start             |pinyin --encoding = e       |euc-cn
encoding value typed after =    |pinyin --encoding = u       |utf-8 utf8
mode values                     |pinyin --mode = ''          |0 1 2 3 4 5 6 7
max length takes a free number  |pinyin -n ''                |
long option by its start        |pinyin --ma                 |--mark-unknown --max-len=
option with value gets its =    |pinyin --enc                |--encoding=
options after a file            |pinyin notes.txt --wh       |--whole
phrases by its start            |pinyin --ph                 |--phrases
style values                    |pinyin -s ''                |finals first initials marks numbers plain zhuyin
style value typed after =       |pinyin --style = m          |marks
separator takes free text       |pinyin --separator = ''     |
TABLE

offered=$(complete_line pinyin --)
for option in $("$pinyin" --help | sed -nE 's/^ +(-[[:alpha:]], +)?(--[a-z-]+).*/\2/p'); do
  grep -qE -- "(^| )$option=?( |\$)" <<<"$offered" ||
    { echo "--help lists $option, the completion does not offer it"; status=1; }
done

# A file name is completed where no option is being typed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/notes-gbk.txt"
got=$(complete_line pinyin -w "$work/notes-")
[[ $got == "$work/notes-gbk.txt" ]] || { echo "file completion gave '$got'"; status=1; }
exit $status
