# The local Reinf service (tools/reinf-service) for the scripts that need one; sourced.
#   iniciar_servico_reinf SERVICO TRABALHO SCHEMAS
#     makes the test certificates in TRABALHO/certificados (their info.env is sourced:
#     CA_CRT, A1_PFX, SENHA_PFX...), starts the service on a free port with its state in
#     TRABALHO/servico-estado.json (kept across runs), waits for its address and writes
#     the endpoint file TRABALHO/CvxReinfServicos.ini; sets URL, INI and PID_SERVICO.
#   parar_servico_reinf
#     stops it (for a trap on EXIT).
RAIZ_SERVICO_REINF=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

iniciar_servico_reinf() {
  local servico=$1 trabalho=$2 schemas=$3
  mkdir -p "$trabalho"
  bash "$RAIZ_SERVICO_REINF/tools/certs/make-test-certs.sh" "$trabalho/certificados" > /dev/null
  # shellcheck disable=SC1091
  . "$trabalho/certificados/info.env"
  local log=$trabalho/servico.log
  "$servico" --certificados "$trabalho/certificados" --porta 0 --estado "$trabalho/servico-estado.json" \
    --schemas "$schemas" > "$log" 2>&1 &
  PID_SERVICO=$!
  URL=""
  for _ in $(seq 600); do
    URL=$(sed -n 's/^url=//p' "$log" | head -n 1)
    [ -n "$URL" ] && break
    if ! kill -0 "$PID_SERVICO" 2>/dev/null; then
      echo "O serviço Reinf local não iniciou:" >&2
      cat "$log" >&2
      return 1
    fi
    sleep 0.1
  done
  [ -n "$URL" ] || { echo "O serviço Reinf local não respondeu." >&2; return 1; }
  INI=$trabalho/CvxReinfServicos.ini
  cat > "$INI" <<FIM
[Reinf_H]
EnviarLoteEventos_1.30=$URL/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.30=$URL/ConsultasReinf.svc
EnviarLoteEventos_1.32=$URL/WsREINF/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.32=$URL/WsREINF/ConsultasReinf.svc
[ReinfRest_H]
RecepcaoLotes=$URL/recepcao/lotes
ConsultaLotes=$URL/consulta/lotes
ConsultaReciboEvento=$URL/consulta/reciboevento
FIM
}

parar_servico_reinf() {
  if [ -n "${PID_SERVICO:-}" ]; then
    kill "$PID_SERVICO" 2>/dev/null || true
    wait "$PID_SERVICO" 2>/dev/null || true
  fi
}
