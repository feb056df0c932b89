#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ source differs from what clang-format makes of
# it under .clang-format. With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is missing (scripts/deps.sh installs it)"; exit 1; }

if [ "${1:-}" = "--fix" ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -r -P "$(nproc)" -n 50 clang-format -i
  exit 0
fi

# One name a line for each file that differs: each batch names its own files once it is
# done, so that the batches' reports do not run into each other.
mapfile -t files < <(git ls-files -z '*.cpp' '*.h' | xargs -0 -r -P "$(nproc)" -n 50 sh -c \
  'clang-format --dry-run --Werror "$@" 2>&1 | grep -oE "^[^: ]+[.](cpp|h):[0-9]+:[0-9]+: error" | cut -d: -f1 | sort -u' \
  check | sort -u)
if [ ${#files[@]} -gt 0 ]; then
  printf '%s\n' "${files[@]}" | head -n 20
  [ ${#files[@]} -gt 20 ] && echo "... and $((${#files[@]} - 20)) more"
  echo "format: ${#files[@]} files differ from clang-format's layout (scripts/check-format.sh --fix formats them)"
  exit 1
fi
echo "format: every C++ source is formatted"
