#!/usr/bin/env bash
# Installs what the program needs, builds it and runs its main job on the embedded
# default: the demo database in the user's data folder, created when missing and
# opened with the embedded Firebird engine (no server).
#
# With a display: the demo's preparation (tools/demo-preparo.sh: the database, the local
# Reinf service in the background with the program's endpoint file pointing at it, the
# new client's test certificate), then the program's windows; the service stops when
# the program ends. Without one: the demo's work without windows (tools/demo-fluxo.sh:
# adding, sending and querying through the local Reinf service).
# Arguments go to the program (--pasta DIR, --empresas N, --notas N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j"$(nproc)" --target corvex-reinf corvex-reinf-gerar-demo corvex-reinf-cli \
  corvex-reinf-servico
export BUILD_DIR
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  echo "Sem tela: o trabalho do demo sem janelas. Para ver as janelas: bash tools/capturas.sh (imagens em docs/capturas/)."
  exec bash tools/demo-fluxo.sh "$@"
fi

# shellcheck source=tools/demo-preparo.sh
. tools/demo-preparo.sh
CODIGO=$(printf '%04d' "$EMPRESA")
cat <<FIM

== Janelas
Entre com o usuário SUPERVISOR, senha ADM123. Em "Competência/Empresa" (menu do botão
do aplicativo) escolha "Empresa", a empresa $CODIGO - $RAZAO e a competência
${COMPETENCIA:4:2}/${COMPETENCIA:0:4}; "Gravar". Depois, na aba "Exportações", "Exportação em XML":
  - R-1000: desmarque todas no quadrado do cabeçalho, marque a linha $CODIGO e "Exportar";
  - R-2010, R-2020, R-2099...: as linhas já vêm marcadas; "Exportar" as envia em lotes
    (leiaute 2.1.2, recepção REST do serviço local) e elas ficam amarelas ("Aguardando",
    com o protocolo do lote); "Consultar", instantes depois, traz o retorno e o recibo e
    elas ficam verdes ("Finalizado"). O retorno de cada linha aparece em palavras abaixo
    da grade; o do fechamento (R-9011) traz os totais por CNPJ e tributo.
FIM
if [ "$ALFANUMERICA" != 0 ]; then
  cat <<FIM
A empresa $(printf '%04d' "$ALFANUMERICA") - $RAZAO_ALFANUMERICA tem CNPJ alfanumérico: com os schemas
do repositório (só dígitos), "Exportar" recusa seus eventos antes de assiná-los, com a mensagem
que nomeia o pacote de schemas que falta (o de 23/09/2026), e as linhas ficam vermelhas ("Erro").
FIM
fi
echo "O serviço Reinf local para quando o programa terminar."
status=0
"$PROGRAMA" || status=$?
exit "$status"
