#!/usr/bin/env bash
# The demo's flow without windows, on the demo database, with programs already built:
#   1. the program's main job: the demo database, created when missing, and its summary;
#   2. the local Reinf service (tools/reinf-service) with the test certificates
#      (tools/certs) and an endpoint file pointing at it; it stops when this script ends;
#   3. the demo's new client (a company of which nothing was sent yet) gets the test A1
#      certificate, through the engine;
#   4. logged in as the demo supervisor: the ERP data of the user's open period is added,
#      R-1000, R-1070, R-2010, R-2020, R-2060 and R-2099 of that company are sent on
#      layout 2.1.2 (batches to the service's REST reception, then the wait for each
#      batch's processing), the closing's protocol is queried, the rows of each event are
#      shown with their status, protocol and receipt, and the closing's answer (R-9011)
#      in words with its totals;
#   5. the company with an alphanumeric CNPJ: its R-1000 and R-2010 sent and queried the
#      same way. The schemas shipped in resources/schemas are the 2.1.2 "B" files, which
#      take digits only: until the package of 23/09/2026 is put in a subfolder of it
#      (see resources/schemas/README.md), these events are refused before they are
#      signed, with the message naming the missing package, and nothing is posted. That
#      refusal is what this step shows then; it is not counted as a failure.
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

# Layout 2.1.2: a send posts the batch and its rows wait ("Aguardando") with its protocol;
# the batch is processed a moment later, and querying its protocol brings each event's
# answer and receipt. Queried again, once a second, while any row still waits (at most 30 s).
aguardar() {
  local evento=$1 empresa=${2:-$EMPRESA} saida
  for _ in $(seq 30); do
    saida=$("$CLI" consultar-protocolos "${COMUM[@]}" --evento "$evento" --empresa "$empresa" "${SERVICOS[@]}") ||
      { echo "$saida"; return 1; }
    if ! jq -e '[.linhas[] | select(.status == "Aguardando")] | length > 0' <<< "$saida" > /dev/null; then
      echo "$saida"
      return 0
    fi
    sleep 1
  done
  echo "$saida"
}

falhas=0
echo
echo "== Envio (layout 2.1.2, recepção REST em lotes de até 50 eventos)"
for evento in 1000 1070 2010 2020 2060 2099; do
  echo "-- R-$evento"
  if ! saida=$("$CLI" exportar "${COMUM[@]}" --evento "$evento" --empresa "$EMPRESA" "${SERVICOS[@]}"); then
    falhas=$((falhas + 1))
  fi
  if ! saida=$(aguardar "$evento"); then
    falhas=$((falhas + 1))
  fi
  mostrar "$evento" "$saida"
done

echo
echo "== Retorno do fechamento (R-2099): R-9011 e totais"
jq -r '[.linhas[] | select(.resumo != null) | .resumo] | if length == 0 then "   (sem retorno do fechamento)" else .[] end' \
  <<< "$saida" | sed 's/^/   /'

if [ "$ALFANUMERICA" != 0 ]; then
  echo
  echo "== Empresa com CNPJ alfanumérico: $ALFANUMERICA - $RAZAO_ALFANUMERICA"
  for evento in 1000 2010; do
    echo "-- R-$evento"
    if ! "$CLI" exportar "${COMUM[@]}" --evento "$evento" --empresa "$ALFANUMERICA" "${SERVICOS[@]}" \
        > /dev/null 2> "$TRABALHO/alfanumerica.err"; then
      if grep -q "falta o pacote de schemas do CNPJ alfanumérico" "$TRABALHO/alfanumerica.err"; then
        echo "   Recusado antes da assinatura:"
      else
        falhas=$((falhas + 1))
      fi
      sed 's/^/   /' "$TRABALHO/alfanumerica.err"
    fi
    if ! saida=$(aguardar "$evento" "$ALFANUMERICA"); then
      falhas=$((falhas + 1))
    fi
    mostrar "$evento" "$saida"
  done
fi

echo
if [ "$falhas" -eq 0 ]; then
  echo "Demonstração concluída."
else
  echo "Demonstração concluída com $falhas operação(ões) com erro (veja as mensagens acima)." >&2
  exit 1
fi
