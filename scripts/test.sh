#!/usr/bin/env bash
# Builds and runs every test: the sanitized suites, the ThreadSanitizer build of the
# threaded tests and a short run of each fuzz target.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

configure test -DCMAKE_BUILD_TYPE=Debug -DPANNATO_SANITIZE=address,undefined
configure tsan -DCMAKE_BUILD_TYPE=Debug -DPANNATO_SANITIZE=thread -DPANNATO_THREAD_TESTS_ONLY=ON

cmake --build "$root/build/test" -j "$jobs"
cmake --build "$root/build/tsan" -j "$jobs"

status=0
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" || status=1
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/Tests/tsan.supp" \
  ctest --test-dir "$root/build/tsan" --output-on-failure -j "$jobs" || status=1
if [ -x "$root/scripts/fuzz.sh" ]; then
  bash "$root/scripts/fuzz.sh" || status=1
fi
exit $status
