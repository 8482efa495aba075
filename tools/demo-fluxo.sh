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
# shellcheck source=tools/demo-preparo.sh
. "$(dirname "$0")/demo-preparo.sh"
COMUM=(--banco "$BANCO" --usuario SUPERVISOR)
SERVICOS=(--servicos "$INI" --ca "$CA_CRT")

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
