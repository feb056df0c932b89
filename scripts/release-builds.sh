#!/usr/bin/env bash
# Builds what users build, with warnings as errors, so that neither breaks unseen: the
# libraries, tools and program in RelWithDebInfo (the -O2 -g build of packagers) and the
# program in Release as scripts/run.sh builds it.
#   --suite  also builds the tests in RelWithDebInfo (without -Werror: GCC 12 at -O2 warns
#            falsely inside libstdc++'s string sums in test code) and runs them without
#            sanitizers.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh"

# Line tables only: a fifth less compile time than full debug information, and the same
# warnings, which don't depend on it.
rwdi_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

configure rwdi "${rwdi_flags[@]}" -DPANNATO_TESTS=OFF -DPANNATO_WERROR=ON
configure release-check -DCMAKE_BUILD_TYPE=Release -DPANNATO_TESTS=OFF -DPANNATO_WERROR=ON
cmake --build "$root/build/rwdi" -j "$jobs"
cmake --build "$root/build/release-check" -j "$jobs" --target Pannato

if [ "${1:-}" = "--suite" ]; then
  configure rwdi-suite "${rwdi_flags[@]}"
  cmake --build "$root/build/rwdi-suite" -j "$jobs"
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  ctest --test-dir "$root/build/rwdi-suite" --output-on-failure -j "$jobs"
fi
