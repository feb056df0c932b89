#!/usr/bin/env bash
# Each layer calls only downward: Platform <- Fulcra <- Framework (Kestrom) <- Src (Pannato).
# The engine and everything above it never see SDL, OpenGL or MojoShader.
set -u
cd "$(dirname "$0")/.."
status=0
check() { # folder, pattern of forbidden includes
  [ -d "$1" ] || return 0
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" --include='*.h' --include='*.cpp' --include='*.c')
  if [ -n "$hits" ]; then
    echo "$1 includes what it must not:"; echo "$hits"; status=1
  fi
}
outside='SDL|GL/|EGL/|mojoshader'
check Platform "Fulcra/|Framework/|Src/"
check Fulcra "Framework/|Src/|$outside"
check Framework "Src/|$outside"
check Src "$outside"
[ $status -eq 0 ] && echo "layers ok"
exit $status
