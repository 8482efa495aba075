#!/bin/bash
# Kills (SIGKILL) a send of R-2010 at named moments on a demo database of its own, then
# recovers as a user would (consultar-protocolos; exportar --reenviar-aguardando for the
# rows the tax authority does not have) and counts what the local Reinf service issued:
# one line per moment with the rows, the finalized ones and the receipts per event.
#
#   bash tools/sondagem-envio.sh [1.03|2.1.2] [BUILD_DIR]
set -uo pipefail
RAIZ=$(cd "$(dirname "$0")/.." && pwd)
LEIAUTE=${1:-1.03}
B=${2:-$RAIZ/build}
CLI=$B/app/cli/corvex-reinf-cli
PROGRAMA=$B/app/corvex-reinf
SERVICO=$B/tools/reinf-service/corvex-reinf-servico
T=$(mktemp -d /tmp/sondagem-envio.XXXXXX)
export HOME=$T XDG_CONFIG_HOME=$T/.config XDG_DATA_HOME=$T/.local/share
export CORVEX_REINF_SEGREDOS=$T/.config/CorvexReinf/segredos.ini CORVEX_REINF_HOME=$T/programa
export CORVEX_REINF_SENHA_USUARIO=ADM123
mkdir -p "$T/programa"
bash "$RAIZ/tools/certs/make-test-certs.sh" "$T/certs" > /dev/null
. "$T/certs/info.env"
PS=""

iniciar() { # extra options of the service
  "$SERVICO" --certificados "$T/certs" --porta 0 --estado "$T/estado.json" --schemas "$RAIZ/resources/schemas" "$@" \
    > "$T/servico.log" 2>&1 &
  PS=$!
  local url=""
  for _ in $(seq 1200); do
    url=$(sed -n 's/^url=//p' "$T/servico.log" | head -n 1)
    [ -n "$url" ] && break
    sleep 0.1
  done
  escrever_ini "$url"
}
escrever_ini() {
  cat > "$T/servicos.ini" <<FIM
[Reinf_H]
EnviarLoteEventos_1.30=$1/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.30=$1/ConsultasReinf.svc
EnviarLoteEventos_1.32=$1/WsREINF/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.32=$1/WsREINF/ConsultasReinf.svc
[ReinfRest_H]
RecepcaoLotes=$1/recepcao/lotes
ConsultaLotes=$1/consulta/lotes
ConsultaReciboEvento=$1/consulta/reciboevento
FIM
}
parar() { [ -n "$PS" ] && kill "$PS" 2>/dev/null; wait "$PS" 2>/dev/null; PS=""; }
trap parar EXIT

BANCO=(--banco "$T/banco/KEMPA.GDB" --usuario SUPERVISOR)
SERV=(--servicos "$T/servicos.ini" --ca "$CA_CRT")
cli() { "$CLI" "$@" 2>> "$T/erros.log"; }
sql() { printf '%s\nCOMMIT;\n' "$1" | isql-fb -q -u SYSDBA "$T/banco/KEMPA.GDB" > /dev/null; }
linhas() { cli listar "${BANCO[@]}" --evento 2010 --empresa "$EMPRESA" | jq -c '.linhas'; }

# The base: a demo database, the test company with its R-1000 sent and its R-2010 added.
"$PROGRAMA" --sem-janelas --pasta "$T/banco" > /dev/null 2>&1 || { echo "banco de demonstração falhou"; exit 1; }
EMPRESA=$(CORVEX_REINF_SENHA=$SENHA_PFX cli preparar-demo "${BANCO[@]}" --pfx "$A1_PFX" | jq -r .empresa)
# The layout is stored either way: a database that stores none is on 2.1.2.
VERSAO=2
[ "$LEIAUTE" = 2.1.2 ] && VERSAO=3
sql "UPDATE OR INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) VALUES ('EXCO', '12', 0, '$VERSAO') MATCHING (Modul_Parg, Codig_Parg, Empre_Parg);"
cli adicionar "${BANCO[@]}" --evento 1000 --evento 2010 > /dev/null
iniciar
cli exportar "${BANCO[@]}" --evento 1000 --empresa "$EMPRESA" "${SERV[@]}" > /dev/null
if [ "$LEIAUTE" = 2.1.2 ]; then
  for _ in $(seq 30); do
    cli consultar-protocolos "${BANCO[@]}" --evento 1000 --empresa "$EMPRESA" "${SERV[@]}" > /dev/null
    [ "$(cli listar "${BANCO[@]}" --evento 1000 --empresa "$EMPRESA" | jq '[.linhas[] | select(.status == "Aguardando")] | length')" -eq 0 ] && break
    sleep 1
  done
fi
parar
cp -a "$T/banco" "$T/base"
cp "$T/estado.json" "$T/estado-base.json"

restaurar() { rm -rf "$T/banco"; cp -a "$T/base" "$T/banco"; cp "$T/estado-base.json" "$T/estado.json"; }
exportar_ao_fundo() {
  "$CLI" exportar "${BANCO[@]}" --evento 2010 --empresa "$EMPRESA" "${SERV[@]}" > /dev/null 2>> "$T/erros.log" &
  PC=$!
}
matar() { kill -9 "$PC" 2>/dev/null; wait "$PC" 2>/dev/null; }

# What a killed run left: "assinando" (claimed, no batch stored), "gravado" (batch stored,
# not received), "recebido" (the service has the events).
deixado() {
  local l
  l=$(linhas)
  local com_evento sem_evento recebidos
  com_evento=$(jq '[.[] | select(.status == "Aguardando" and (.EVENT_2010 // "") != "")] | length' <<< "$l")
  sem_evento=$(jq '[.[] | select(.status == "Aguardando" and (.EVENT_2010 // "") == "")] | length' <<< "$l")
  recebidos=$(jq '[.recibos[] | select(.tpEv == "R-2010")] | length' "$T/estado.json")
  if [ "$sem_evento" -gt 0 ]; then echo assinando
  elif [ "$com_evento" -gt 0 ] && [ "$recebidos" -eq 0 ]; then echo gravado
  elif [ "$com_evento" -gt 0 ]; then echo recebido
  else echo "nada($(jq -c '[.[] | .status] | unique' <<< "$l"))"; fi
}

# Recovery as a user does it, then the count.
recuperar_e_contar() {
  iniciar
  cli consultar-protocolos "${BANCO[@]}" --evento 2010 --empresa "$EMPRESA" "${SERV[@]}" > /dev/null
  cli exportar "${BANCO[@]}" --evento 2010 --empresa "$EMPRESA" --reenviar-aguardando "${SERV[@]}" > /dev/null
  # On 2.1.2 a batch is processed after its post: queried until no row waits.
  if [ "$LEIAUTE" = 2.1.2 ]; then
    for _ in $(seq 30); do
      cli consultar-protocolos "${BANCO[@]}" --evento 2010 --empresa "$EMPRESA" "${SERV[@]}" > /dev/null
      [ "$(linhas | jq '[.[] | select(.status == "Aguardando")] | length')" -eq 0 ] && break
      sleep 1
    done
  fi
  parar
  local l
  l=$(linhas)
  local total final recibos porevento
  total=$(jq length <<< "$l")
  final=$(jq '[.[] | select(.status == "Finalizado")] | length' <<< "$l")
  recibos=$(jq '[.recibos[] | select(.tpEv == "R-2010")] | length' "$T/estado.json")
  porevento=$(jq '[.recibos[] | select(.tpEv == "R-2010") | .idEvento] | group_by(.) | map(length) | max // 0' "$T/estado.json")
  echo "linhas=$total finalizadas=$final recibos_R2010=$recibos max_recibos_por_evento=$porevento"
}

echo "leiaute $LEIAUTE, empresa $EMPRESA, pasta $T"

# Killed while signing: a run killed soon after start, until one is caught after its claim.
for atraso in 0.6 0.9 1.2 1.5 1.8 2.1 2.5 3 3.5 4; do
  restaurar
  iniciar
  exportar_ao_fundo
  sleep "$atraso"
  matar
  parar
  estado=$(deixado)
  if [ "$estado" = assinando ]; then
    echo "morto assinando (${atraso}s): $(recuperar_e_contar)"
    break
  fi
done

# Killed after the batch is stored: the post goes to a port that takes the connection
# and never answers.
restaurar
python3 -c 'import socket,time
s=socket.socket(); s.bind(("127.0.0.1",0)); s.listen(5); print(s.getsockname()[1], flush=True)
c=[]
while True:
    a,_=s.accept(); c.append(a)' > "$T/buraco.porta" &
PB=$!
sleep 0.5
escrever_ini "https://127.0.0.1:$(head -n 1 "$T/buraco.porta")"
exportar_ao_fundo
for _ in $(seq 100); do sleep 0.2; done
matar
kill "$PB"; wait "$PB" 2>/dev/null
echo "morto depois de gravar o lote ($(deixado)): $(sql "UPDATE OR INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) VALUES ('EXEN', '01', 0, '0') MATCHING (Modul_Parg, Codig_Parg, Empre_Parg);"; recuperar_e_contar)"

# Killed while the service holds its answer.
restaurar
iniciar --falha atraso --atraso-ms 60000
antes=$(md5sum < "$T/estado.json")
exportar_ao_fundo
for _ in $(seq 600); do [ "$(md5sum < "$T/estado.json")" != "$antes" ] && break; sleep 0.1; done
sleep 0.3
matar
parar
echo "morto com a resposta retida ($(deixado)): $(recuperar_e_contar)"

# The answer arrives and is not stored: the database refuses the answer's write.
restaurar
sql "CREATE EXCEPTION E_SONDA 'sonda';
SET TERM ^ ;
CREATE TRIGGER T_SONDA FOR TABRE2010 BEFORE UPDATE AS BEGIN IF (COALESCE(NEW.XMLRT_2010, '') <> '' AND COALESCE(NEW.EVENT_2010, '') <> '' AND COALESCE(NEW.EVENT_2010, '') = COALESCE(OLD.EVENT_2010, '') AND NEW.STATU_2010 IS DISTINCT FROM 2) THEN EXCEPTION E_SONDA; END^
SET TERM ; ^"
iniciar
cli exportar "${BANCO[@]}" --evento 2010 --empresa "$EMPRESA" "${SERV[@]}" > /dev/null
parar
sql "DROP TRIGGER T_SONDA;"
echo "resposta não gravada ($(deixado)): $(recuperar_e_contar)"

# Killed while a query's answer is stored: rows left waiting by a send (on 1.03 a send
# killed while the service held its answer; on 2.1.2 a batch waiting for its
# processing), then a query killed at several moments, then the recovery.
for atraso in 0.3 0.6 1.0 1.5; do
  restaurar
  if [ "$LEIAUTE" = 2.1.2 ]; then
    iniciar
    cli exportar "${BANCO[@]}" --evento 2010 --empresa "$EMPRESA" "${SERV[@]}" > /dev/null
  else
    iniciar --falha atraso --atraso-ms 60000
    antes=$(md5sum < "$T/estado.json")
    exportar_ao_fundo
    for _ in $(seq 600); do [ "$(md5sum < "$T/estado.json")" != "$antes" ] && break; sleep 0.1; done
    sleep 0.3
    matar
  fi
  parar
  iniciar
  "$CLI" consultar-protocolos "${BANCO[@]}" --evento 2010 --empresa "$EMPRESA" "${SERV[@]}" > /dev/null 2>> "$T/erros.log" &
  PC=$!
  sleep "$atraso"
  matar
  parar
  echo "consulta morta (${atraso}s, $(deixado)): $(recuperar_e_contar)"
done

echo "mensagens: $T/erros.log"
