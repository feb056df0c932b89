#!/usr/bin/env bash
# Builds and runs every test: the sanitized suites, the ThreadSanitizer build of the
# threaded tests, a short run of each fuzz target, and the builds users make
# (scripts/release-builds.sh); and checks the layout of the C++ sources
# (scripts/check-format.sh).
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

configure test "${test_build[@]}"
configure tsan -DCMAKE_BUILD_TYPE=Debug -DPANNATO_SANITIZE=thread -DPANNATO_THREAD_TESTS_ONLY=ON -DPANNATO_WERROR=ON \
  "${line_tables[@]}"

cmake --build "$root/build/test" -j "$jobs"
cmake --build "$root/build/tsan" -j "$jobs" --target thread_tests

log=$(mktemp)
trap 'rm -f "$log"' EXIT
run_ctest() { ctest --test-dir "$1" --output-on-failure -j "$jobs" | tee -a "$log"; }

status=0
bash "$root/scripts/check-format.sh" || status=1
run_ctest "$root/build/test" || status=1
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/Tests/tsan.supp" \
  run_ctest "$root/build/tsan" || status=1
bash "$root/scripts/fuzz.sh" || status=1
bash "$root/scripts/release-builds.sh" || status=1

# One closing count over the ctest runs.
read -r failed total < <(sed -nE 's/.* ([0-9]+) tests failed out of ([0-9]+)$/\1 \2/p' "$log" |
  awk '{ f += $1; t += $2 } END { print f + 0, t + 0 }')
echo "tests: $((total - failed)) passed, $failed failed"
exit $status
