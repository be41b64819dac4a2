#!/usr/bin/env bash
# Sets up a fresh machine, builds the program and starts the window. Where no
# window can be shown it says so first, before installing or building
# anything, and it builds the window alone (bash tools/test.sh builds the
# rest).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}

# Why no window can be shown here, or nothing. The program itself says the
# same where this cannot tell (a remote display, a missing platform plugin).
display_problem() {
  if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "neither DISPLAY nor WAYLAND_DISPLAY is set"
    return
  fi
  # A local X display whose server listens on no socket is not there.
  if [[ -z ${QT_QPA_PLATFORM:-} && -z ${WAYLAND_DISPLAY:-} &&
    ${DISPLAY:-} =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
    local socket=/tmp/.X11-unix/X${BASH_REMATCH[2]}
    if [[ ! -S $socket ]] && ! grep -q "@$socket\$" /proc/net/unix 2>/dev/null; then
      echo "the display of DISPLAY=$DISPLAY cannot be opened"
    fi
  fi
}

problem=$(display_problem)
if [[ -n $problem ]]; then
  echo "mivora-pinyin: no display ($problem); convert text with the filter" \
    "instead, e.g. \`echo 汉字转拼音 | pinyin\`, or save a picture of the window" \
    "with tools/screenshot.sh" >&2
  exit 1
fi

bash "$top/tools/setup.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target mivora-pinyin
exec "$build/app/mivora-pinyin"
