#!/usr/bin/env bash
# Pictures of the windows: builds the program, makes a small demo database in a
# folder of its own (secrets, settings and database apart from the user's), starts the
# real program under Xvfb, logs in as the demo supervisor and saves a PNG of each
# window into docs/capturas/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
DESTINO=$(realpath -m "${1:-docs/capturas}")
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target corvex-reinf
PROGRAMA="$BUILD_DIR/app/corvex-reinf"

TEMP=$(mktemp -d)
trap 'rm -rf "$TEMP"' EXIT
export XDG_CONFIG_HOME="$TEMP/config" XDG_DATA_HOME="$TEMP/dados" HOME="$TEMP"
export FIREBIRD_LOCK="$TEMP/lock"
unset CORVEX_REINF_SEGREDOS
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$FIREBIRD_LOCK" "$DESTINO"
# The demo database and the secrets file, made by the program's job without windows.
"$PROGRAMA" --sem-janelas --empresas 12 --notas 200
# Windows need a display: a virtual one, with a fixed screen size and Qt's X11 platform.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x900x24" "$PROGRAMA" --captura "$DESTINO"
ls -1 "$DESTINO"
