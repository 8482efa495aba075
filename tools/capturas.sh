#!/usr/bin/env bash
# Pictures of the windows: builds the programs, makes a small demo database in a
# folder of its own (secrets, settings and database apart from the user's), does the
# demo's month of work on it against the local Reinf service (tools/demo-fluxo.sh), so
# sent rows carry real answers, starts the real program under Xvfb with the service
# still answering, logs in as the demo supervisor and saves a PNG of each window into
# docs/capturas/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
DESTINO=$(realpath -m "${1:-docs/capturas}")
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR=$RAIZ/$BUILD_DIR ;; esac
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}" --target corvex-reinf corvex-reinf-cli corvex-reinf-servico
PROGRAMA="$BUILD_DIR/app/corvex-reinf"

TEMP=$(mktemp -d)
# shellcheck disable=SC1091
. tools/servico-reinf-local.sh
trap 'parar_servico_reinf; rm -rf "$TEMP"' EXIT
export XDG_CONFIG_HOME="$TEMP/config" XDG_DATA_HOME="$TEMP/dados" HOME="$TEMP"
export FIREBIRD_LOCK="$TEMP/lock"
unset CORVEX_REINF_SEGREDOS
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$FIREBIRD_LOCK" "$DESTINO"
# The demo database, its secrets file and the demo's sends, by the programs without windows.
BUILD_DIR=$BUILD_DIR bash tools/demo-fluxo.sh --empresas 12 --notas 200 > "$TEMP/demo.log" 2>&1 \
  || { cat "$TEMP/demo.log" >&2; exit 1; }
# The service again, over the state the demo left, for the protocol query's picture.
iniciar_servico_reinf "$BUILD_DIR/tools/reinf-service/corvex-reinf-servico" \
  "$XDG_DATA_HOME/CorvexReinf/Database/demo" "$RAIZ/resources/schemas"
export CORVEX_CAPTURA_SERVICOS=$INI CORVEX_CAPTURA_CA=$CA_CRT CORVEX_CAPTURA_SCHEMAS=$RAIZ/resources/schemas
# Windows need a display: a virtual one, with a fixed screen size and Qt's X11 platform.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x900x24" "$PROGRAMA" --captura "$DESTINO"
ls -1 "$DESTINO"
