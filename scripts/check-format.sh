#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ source differs from what clang-format makes of
# it under .clang-format. With --fix, formats them in place instead. Either runs only the
# clang-format major version of scripts/common.sh, the one whose layout the sources have.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
command -v "$clang_format" >/dev/null || { echo "format: $clang_format is missing (scripts/deps.sh installs it)"; exit 1; }
version=$("$clang_format" --version 2>&1 || true)
major=$(printf '%s\n' "$version" | sed -nE 's/.*clang-format version ([0-9]+)[.].*/\1/p' | head -n 1)
if [ "$major" != "$clang_format_major" ]; then
  echo "format: the sources are laid out by clang-format $clang_format_major, but $clang_format says: $version"
  echo "format: refusing to check or format with another version (scripts/deps.sh installs $clang_format)"
  exit 1
fi
export clang_format

if [ "${1:-}" = "--fix" ]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 -r -P "$(nproc)" -n 50 "$clang_format" -i
  exit 0
fi

# One name a line for each file that differs: each batch names its own files once it is
# done, so that the batches' reports do not run into each other. A batch in which clang-format
# fails without naming a file (it cannot read .clang-format, say) shows what clang-format said
# and stops the check: a formatter that checked nothing must not pass.
batch='out=$("$clang_format" --dry-run --Werror "$@" 2>&1) && exit 0
names=$(printf "%s\n" "$out" | grep -oE "^[^: ]+[.](cpp|h):[0-9]+:[0-9]+: error" | cut -d: -f1 | sort -u)
[ -n "$names" ] || { printf "%s\n" "$out" | head -n 5 >&2; exit 255; }
printf "%s\n" "$names"'
listed=$(mktemp)
trap 'rm -f "$listed"' EXIT
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -r -P "$(nproc)" -n 50 sh -c "$batch" check >"$listed"; then
  echo "format: clang-format failed, so not every file was checked"
  exit 1
fi
mapfile -t files < <(sort -u "$listed")
if [ ${#files[@]} -gt 0 ]; then
  printf '%s\n' "${files[@]}" | head -n 20
  [ ${#files[@]} -gt 20 ] && echo "... and $((${#files[@]} - 20)) more"
  echo "format: ${#files[@]} files differ from clang-format's layout (scripts/check-format.sh --fix formats them)"
  exit 1
fi
echo "format: every C++ source is formatted"
