#!/usr/bin/env bash
# A Firebird server of its own on 127.0.0.1, for tests of the "REMOTO" mode:
# its own port, configuration, security database, lock and temporary folders,
# all inside one folder. The installed Firebird service is neither used nor touched.
#
#   servidor-teste.sh iniciar PASTA PORTA [PID_DONO]
#       SYSDBA password from the environment variable FIREBIRD_SENHA_SYSDBA.
#       Waits until the port answers. With PID_DONO the server is stopped as soon
#       as that process ends (a test that dies leaves no server behind).
#   servidor-teste.sh parar PASTA
set -euo pipefail

RAIZ=${CORVEX_FIREBIRD_RAIZ:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
SERVIDOR=${CORVEX_FIREBIRD_SERVIDOR:-/usr/sbin/firebird}
ISQL=${CORVEX_FIREBIRD_ISQL:-$(command -v isql-fb || echo /usr/bin/isql-fb)}
SEGURANCA_SQL=${CORVEX_FIREBIRD_SEGURANCA_SQL:-/usr/share/firebird/3.0/security.sql}

falhar() { echo "servidor-teste: $*" >&2; exit 1; }

iniciar() {
  local pasta=$1 porta=$2 dono=${3:-}
  [ -n "${FIREBIRD_SENHA_SYSDBA:-}" ] || falhar "FIREBIRD_SENHA_SYSDBA não definida"
  [ -x "$SERVIDOR" ] || falhar "servidor $SERVIDOR não encontrado (pacote firebird3.0-server)"
  [ -f "$SEGURANCA_SQL" ] || falhar "script $SEGURANCA_SQL não encontrado"
  mkdir -p "$pasta/raiz/intl" "$pasta/trava" "$pasta/temp"
  pasta=$(cd "$pasta" && pwd)
  local r="$pasta/raiz"
  for x in plugins lib UDF firebird.msg plugins.conf; do ln -sfn "$RAIZ/$x" "$r/$x"; done
  # The character sets module is loaded only from a real file under the root.
  cp -f "$RAIZ/intl/libfbintl.so" "$r/intl/"
  cp -f "$RAIZ/intl/fbintl.conf" "$r/intl/" 2>/dev/null || cp -f /etc/firebird/3.0/fbintl.conf "$r/intl/"
  cat > "$r/firebird.conf" <<CONF
RemoteServicePort = $porta
RemoteBindAddress = 127.0.0.1
ServerMode = Super
SecurityDatabase = $r/security3.fdb
AuthServer = Srp
UserManager = Srp
TempDirectories = $pasta/temp
IpcName = CORVEX_TESTE_$porta
RemotePipeName = corvex_teste_$porta
CONF
  : > "$r/databases.conf"
  export FIREBIRD="$r" FIREBIRD_LOCK="$pasta/trava"
  if [ ! -f "$r/security3.fdb" ]; then
    local senha=${FIREBIRD_SENHA_SYSDBA//\'/\'\'}
    {
      echo "CREATE DATABASE '$r/security3.fdb';"
      cat "$SEGURANCA_SQL"
      echo "COMMIT;"
      echo "CREATE USER SYSDBA PASSWORD '$senha' USING PLUGIN Srp;"
      echo "COMMIT;"
    } | "$ISQL" -q -b -user SYSDBA > "$pasta/seguranca.log" 2>&1 || falhar "banco de segurança: $(cat "$pasta/seguranca.log")"
  fi
  "$SERVIDOR" > "$pasta/servidor.log" 2>&1 < /dev/null &
  local pid=$!
  echo "$pid" > "$pasta/servidor.pid"
  if [ -n "$dono" ]; then
    ( while kill -0 "$dono" 2>/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 1; done
      kill "$pid" 2>/dev/null || true ) > /dev/null 2>&1 < /dev/null &
    echo "$!" > "$pasta/vigia.pid"
  fi
  for _ in $(seq 1 200); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || falhar "o servidor terminou: $(cat "$pasta/servidor.log")"
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  falhar "a porta $porta não respondeu"
}

parar() {
  local pasta=$1
  if [ -f "$pasta/vigia.pid" ]; then
    kill "$(cat "$pasta/vigia.pid")" 2>/dev/null || true
    rm -f "$pasta/vigia.pid"
  fi
  [ -f "$pasta/servidor.pid" ] || return 0
  local pid
  pid=$(cat "$pasta/servidor.pid")
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  rm -f "$pasta/servidor.pid"
}

case "${1:-}" in
  iniciar) [ $# -ge 3 ] || falhar "uso: $0 iniciar PASTA PORTA [PID_DONO]"; iniciar "$2" "$3" "${4:-}" ;;
  parar) [ $# -ge 2 ] || falhar "uso: $0 parar PASTA"; parar "$2" ;;
  *) falhar "uso: $0 iniciar PASTA PORTA [PID_DONO] | parar PASTA" ;;
esac
