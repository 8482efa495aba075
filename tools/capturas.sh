#!/usr/bin/env bash
# Pictures of the windows: builds the programs, makes a small demo database in a folder
# of its own (secrets, settings and database apart from the user's) with the demo's
# preparation (tools/demo-preparo.sh: the local Reinf service and the program's endpoint
# file pointing at it, the new client's test certificate), starts the capture tool
# (tools/capturas: the program's own windows, not the shipped program) under Xvfb, which
# logs in as the demo supervisor and saves a PNG of each window into docs/capturas/ (or
# the folder given). The export workbench sends the new client's events to the local
# service and queries them, so its pictures show rows answered, refused and waiting.
set -euo pipefail
cd "$(dirname "$0")/.."
DESTINO=$(realpath -m "${1:-docs/capturas}")
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target corvex-reinf corvex-reinf-cli corvex-reinf-servico \
  corvex-reinf-capturas
export BUILD_DIR

TEMP=$(mktemp -d)
trap 'rm -rf "$TEMP"' EXIT
export XDG_CONFIG_HOME="$TEMP/config" XDG_DATA_HOME="$TEMP/dados" HOME="$TEMP"
export FIREBIRD_LOCK="$TEMP/lock"
unset CORVEX_REINF_SEGREDOS
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$FIREBIRD_LOCK" "$DESTINO"
# The demo database, the secrets file, the service and the certificate.
# shellcheck source=tools/demo-preparo.sh
. tools/demo-preparo.sh --empresas 12 --notas 800 > "$TEMP/preparo.log"
trap 'parar_servico; rm -rf "$TEMP"' EXIT
# Windows need a display: a virtual one, with the screen size of TELA (1366x768 by
# default; TELA=1024x600 for a small laptop's screen) and Qt's X11 platform.
TELA=${TELA:-1366x768}
# The protocol query's picture asks the same service.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${TELA}x24" "$BUILD_DIR/tools/capturas/corvex-reinf-capturas" \
  --destino "$DESTINO" --pasta "$PASTA" --empresa-envio "$EMPRESA" \
  --servicos "$INI" --ca "$CA_CRT" --schemas "$RAIZ/resources/schemas"
ls -1 "$DESTINO"
