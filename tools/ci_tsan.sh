#!/usr/bin/env bash
# Builds the core and the filter with ThreadSanitizer (-DMIVORA_TSAN=ON) and
# runs their tests: the core's (the eight-thread test of TextToPinyin among
# them), the filter's, and the filter's bad-input catalogue. Passes only with
# zero reports: the runtime writes every report to a log file, so that a
# report in a child process (the filter run by a test that expects it to
# fail) cannot hide behind an expected exit status. The window and the table
# checks are left out: the core is what other threads may call.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TSAN_BUILD_DIR:-$top/build-tsan}
suites=(tests/core/core_tests tests/cli/cli_tests tests/hardening/filter_hardening_tests)

bash "$top/tools/setup.sh"
cmake -S "$top" -B "$build" -DMIVORA_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIVORA_BUILD_APP=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target core_tests cli_tests filter_hardening_tests

reports=$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
chmod 1777 "$reports"  # children run as an unprivileged user report here too
export TSAN_OPTIONS="log_path=$reports/tsan:exitcode=66:halt_on_error=1:second_deadlock_stack=1"

# ThreadSanitizer's fixed shadow layout does not fit every randomised
# address space a kernel may choose: the suites run without randomisation.
status=0
for suite in "${suites[@]}"; do
  echo "tsan: $suite"
  setarch "$(uname -m)" -R "$build/$suite" --gtest_brief=1 || status=1
done

shopt -s nullglob
logs=("$reports"/*)
if ((${#logs[@]})); then
  echo "tsan: ${#logs[@]} ThreadSanitizer report(s):"
  for log in "${logs[@]}"; do
    echo "--- $log"
    head -60 "$log"
  done
  status=1
fi
exit "$status"
