#!/usr/bin/env bash
# The demo flow (tools/demo-fluxo.sh) as a new user runs it, twice, in a home folder of
# its own: the first run sends every event of the new client on layout 2.1.2 (REST
# protocols), waits for each batch and prints the closing's totals in words, the second
# finds everything already sent and adds nothing. The company with an alphanumeric CNPJ
# is added and offered for sending in both runs; the shipped schemas take digits only,
# so its events are refused before they are signed, the message naming the missing
# package, and none of its rows gets a protocol.
# Usage: demo-fluxo-teste.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
RAIZ=$1
BUILD=$2
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export HOME=$TMP/casa XDG_CONFIG_HOME=$TMP/casa/.config XDG_DATA_HOME=$TMP/casa/.local/share
unset CORVEX_REINF_SEGREDOS CORVEX_REINF_HOME CORVEX_REINF_SENHA CORVEX_REINF_SENHA_USUARIO
mkdir -p "$HOME"

falhar() {
  echo "FALHOU: $1" >&2
  for f in "$TMP"/*.out "$TMP"/*.err; do echo "--- $f" >&2; cat "$f" >&2; done
  exit 1
}
exige() { grep -qF -- "$2" "$1" || falhar "falta '$2' em $(basename "$1")"; }

# The new client's part of the output, and the alphanumeric company's.
partes() {
  sed -n '1,/^== Empresa com CNPJ alfanumérico/p' "$TMP/$1.out" > "$TMP/$1-novo.out"
  sed -n '/^== Empresa com CNPJ alfanumérico/,$p' "$TMP/$1.out" > "$TMP/$1-alfa.out"
}
# Refused before signing, with the package named; no row of it posted.
exige_recusa_alfanumerica() {
  local alfa=$TMP/$1-alfa.out
  exige "$alfa" "== Empresa com CNPJ alfanumérico: "
  for evento in 1000 2010; do exige "$alfa" "-- R-$evento"; done
  [ "$(grep -c "Recusado antes da assinatura:" "$alfa" || true)" -eq 2 ] || falhar "a recusa do CNPJ alfanumérico não apareceu nos dois eventos"
  exige "$alfa" "falta o pacote de schemas do CNPJ alfanumérico (XSD EFD-Reinf v2.1.2 de 23/09/2026"
  exige "$alfa" "Nada foi enviado."
  if grep -qE "protocolo: [0-9]" "$alfa"; then falhar "linha da empresa alfanumérica com protocolo"; fi
  grep -q "| Erro |" "$alfa" || falhar "as linhas da empresa alfanumérica não ficaram com erro"
}

BUILD_DIR=$BUILD bash "$RAIZ/tools/demo-fluxo.sh" > "$TMP/1.out" 2> "$TMP/1.err" || falhar "a primeira execução saiu com falha"
partes 1
exige "$TMP/1.out" "não existe; criando o banco de demonstração"
exige "$TMP/1.out" "R-1000: 2 registro(s) adicionado(s)"
for evento in 1000 1070 2010 2020 2060 2099; do exige "$TMP/1.out" "-- R-$evento"; done
# Every row sent was accepted: no error, the closing queried and finalized.
if grep -q "| Erro |" "$TMP/1-novo.out"; then falhar "linhas com erro na primeira execução"; fi
sed -n '/^-- R-/,$p' "$TMP/1-novo.out" | grep -q "| Nenhum |" && falhar "linhas não enviadas na primeira execução"
# Protocols of the REST form (2.AAAAMM.N), every row answered with its receipt.
finalizadas=$(grep -cE "\| Inclusão \| Finalizado \| protocolo: 2\.[0-9]{6}\.[0-9]+ \| recibo: [0-9]" "$TMP/1.out" || true)
[ "$finalizadas" -ge 5 ] || falhar "esperadas ao menos 5 linhas finalizadas com protocolo REST, vistas $finalizadas"
if grep -q "| Aguardando |" "$TMP/1.out"; then falhar "linhas aguardando na primeira execução"; fi
exige_recusa_alfanumerica 1
exige "$TMP/1.out" "| Fechamento | Finalizado | protocolo: 2."
sed -n '/== Retorno do fechamento/,$p' "$TMP/1.out" > "$TMP/fechamento.out"
exige "$TMP/fechamento.out" "Situação: Aceito"
exige "$TMP/fechamento.out" "Retorno: R-9011 do evento R-2099"
exige "$TMP/fechamento.out" "Totais:"
exige "$TMP/fechamento.out" "INSS retido - serviços tomados"
exige "$TMP/1.out" "Demonstração concluída."

BUILD_DIR=$BUILD bash "$RAIZ/tools/demo-fluxo.sh" > "$TMP/2.out" 2> "$TMP/2.err" || falhar "a segunda execução saiu com falha"
partes 2
exige "$TMP/2.out" "(existente)"
for evento in 1000 1070 2010 2020 2060 2099; do
  exige "$TMP/2.out" "R-$evento: 0 registro(s) adicionado(s)"
  exige "$TMP/2.err" "Nenhum registro a enviar do evento R-$evento"
done
if grep -q "| Erro |" "$TMP/2-novo.out"; then falhar "linhas com erro na segunda execução"; fi
exige_recusa_alfanumerica 2
exige "$TMP/2.out" "Demonstração concluída."
echo "ok"
