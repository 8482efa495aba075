#!/usr/bin/env bash
# Fails when a source includes a header of a folder its row of the arrows table
# (setas.txt) does not allow: the engine never reaches the windows or the programs,
# data never reaches erp, the Reinf component never reaches the database, the data
# sources never reach the export controller, and so on.
set -euo pipefail
raiz=${1:?source folder}
tabela=${2:-$(dirname "$(readlink -f "$0")")/setas.txt}
[[ -r $tabela ]] || { echo "tabela de camadas ausente: $tabela" >&2; exit 1; }
tabela=$(readlink -f "$tabela")
cd "$raiz"

# Every folder of the table really is there (a renamed folder must not make this pass).
faltam=$(awk '!/^[[:space:]]*(#|$)/ { print $1 }' "$tabela" | while read -r pasta; do
    [[ -d $pasta ]] || echo "$pasta"
done)
if [[ -n $faltam ]]; then
    echo "pastas da tabela ausentes na árvore:" >&2
    echo "$faltam" >&2
    exit 1
fi

# The top folders that hold sources; build trees and hidden folders are not sources.
mapfile -t topo < <(find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' ! -name 'build*' -printf '%f\n' | sort)
fontes=()
for pasta in "${topo[@]}"; do
    while IFS= read -r -d '' f; do
        fontes+=("${f#./}")
    done < <(find "./$pasta" \( -name '*.h' -o -name '*.cpp' \) -print0)
done
(( ${#fontes[@]} > 0 )) || { echo "nenhum fonte encontrado em $raiz" >&2; exit 1; }

achados=$(
    {
        printf '%s\n' "${fontes[@]}" | sed 's/^/F\t/'
        grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]+[">]' "${fontes[@]}" \
            | sed -E 's/^([^:]+):([0-9]+):.*#[[:space:]]*include[[:space:]]*[<"]([^">]+)[">].*/I\t\1\t\2\t\3/' || true
    } | awk -F'\t' -v tabela="$tabela" -v topo="${topo[*]}" '
        BEGIN {
            while ((getline linha < tabela) > 0) {
                if (linha ~ /^[[:space:]]*(#|$)/)
                    continue
                n = split(linha, campos, /[[:space:]]+/)
                nome = campos[1]
                linhas[nome] = 1
                for (i = 2; i <= n; ++i)
                    if (campos[i] != "")
                        permitido[nome, campos[i]] = 1
            }
            split(topo, t, " ")
            for (i in t)
                raizes[t[i]] = 1
        }
        # The longest folder of the table that holds the path, or "" when none does.
        function camada(caminho,    c) {
            c = caminho
            while (index(c, "/") > 0) {
                sub(/\/[^\/]*$/, "", c)
                if (c in linhas)
                    return c
            }
            return ""
        }
        function pode(de, para,    chave, base) {
            if ((de, para) in permitido)
                return 1
            for (chave in permitido) {
                split(chave, par, SUBSEP)
                if (par[1] != de || par[2] !~ /\/\*$/)
                    continue
                base = substr(par[2], 1, length(par[2]) - 2)
                if (para == base || index(para, base "/") == 1)
                    return 1
            }
            return 0
        }
        # "a/b/../c/./d.h" -> "a/c/d.h"; "" when it climbs out of the tree.
        function normalizar(caminho,    partes, n, i, pilha, k, r) {
            n = split(caminho, partes, "/")
            k = 0
            for (i = 1; i <= n; ++i) {
                if (partes[i] == "" || partes[i] == ".")
                    continue
                if (partes[i] == "..") {
                    if (k == 0)
                        return ""
                    --k
                } else
                    pilha[++k] = partes[i]
            }
            r = ""
            for (i = 1; i <= k; ++i)
                r = r (i > 1 ? "/" : "") pilha[i]
            return r
        }
        $1 == "F" {
            if (camada($2) == "")
                printf "%s: a pasta não tem linha na tabela de camadas\n", $2
            next
        }
        $1 == "I" {
            arquivo = $2; incluido = $4
            if (incluido ~ /^\.\.?\//) {
                dir = arquivo
                sub(/\/[^\/]*$/, "", dir)
                alvo = normalizar(dir "/" incluido)
            } else {
                primeira = incluido
                sub(/\/.*$/, "", primeira)
                if (!(primeira in raizes) || index(incluido, "/") == 0)
                    next # a header beside the source, of a test helper folder or of a library
                alvo = normalizar(incluido)
            }
            de = camada(arquivo)
            para = camada(alvo)
            if (de == "" || para == "" || !pode(de, para))
                printf "%s:%s: %s (%s -> %s)\n", arquivo, $3, incluido, de == "" ? "?" : de, para == "" ? "?" : para
        }
    '
)
if [[ -n $achados ]]; then
    echo "Inclusões fora das setas permitidas (tabela $tabela):" >&2
    echo "$achados" >&2
    exit 1
fi
echo "inclusões: ok (${#fontes[@]} fontes)"
