#!/usr/bin/env bash
# The demo's flow without windows, on the demo database, with programs already built:
#   1. the program's main job: the demo database, created when missing, and its summary;
#   2. the local Reinf service (tools/reinf-service) with the test certificates
#      (tools/certs) and an endpoint file pointing at it; it stops when this script ends;
#   3. the demo's new client (a company of which nothing was sent yet) gets the test A1
#      certificate, through the engine;
#   4. logged in as the demo supervisor: the ERP data of the user's open period is added,
#      R-1000, R-1070, R-2010, R-2020, R-2060 and R-2099 of that company are sent, the
#      closing's protocol is queried, and the rows of each event are shown with their
#      status, protocol and receipt.
# Running it again finds the rows already sent and says so.
# Arguments go to the program (--pasta DIR, --empresas N, --notas N). BUILD_DIR names
# the build folder (default: build). Exit status 0 when every send and the query
# answered true.
set -euo pipefail
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$RAIZ/build}
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR=$RAIZ/$BUILD_DIR ;; esac
PROGRAMA=$BUILD_DIR/app/corvex-reinf
CLI=$BUILD_DIR/app/cli/corvex-reinf-cli
SERVICO=$BUILD_DIR/tools/reinf-service/corvex-reinf-servico

# The database folder, as the program takes it.
PASTA=""
anterior=""
for a in "$@"; do
  case "$a" in
    --pasta=*) PASTA=${a#--pasta=} ;;
    *) if [ "$anterior" = "--pasta" ]; then PASTA=$a; fi ;;
  esac
  anterior=$a
done
PASTA=${PASTA:-${XDG_DATA_HOME:-$HOME/.local/share}/CorvexReinf/Database}
PASTA=${PASTA%/}

echo "== Banco de demonstração"
"$PROGRAMA" "$@"
mkdir -p "$PASTA"
PASTA=$(cd "$PASTA" && pwd)
BANCO=$PASTA/KEMPA.GDB
# Beside the database: the test certificates, the service's state (what it received,
# kept across runs), the endpoint file, and the program's folder of saved documents.
TRABALHO=$PASTA/demo
mkdir -p "$TRABALHO/programa"

echo
echo "== Serviço Reinf local"
# shellcheck disable=SC1091
. "$RAIZ/tools/servico-reinf-local.sh"
trap parar_servico_reinf EXIT
iniciar_servico_reinf "$SERVICO" "$TRABALHO" "$RAIZ/resources/schemas"
echo "Serviço em $URL (estado: $TRABALHO/servico-estado.json)"

# The demo supervisor of the README; its password reaches the program through the
# environment, not the process list.
export CORVEX_REINF_SENHA_USUARIO=ADM123
export CORVEX_REINF_HOME=$TRABALHO/programa
COMUM=(--banco "$BANCO" --usuario SUPERVISOR)
SERVICOS=(--servicos "$INI" --ca "$CA_CRT")

echo
echo "== Empresa da demonstração"
PREPARO=$(CORVEX_REINF_SENHA=$SENHA_PFX "$CLI" preparar-demo "${COMUM[@]}" --pfx "$A1_PFX")
EMPRESA=$(jq -r .empresa <<< "$PREPARO")
echo "Empresa $(jq -r '"\(.empresa) - \(.razao)"' <<< "$PREPARO"), competência $(jq -r .competencia <<< "$PREPARO"),"
echo "assinando com o certificado A1 de teste."

echo
echo "== Adicionar dados do ERP"
"$CLI" adicionar "${COMUM[@]}" | jq -r '.adicionados | to_entries[] | "R-\(.key): \(.value) registro(s) adicionado(s)"'

# The rows of an event: what each is, its operation, status, protocol and receipt.
mostrar() {
  local evento=$1 json=$2
  jq -r --arg n "$evento" '
    def v($c): (.[$c + "_" + $n] // "") | tostring | gsub("^\\s+|\\s+$"; "");
    if (.linhas | length) == 0 then "   (nenhum registro)" else
    .linhas[] | "   " + ((.SERVICO // .PROCESSO // .DESCR_PERI // .EMPRESA) | tostring)
      + " | " + .operacao + " | " + .status
      + " | protocolo: " + (if v("PROTO") == "" then "-" else v("PROTO") end)
      + " | recibo: " + (if v("RECIB") != "" then v("RECIB") elif v("RECAR") != "" then v("RECAR") else "-" end)
    end' <<< "$json"
}

falhas=0
echo
echo "== Envio"
for evento in 1000 1070 2010 2020 2060 2099; do
  echo "-- R-$evento"
  if ! saida=$("$CLI" exportar "${COMUM[@]}" --evento "$evento" --empresa "$EMPRESA" "${SERVICOS[@]}"); then
    falhas=$((falhas + 1))
  fi
  mostrar "$evento" "$saida"
done

echo
echo "== Consulta do protocolo do fechamento (R-2099)"
if ! saida=$("$CLI" consultar-protocolos "${COMUM[@]}" --evento 2099 --empresa "$EMPRESA" "${SERVICOS[@]}"); then
  falhas=$((falhas + 1))
fi
mostrar 2099 "$saida"

echo
if [ "$falhas" -eq 0 ]; then
  echo "Demonstração concluída."
else
  echo "Demonstração concluída com $falhas operação(ões) com erro (veja as mensagens acima)." >&2
  exit 1
fi
