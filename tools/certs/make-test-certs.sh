#!/usr/bin/env bash
# Makes the certificates the tests, the benchmarks and the demo use with the local
# Reinf service:
#   ca.crt                      test CA (also the CA the service trusts for clients)
#   servico.crt / servico.key   the service's certificate for 127.0.0.1 and localhost
#   a1-valido.pfx               A1 client certificate, valid (PKCS#12, password below)
#   a1-vencido.pfx              A1 client certificate, expired
#   a1-futuro.pfx               A1 client certificate of the valid one's company, not yet valid
#   a1-*.crt / a1-*.key         the same certificates and keys in PEM, for command-line tools
#   softhsm2.conf, softhsm/     a SoftHSM2 token holding an A3 certificate whose key was
#                               generated on the token and never leaves it
#   info.env                    paths, passwords, PIN, serial numbers and CNPJs (shell syntax)
# Usage: make-test-certs.sh OUTDIR
# Running it again on a complete OUTDIR does nothing, so callers may run it freely.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "uso: $0 PASTA_DE_SAIDA" >&2
  exit 2
fi
OUT=$1
# Keys, key stores, the token and info.env (passwords, PIN) are born readable by their
# owner only: every file and folder made from here on.
umask 077
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
chmod 700 "$OUT"

# Parallel test programs call this at the same time: one makes, the others wait.
exec 9>"$OUT.lock"
flock 9

# Bump when the contents change, so old folders are rebuilt.
VERSAO=5
if [ -f "$OUT/info.env" ] && grep -q "^CERTS_VERSAO=$VERSAO\$" "$OUT/info.env"; then
  cat "$OUT/info.env"
  exit 0
fi

MODULO=${CORVEX_PKCS11_MODULE:-/usr/lib/softhsm/libsofthsm2.so}
for ferramenta in openssl softhsm2-util pkcs11-tool; do
  command -v "$ferramenta" >/dev/null || { echo "falta a ferramenta: $ferramenta" >&2; exit 1; }
done
[ -f "$MODULO" ] || { echo "módulo PKCS#11 não encontrado: $MODULO" >&2; exit 1; }
ENGINE_PKCS11=""
for cand in /usr/lib/x86_64-linux-gnu/engines-3/pkcs11.so /usr/lib/aarch64-linux-gnu/engines-3/pkcs11.so \
            "$(openssl version -e | sed -n 's/^ENGINESDIR: "\(.*\)"/\1/p')/pkcs11.so"; do
  if [ -f "$cand" ]; then ENGINE_PKCS11=$cand; break; fi
done
[ -n "$ENGINE_PKCS11" ] || { echo "engine pkcs11 do OpenSSL não encontrada (libengine-pkcs11-openssl)" >&2; exit 1; }

# Test-only secrets: these certificates sign nothing outside the test runs.
SENHA_PFX="corvex-teste-a1"
PIN_A3="4321"
SO_PIN="87654321"
ROTULO_TOKEN="corvex-a3"
ID_CHAVE_A3="a301"

CNPJ_A1="11222333000181"
NOME_A1="EMPRESA TESTE A1 LTDA"
CNPJ_A1_VENCIDO="45763012000106"
NOME_A1_VENCIDO="EMPRESA VENCIDA LTDA"
CNPJ_A3="77889911000146"
NOME_A3="EMPRESA TOKEN A3 SA"

rm -rf "$OUT/ca" "$OUT/softhsm" "$OUT"/*.crt "$OUT"/*.key "$OUT"/*.pfx "$OUT"/*.csr "$OUT"/*.der "$OUT"/*.cnf \
       "$OUT/softhsm2.conf" "$OUT/info.env"
mkdir -p "$OUT/ca/novos"
touch "$OUT/ca/index.txt"
printf 'unique_subject = no\n' > "$OUT/ca/index.txt.attr"

cat > "$OUT/ca.cnf" <<EOF
[ ca ]
default_ca = ca_teste

[ ca_teste ]
dir               = $OUT/ca
database          = \$dir/index.txt
new_certs_dir     = \$dir/novos
certificate       = $OUT/ca.crt
private_key       = $OUT/ca.key
serial            = \$dir/serial
default_md        = sha256
default_days      = 1825
policy            = politica_livre
copy_extensions   = none
unique_subject    = no

[ politica_livre ]
countryName             = optional
organizationName        = optional
organizationalUnitName  = optional
commonName              = supplied

[ req ]
distinguished_name = dn_vazio
prompt             = no
[ dn_vazio ]
CN = corvex

[ ext_ca ]
basicConstraints       = critical, CA:true
keyUsage               = critical, keyCertSign, cRLSign
subjectKeyIdentifier   = hash

[ ext_servico ]
basicConstraints       = CA:false
keyUsage               = critical, digitalSignature, keyEncipherment
extendedKeyUsage       = serverAuth
subjectAltName         = DNS:localhost, IP:127.0.0.1
authorityKeyIdentifier = keyid

[ ext_a1 ]
basicConstraints       = CA:false
keyUsage               = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage       = clientAuth, emailProtection
authorityKeyIdentifier = keyid
subjectAltName         = @san_a1
[ san_a1 ]
otherName.1 = 2.16.76.1.3.3;OCTETSTRING:$CNPJ_A1

[ ext_a1_vencido ]
basicConstraints       = CA:false
keyUsage               = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage       = clientAuth, emailProtection
authorityKeyIdentifier = keyid
subjectAltName         = @san_a1_vencido
[ san_a1_vencido ]
otherName.1 = 2.16.76.1.3.3;OCTETSTRING:$CNPJ_A1_VENCIDO

[ ext_a3 ]
basicConstraints       = CA:false
keyUsage               = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage       = clientAuth, emailProtection
authorityKeyIdentifier = keyid
subjectAltName         = @san_a3
[ san_a3 ]
otherName.1 = 2.16.76.1.3.3;OCTETSTRING:$CNPJ_A3
EOF

cnf="$OUT/ca.cnf"
quieto() { "$@" >/dev/null 2>"$OUT/.erro" || { cat "$OUT/.erro" >&2; exit 1; }; }

# Random serial numbers, as a real CA gives: tests must find certificates by serial.
novo_serial() { openssl rand -hex 8 | sed 's/^./7/' | tr 'a-f' 'A-F' > "$OUT/ca/serial"; cat "$OUT/ca/serial"; }
serial_de() { openssl x509 -in "$1" -noout -serial | sed 's/^serial=//' | tr 'a-f' 'A-F'; }

# The CA.
quieto openssl req -config "$cnf" -new -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 \
  -subj "/C=BR/O=Corvex Teste/OU=Autoridade Certificadora de Teste/CN=Corvex AC Teste" \
  -keyout "$OUT/ca.key" -out "$OUT/ca.crt" -extensions ext_ca -set_serial "0x$(openssl rand -hex 8)"

assinar() { # csr crt extensões [início fim]
  novo_serial >/dev/null
  if [ $# -ge 5 ]; then
    quieto openssl ca -batch -config "$cnf" -in "$1" -out "$2" -extensions "$3" -notext \
      -startdate "$4" -enddate "$5"
  else
    quieto openssl ca -batch -config "$cnf" -in "$1" -out "$2" -extensions "$3" -notext -days 1825
  fi
}

# The service's certificate.
quieto openssl req -config "$cnf" -new -newkey rsa:2048 -nodes -sha256 \
  -subj "/C=BR/O=Corvex Teste/CN=localhost" -keyout "$OUT/servico.key" -out "$OUT/servico.csr"
assinar "$OUT/servico.csr" "$OUT/servico.crt" ext_servico

# A1 certificates: key and certificate in a password-protected PKCS#12 file.
fazer_a1() { # nome-arquivo "NOME" CNPJ extensões [início fim]
  local arq=$1 nome=$2 cnpj=$3 ext=$4
  shift 4
  quieto openssl req -config "$cnf" -new -newkey rsa:2048 -nodes -sha256 \
    -subj "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=$nome:$cnpj" \
    -keyout "$OUT/$arq.key" -out "$OUT/$arq.csr"
  assinar "$OUT/$arq.csr" "$OUT/$arq.crt" "$ext" "$@"
  quieto openssl pkcs12 -export -in "$OUT/$arq.crt" -inkey "$OUT/$arq.key" -certfile "$OUT/ca.crt" \
    -name "$nome" -passout "pass:$SENHA_PFX" -out "$OUT/$arq.pfx"
}
fazer_a1 a1-valido "$NOME_A1" "$CNPJ_A1" ext_a1
fazer_a1 a1-vencido "$NOME_A1_VENCIDO" "$CNPJ_A1_VENCIDO" ext_a1_vencido 20200101000000Z 20210101000000Z
fazer_a1 a1-futuro "$NOME_A1" "$CNPJ_A1" ext_a1 20900101000000Z 20950101000000Z

# A3: the key pair is generated inside the token (sensitive, not extractable); only the
# certificate request leaves it, signed through OpenSSL's pkcs11 engine.
mkdir -p "$OUT/softhsm/tokens"
cat > "$OUT/softhsm2.conf" <<EOF
directories.tokendir = $OUT/softhsm/tokens
objectstore.backend = file
log.level = ERROR
slots.removable = false
EOF
export SOFTHSM2_CONF="$OUT/softhsm2.conf"
quieto softhsm2-util --init-token --free --label "$ROTULO_TOKEN" --pin "$PIN_A3" --so-pin "$SO_PIN"
quieto pkcs11-tool --module "$MODULO" --token-label "$ROTULO_TOKEN" --login --pin "$PIN_A3" \
  --keypairgen --key-type rsa:2048 --id "$ID_CHAVE_A3" --label "$NOME_A3" --usage-sign --sensitive

cat > "$OUT/engine-pkcs11.cnf" <<EOF
openssl_conf = inicio_openssl
[ inicio_openssl ]
engines = motores
[ motores ]
pkcs11 = motor_pkcs11
[ motor_pkcs11 ]
engine_id = pkcs11
dynamic_path = $ENGINE_PKCS11
MODULE_PATH = $MODULO
init = 0
[ req ]
distinguished_name = dn_vazio
prompt = no
[ dn_vazio ]
CN = corvex
EOF
URI_CHAVE="pkcs11:token=$ROTULO_TOKEN;id=%$(echo "$ID_CHAVE_A3" | sed 's/../&%/g; s/%$//');type=private;pin-value=$PIN_A3"
OPENSSL_CONF="$OUT/engine-pkcs11.cnf" quieto openssl req -new -engine pkcs11 -keyform engine -key "$URI_CHAVE" \
  -sha256 -subj "/C=BR/O=ICP-Brasil/OU=Certificado PJ A3/CN=$NOME_A3:$CNPJ_A3" -out "$OUT/a3.csr"
assinar "$OUT/a3.csr" "$OUT/a3.crt" ext_a3
quieto openssl x509 -in "$OUT/a3.crt" -outform DER -out "$OUT/a3.der"
quieto pkcs11-tool --module "$MODULO" --token-label "$ROTULO_TOKEN" --login --pin "$PIN_A3" \
  --write-object "$OUT/a3.der" --type cert --id "$ID_CHAVE_A3" --label "$NOME_A3"

# The key must stay on the token: refuse to finish otherwise.
objetos=$(pkcs11-tool --module "$MODULO" --token-label "$ROTULO_TOKEN" --login --pin "$PIN_A3" --list-objects 2>/dev/null)
if ! echo "$objetos" | grep -q "never extractable"; then
  echo "a chave A3 do token pode ser extraída" >&2
  exit 1
fi

rm -f "$OUT"/*.csr "$OUT/.erro"
chmod 600 "$OUT"/*.key "$OUT"/*.pfx

q() { printf '"%s"' "$1"; }
{
  echo "# Made by tools/certs/make-test-certs.sh: test-only material."
  echo "CERTS_VERSAO=$VERSAO"
  echo "CA_CRT=$(q "$OUT/ca.crt")"
  echo "CA_KEY=$(q "$OUT/ca.key")"
  echo "SERVICO_CRT=$(q "$OUT/servico.crt")"
  echo "SERVICO_KEY=$(q "$OUT/servico.key")"
  echo "SERIE_SERVICO=$(serial_de "$OUT/servico.crt")"
  echo "SENHA_PFX=$(q "$SENHA_PFX")"
  echo "A1_PFX=$(q "$OUT/a1-valido.pfx")"
  echo "A1_CRT=$(q "$OUT/a1-valido.crt")"
  echo "A1_KEY=$(q "$OUT/a1-valido.key")"
  echo "A1_CNPJ=$CNPJ_A1"
  echo "A1_NOME=$(q "$NOME_A1")"
  echo "SERIE_A1=$(serial_de "$OUT/a1-valido.crt")"
  echo "A1_VENCIDO_PFX=$(q "$OUT/a1-vencido.pfx")"
  echo "A1_VENCIDO_CRT=$(q "$OUT/a1-vencido.crt")"
  echo "A1_VENCIDO_KEY=$(q "$OUT/a1-vencido.key")"
  echo "A1_VENCIDO_CNPJ=$CNPJ_A1_VENCIDO"
  echo "A1_VENCIDO_NOME=$(q "$NOME_A1_VENCIDO")"
  echo "SERIE_A1_VENCIDO=$(serial_de "$OUT/a1-vencido.crt")"
  echo "A1_FUTURO_PFX=$(q "$OUT/a1-futuro.pfx")"
  echo "A1_FUTURO_CRT=$(q "$OUT/a1-futuro.crt")"
  echo "A1_FUTURO_KEY=$(q "$OUT/a1-futuro.key")"
  echo "SERIE_A1_FUTURO=$(serial_de "$OUT/a1-futuro.crt")"
  echo "SOFTHSM2_CONF=$(q "$OUT/softhsm2.conf")"
  echo "PKCS11_MODULO=$(q "$MODULO")"
  echo "OPENSSL_CONF_PKCS11=$(q "$OUT/engine-pkcs11.cnf")"
  echo "TOKEN_ROTULO=$(q "$ROTULO_TOKEN")"
  echo "PIN_A3=$(q "$PIN_A3")"
  echo "A3_ID=$ID_CHAVE_A3"
  echo "A3_CRT=$(q "$OUT/a3.crt")"
  echo "A3_CNPJ=$CNPJ_A3"
  echo "A3_NOME=$(q "$NOME_A3")"
  echo "SERIE_A3=$(serial_de "$OUT/a3.crt")"
} > "$OUT/info.env.tmp"
mv "$OUT/info.env.tmp" "$OUT/info.env"
cat "$OUT/info.env"
