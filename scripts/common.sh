# Shared by the scripts: where the builds live and how they are configured.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The test sources use precompiled headers, which ccache caches only when told to.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}

# The formatter the sources are laid out with: another major version lays them out
# differently, so scripts/deps.sh installs this one and scripts/check-format.sh refuses others.
clang_format_major=14
clang_format=clang-format-$clang_format_major

# configure <build dir> [cmake options...]
configure() {
  local dir=$1; shift
  # lld (from scripts/deps.sh) links the large test executables in a fraction of the time.
  cmake -S "$root" -B "$root/build/$dir" -G Ninja "${launcher[@]}" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld "$@" >/dev/null
}

# The sanitized test build of scripts/test.sh, also used by the screen tour. Line tables are
# all a sanitizer's report reads, and a quarter cheaper to build than full debug information.
line_tables=(-DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)
test_build=(-DCMAKE_BUILD_TYPE=Debug -DPANNATO_SANITIZE=address,undefined -DPANNATO_WERROR=ON "${line_tables[@]}")
