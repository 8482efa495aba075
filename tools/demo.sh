#!/usr/bin/env bash
# Installs what the program needs, builds it and runs its main job on the embedded
# default: the demo database in the user's data folder, created when missing and
# opened with the embedded Firebird engine (no server), then the demo's work on it
# (tools/demo-fluxo.sh: adding, sending and querying through the local Reinf service).
# Arguments go to the program (--pasta DIR, --empresas N, --notas N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)" --target corvex-reinf corvex-reinf-gerar-demo corvex-reinf-cli \
  corvex-reinf-servico
export BUILD_DIR
# With a display: the demo database first (job without windows), then the login window.
if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  "$BUILD_DIR/app/corvex-reinf" --sem-janelas "$@"
  echo "Abrindo a janela de login: usuário SUPERVISOR, senha ADM123 (ou CONTADOR / REINF1)."
  exec "$BUILD_DIR/app/corvex-reinf"
fi
echo "Sem tela: o trabalho do demo sem janelas. Para ver as janelas: bash tools/capturas.sh (imagens em docs/capturas/)."
exec bash tools/demo-fluxo.sh "$@"
