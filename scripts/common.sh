# Shared by the scripts: where the builds live and how they are configured.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

# configure <build dir> [cmake options...]
configure() {
  local dir=$1; shift
  cmake -S "$root" -B "$root/build/$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
}
