#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer), writes their seeds with our content writers and runs each
# target briefly; fails when a target crashes. FUZZ_SECONDS is the time for all targets
# together.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh"

out="$root/build/fuzz"
configure fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DPANNATO_TESTS=OFF -DPANNATO_FUZZ=ON -DPANNATO_SANITIZE=address,undefined,fuzzer-no-link -DPANNATO_WERROR=ON
cmake --build "$out" -j "$jobs" --target fuzz_all

targets=()
for source in "$root"/Tests/Fuzz/*Fuzz.cpp; do
  [ -e "$source" ] && targets+=("$(basename "$source" .cpp)")
done
[ ${#targets[@]} -eq 0 ] && exit 0

rm -rf "$out/seeds" "$out/corpus"
mkdir -p "$out/crashes"
"$out/Tests/Fuzz/FuzzSeeds" "$out/seeds"
seconds=$(( ${FUZZ_SECONDS:-30} / ${#targets[@]} ))
[ "$seconds" -lt 5 ] && seconds=5

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/seeds/$target"
  log="$out/$target.log"
  if "$out/Tests/Fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/crashes/$target-" "$out/corpus/$target" "$out/seeds/$target" >"$log" 2>&1; then
    echo "fuzz $target: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
  else
    tail -40 "$log"
    echo "fuzz $target: crashed; the input is in $out/crashes"
    status=1
  fi
done
exit $status
