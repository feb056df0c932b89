#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer), writes their seeds with our content writers and runs each
# target briefly; fails when a target crashes. FUZZ_SECONDS is the fuzzing time of all targets
# together (they run up to four at once).
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$root/scripts/deps.sh"

out="$root/build/fuzz"
# Optimised as libFuzzer's own builds are, with line tables only: all a sanitizer's report reads.
configure fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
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

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 out seconds
# One target's run, its output in its log; a crash leaves its input in $out/crashes.
run_target() {
  local target=$1 log="$out/$1.log"
  mkdir -p "$out/corpus/$target" "$out/seeds/$target"
  if "$out/Tests/Fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/crashes/$target-" "$out/corpus/$target" "$out/seeds/$target" >"$log" 2>&1; then
    echo "fuzz $target: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
  else
    tail -40 "$log"
    echo "fuzz $target: crashed; the input is in $out/crashes"
    return 1
  fi
}
export -f run_target

# The targets run side by side, each in a process of its own; at most four at once keeps
# their memory (up to 2 GB each) within an ordinary machine's.
fuzz_jobs=$(( jobs < 4 ? jobs : 4 ))
printf '%s\n' "${targets[@]}" | xargs -P "$fuzz_jobs" -n 1 bash -c 'run_target "$@"' _
