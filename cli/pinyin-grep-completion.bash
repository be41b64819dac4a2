# bash completion of pinyin-grep: its options, the values of --encoding and
# --color, and file names elsewhere (the query is the user's own). It stands
# alone, without the helpers of the bash-completion package, so that it can
# be sourced by hand too:  source pinyin-grep-completion.bash

_pinyin_grep() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local encodings="utf-8 utf8 gbk cp936 gb2312 euc-cn gb18030"

  # bash splits --color=always into "--color" "=" "always".
  if [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == "=" ]]; then
    cur=""
  fi

  case $prev in
    -e | --encoding)
      mapfile -t COMPREPLY < <(compgen -W "$encodings" -- "$cur")
      return
      ;;
    --color | --colour)
      mapfile -t COMPREPLY < <(compgen -W "always never auto" -- "$cur")
      return
      ;;
    -m | --max-count)
      COMPREPLY=()  # a number of the user's choosing
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    local options="-e --encoding= --classical -o --only-matching
      -n --line-number -c --count -l --files-with-matches -m --max-count=
      -q --quiet --silent -H --with-filename -h --no-filename -r --recursive
      --color --color= --colour --colour= --help -V --version"
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then
      compopt -o nospace
    fi
    return
  fi

  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  compopt -o filenames
}
complete -F _pinyin_grep pinyin-grep
