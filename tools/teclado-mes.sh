#!/usr/bin/env bash
# The month of the README done with the keyboard alone, on a display, as a person does
# it: a small demo database of its own with the demo's preparation (tools/demo-preparo.sh:
# the local Reinf service, the new client's test certificate), the real program under
# Xvfb with a window manager, driven by xdotool with keystrokes only (Tab, Enter,
# Alt+letter, arrows, Esc): login, work context, the workbench (R-1000, R-2010, the
# closing: add, export, consult), the closing's details (reopen, close again), "Sair".
# A picture of the screen is saved at each step into the folder given (default
# /tmp/teclado-mes); what the steps left in the database is checked at the end with the
# command line. Exit status 0 when every check held.
#
# Needs Xvfb, xdotool, ImageMagick's import and a window manager (openbox):
#   apt-get install xvfb xdotool imagemagick openbox
# TELA=1024x600 runs it on a small laptop's screen (default 1366x768).
set -euo pipefail
cd "$(dirname "$0")/.."
DESTINO=$(realpath -m "${1:-/tmp/teclado-mes}")
for programa in Xvfb xdotool import openbox jq; do
  command -v "$programa" >/dev/null || { echo "Falta $programa: apt-get install xvfb xdotool imagemagick openbox jq" >&2; exit 2; }
done
BUILD_DIR=${BUILD_DIR:-build}
if [[ ${COMPILAR:-1} == 1 ]]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}" --target corvex-reinf corvex-reinf-cli corvex-reinf-servico >/dev/null
fi
export BUILD_DIR

TEMP=$(mktemp -d)
XVFB_PID=""
WM_PID=""
PROG_PID=""
encerrar() {
  [[ -n $PROG_PID ]] && kill "$PROG_PID" 2>/dev/null || true
  [[ -n $WM_PID ]] && kill "$WM_PID" 2>/dev/null || true
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
  declare -F parar_servico >/dev/null && parar_servico
  rm -rf "$TEMP"
}
trap encerrar EXIT
export XDG_CONFIG_HOME="$TEMP/config" XDG_DATA_HOME="$TEMP/dados" HOME="$TEMP"
export FIREBIRD_LOCK="$TEMP/lock"
unset CORVEX_REINF_SEGREDOS
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$FIREBIRD_LOCK" "$DESTINO"
rm -f "$DESTINO"/*.png
# shellcheck source=tools/demo-preparo.sh
. tools/demo-preparo.sh --empresas 6 --notas 200 > "$TEMP/preparo.log"
trap encerrar EXIT
CODIGO=$(printf '%04d' "$EMPRESA")
echo "Empresa $CODIGO - $RAZAO, competência $COMPETENCIA; imagens em $DESTINO"

# The display: a virtual screen and a window manager, as on a desktop.
TELA=${TELA:-1366x768}
for n in $(seq 91 140); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { TELA_N=$n; break; }
done
Xvfb ":$TELA_N" -screen 0 "${TELA}x24" -nolisten tcp >"$TEMP/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$TELA_N"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$TEMP/openbox.log" 2>&1 &
WM_PID=$!
sleep 1

FALHAS=0
PASSO=0
falha() { echo "FALHOU: $*" >&2; FALHAS=$((FALHAS + 1)); }
foto() {
  PASSO=$((PASSO + 1))
  local arquivo
  arquivo=$(printf '%s/%02d-%s.png' "$DESTINO" "$PASSO" "$1")
  import -window root "$arquivo"
  echo "  [$arquivo]"
}
# Keys as a person presses them, a little apart; the program is given time to answer.
tecla() { xdotool key --delay 150 "$@"; sleep "${ESPERA:-0.6}"; }
digitar() { xdotool type --delay 80 "$1"; sleep 0.3; }
# The window in front (its title).
titulo() { xdotool getactivewindow getwindowname 2>/dev/null || true; }
# Waits until the window in front has a title containing the text.
esperar() {
  local texto=$1 limite=${2:-30}
  for _ in $(seq $((limite * 5))); do
    [[ $(titulo) == *"$texto"* ]] && return 0
    sleep 0.2
  done
  falha "esperava a janela \"$texto\"; na frente: \"$(titulo)\""
  return 1
}
passo() { echo "== $*"; }

QT_QPA_PLATFORM=xcb "$PROGRAMA" >"$TEMP/programa.log" 2>&1 &
PROG_PID=$!

passo "1. Login: Shift+Tab to the user box, SUPERVISOR, Tab, ADM123, Enter"
esperar "CORVEX Reinf 0" 60 || true
sleep 1
foto login
tecla shift+Tab
digitar SUPERVISOR
tecla Tab
digitar ADM123
foto login-preenchido
tecla Return
esperar "Todas as Empresas" 60 || true
sleep 1
foto principal

passo "2. Competência/Empresa: Tab, Shift+Tab to \"Menu\", Space, Down Down, Enter"
tecla Tab
tecla shift+Tab
tecla space
foto menu-aplicativo
tecla Down Down Return
esperar "Competência / Processamento" 30 || true
sleep 1
# The arrows to "Empresa", Tab Tab to "Competência", the period, Tab Tab to the grid.
tecla Right
tecla Tab Tab
digitar "${COMPETENCIA:4:2}${COMPETENCIA:0:4}"
tecla Tab Tab
# The grid starts on the first company: Down until the new client's row.
for _ in $(seq $((EMPRESA - 1))); do xdotool key Down; sleep 0.05; done
sleep 0.5
foto contexto
tecla Return
esperar "EMPRESA: $CODIGO" 30 || true
foto principal-empresa

passo "3. Exportações: Tab to the tabs, Enter, Space on \"Exportação em XML\""
tecla Tab
tecla Return
foto faixa-exportacoes
ESPERA=2 tecla space
esperar "Exportação Reinf" 60 || true
sleep 3
foto bancada-r1000

passo "4. R-1000: Alt+E, Alt+C (only the client's row comes ticked)"
ESPERA=5 tecla alt+e
foto r1000-enviado
sleep 2
ESPERA=5 tecla alt+c
foto r1000-consultado

passo "5. R-1070 and R-2010: Alt+V, Down (R-1070), Alt+E, Alt+C, Down (R-2010), Alt+E, Alt+C"
tecla alt+v
# One event at a time: choosing one reads its rows (and adds the ERP's), and the window
# takes no keys until it is done.
ESPERA=6 tecla Down
foto r1070
ESPERA=6 tecla alt+e
sleep 2
ESPERA=5 tecla alt+c
foto r1070-consultado
tecla alt+v
ESPERA=6 tecla Down
foto r2010
ESPERA=8 tecla alt+e
foto r2010-enviado
sleep 2
ESPERA=6 tecla alt+c
foto r2010-consultado

passo "6. R-2099: Alt+V, the arrows to R-2099, Alt+E, Alt+C"
tecla alt+v
for _ in 1 2 3; do ESPERA=6 tecla Down; done
foto r2099
ESPERA=5 tecla alt+e
foto r2099-enviado
sleep 2
ESPERA=5 tecla alt+c
foto r2099-consultado

passo "6b. Details of the closing: Ctrl+Enter, Alt+R, Shift+Tab to \"Sim\", Space, Esc"
# After "Consultar" the grid has the focus, on the closing's row.
ESPERA=2 tecla ctrl+Return
esperar "Detalhes da consulta" 30 || true
foto detalhes-fechamento
tecla alt+r
foto pergunta-reabrir
tecla shift+Tab
ESPERA=6 tecla space
foto reaberto-detalhes
# On 2.1.2 the reopening's batch is still being processed: the window says so (Enter
# closes the warning), Esc closes the details and "Consultar" fetches the answer.
[[ $(titulo) == *"Atenção"* ]] && tecla Return
ESPERA=3 tecla Escape
esperar "Exportação Reinf" 30 || true
foto reabertura-aguardando
sleep 2
ESPERA=5 tecla alt+c
foto reaberto-bancada

passo "6c. Details of the reopening (the grid's last row): Ctrl+End, Ctrl+Enter, Alt+F, Sim, Esc"
tecla ctrl+End
ESPERA=2 tecla ctrl+Return
esperar "Detalhes da consulta" 30 || true
foto detalhes-reabertura
tecla alt+f
foto pergunta-fechar
tecla shift+Tab
ESPERA=8 tecla space
foto fechado-detalhes
[[ $(titulo) == *"Atenção"* ]] && tecla Return
ESPERA=3 tecla Escape
esperar "Exportação Reinf" 30 || true
sleep 2
ESPERA=5 tecla alt+c
foto fechado-bancada

passo "7. Esc closes the workbench; Sair: Tab to the tabs, the arrows to \"Logout\", Enter, Tab, Space"
ESPERA=2 tecla Escape
esperar "EMPRESA: $CODIGO" 30 || true
tecla Tab
tecla Right
foto faixa-logout
tecla Return
tecla Tab
foto sair
tecla space
for _ in $(seq 100); do kill -0 "$PROG_PID" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$PROG_PID" 2>/dev/null; then
  falha "o programa não terminou com \"Sair\""
  foto nao-saiu
else
  wait "$PROG_PID" || falha "o programa terminou com status $?"
  PROG_PID=""
fi

echo "== O que ficou no banco"
listar() {
  "$CLI" listar --banco "$BANCO" --usuario SUPERVISOR --evento "$1" --empresa "$EMPRESA" --competencia "$COMPETENCIA"
}
conferir() {
  local evento=$1 filtro=$2 esperado=$3 obtido
  obtido=$(listar "$evento" | jq -r "$filtro")
  if [[ $obtido == "$esperado" ]]; then
    echo "R-$evento: $obtido"
  else
    falha "R-$evento: esperado \"$esperado\", obtido \"$obtido\""
  fi
}
# The client's R-1000 and its R-2010 rows answered; the closing, its reopening and the
# new closing answered, in that order.
conferir 1000 '[.linhas[] | select(.EMPRE_1000 == '"$EMPRESA"') | .status] | unique | join(",")' Finalizado
conferir 2010 '[.linhas[].status] | unique | join(",")' Finalizado
conferir 2099 '[.linhas[] | "\(.operacao) \(.status)"] | join(", ")' \
  "Fechamento Finalizado, Reabertura Finalizado, Fechamento Finalizado"

echo
if ((FALHAS > 0)); then
  echo "$FALHAS verificação(ões) falharam; imagens em $DESTINO" >&2
  exit 1
fi
echo "O mês foi feito só com o teclado; imagens em $DESTINO"
