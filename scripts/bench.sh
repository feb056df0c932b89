#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them. Each benchmark that has a natural
# baseline measures it in the same run and reports the ratio.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh"

configure bench -DCMAKE_BUILD_TYPE=Release -DPANNATO_TESTS=OFF -DPANNATO_BENCH=ON -DPANNATO_WERROR=ON
cmake --build "$root/build/bench" -j "$jobs"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$root/build/bench/Benchmarks/pannato_bench" "$@"
