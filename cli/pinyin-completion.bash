# bash completion of the filter pinyin: its options, the values of
# --encoding, --style and --mode, and file names elsewhere. It stands alone, without
# the helpers of the bash-completion package, so that it can be sourced by
# hand too:  source pinyin-completion.bash

_pinyin() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local encodings="utf-8 utf8 gbk cp936 gb2312 euc-cn gb18030"
  local modes="0 1 2 3 4 5 6 7"
  local styles="plain marks numbers first initials finals zhuyin"

  # bash splits --encoding=gbk into "--encoding" "=" "gbk": the option is
  # then two words back, and the word being completed is the value.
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
    -s | --style)
      mapfile -t COMPREPLY < <(compgen -W "$styles" -- "$cur")
      return
      ;;
    --mode)
      mapfile -t COMPREPLY < <(compgen -W "$modes" -- "$cur")
      return
      ;;
    -d | --words)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      compopt -o filenames
      return
      ;;
    -n | --max-len | --separator)
      COMPREPLY=()  # a number of the user's choosing
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    local options="-e --encoding= -s --style= --tone-sandhi -p --phrases
      -t --text --slug --separator= --join-words -d --words= -N --names
      -a --all-readings --classical
      -i --initials -u --mark-unknown -k --keep --mode= -n --max-len= -w --whole
      -h --help -V --version"
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    # One option that takes a value: no space after its "=".
    if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then
      compopt -o nospace
    fi
    return
  fi

  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  compopt -o filenames
}
complete -F _pinyin pinyin
