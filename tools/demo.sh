#!/usr/bin/env bash
# Installs what the program needs, builds it and runs its main job on the embedded
# default: the demo database in the user's data folder, created when missing and
# opened with the embedded Firebird engine (no server). Arguments go to the program
# (--pasta DIR, --empresas N, --notas N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)" --target corvex-reinf corvex-reinf-gerar-demo
exec "$BUILD_DIR/app/corvex-reinf" "$@"
