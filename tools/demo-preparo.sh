#!/usr/bin/env bash
# What every way of running the demo prepares, sourced by tools/demo-fluxo.sh (the flow
# without windows) and tools/demo.sh (the program's windows), with programs already
# built (BUILD_DIR, default build):
#   1. the program's main job: the demo database, created when missing, and its summary;
#   2. the local Reinf service (tools/reinf-service) with the test certificates
#      (tools/certs), started in the background and stopped when the sourcing script
#      ends, however it ends;
#   3. the program's folder of the demo (CORVEX_REINF_HOME): its endpoint file pointing
#      at that service, the service's CA beside it, the schemas and the folder of saved
#      documents;
#   4. the demo's new client (a company of which nothing was sent yet) gets the test A1
#      certificate, through the engine.
# Arguments go to the program (--pasta DIR, --empresas N, --notas N). Afterwards these
# are set: RAIZ, BUILD_DIR, PROGRAMA, CLI, PASTA, BANCO, TRABALHO, URL, INI, CA_CRT,
# EMPRESA, RAZAO, COMPETENCIA, ALFANUMERICA and RAZAO_ALFANUMERICA (the company with an
# alphanumeric CNPJ, 0 when the database has none), and CORVEX_REINF_HOME and
# CORVEX_REINF_SENHA_USUARIO are exported.
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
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
"$PROGRAMA" --sem-janelas "$@"
mkdir -p "$PASTA"
PASTA=$(cd "$PASTA" && pwd)
BANCO=$PASTA/KEMPA.GDB
# Beside the database: the test certificates, the service's state (what it received,
# kept across runs) and the program's folder of the demo.
TRABALHO=$PASTA/demo
mkdir -p "$TRABALHO/programa"

echo
echo "== Serviço Reinf local"
# shellcheck disable=SC1091
. "$RAIZ/tools/servico-reinf-local.sh"
parar_servico() { parar_servico_reinf; }
trap parar_servico EXIT
trap 'exit 130' INT TERM
iniciar_servico_reinf "$SERVICO" "$TRABALHO" "$RAIZ/resources/schemas" || exit 1
# The program's endpoint file: the one beside the program replaces the built-in
# addresses; the CA of the service's certificate beside it is trusted besides the
# system's.
export CORVEX_REINF_HOME=$TRABALHO/programa
cp "$INI" "$CORVEX_REINF_HOME/CvxReinfServicos.ini"
INI=$CORVEX_REINF_HOME/CvxReinfServicos.ini
cp "$CA_CRT" "$CORVEX_REINF_HOME/CvxReinfServicos-ca.pem"
ln -sfn "$RAIZ/resources/schemas" "$CORVEX_REINF_HOME/Schemas_Reinf"
echo "Serviço em $URL (estado: $TRABALHO/servico-estado.json)"

# The demo supervisor of the README; its password reaches the command line through the
# environment, not the process list.
export CORVEX_REINF_SENHA_USUARIO=ADM123

echo
echo "== Empresa da demonstração"
PREPARO=$(CORVEX_REINF_SENHA=$SENHA_PFX "$CLI" preparar-demo --banco "$BANCO" --usuario SUPERVISOR --pfx "$A1_PFX")
EMPRESA=$(jq -r .empresa <<< "$PREPARO")
RAZAO=$(jq -r .razao <<< "$PREPARO")
COMPETENCIA=$(jq -r .competencia <<< "$PREPARO")
ALFANUMERICA=$(jq -r '.empresaAlfanumerica // 0' <<< "$PREPARO")
RAZAO_ALFANUMERICA=$(jq -r '.razaoAlfanumerica // ""' <<< "$PREPARO")
echo "Empresa $EMPRESA - $RAZAO, competência $COMPETENCIA,"
if [ "$ALFANUMERICA" != 0 ]; then
  echo "e a empresa $ALFANUMERICA - $RAZAO_ALFANUMERICA (CNPJ alfanumérico),"
fi
echo "assinando com o certificado A1 de teste."
