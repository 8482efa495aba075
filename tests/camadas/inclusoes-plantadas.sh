#!/usr/bin/env bash
# The layer check really fails: on a copy of the tree's sources it passes, then each
# planted include against an arrow (and each folder the table does not know, or a
# folder of the table that is gone) makes it fail naming the arrow; an allowed
# include planted the same way still passes.
set -euo pipefail
raiz=$(readlink -f "${1:?source folder}")
aqui=$(dirname "$(readlink -f "$0")")
copia=$(mktemp -d)
trap 'rm -rf "$copia"' EXIT

cd "$raiz"
find . -mindepth 1 \( -path './build*' -o -path './.*' \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 \
    | xargs -0 cp --parents -t "$copia"
cd "$copia"

falhas=0
conferir() { # nome, código esperado, texto esperado na saída
    local nome=$1 esperado=$2 texto=$3 saida codigo=0
    saida=$(bash "$aqui/inclusoes.sh" "$copia" "$aqui/setas.txt" 2>&1) || codigo=$?
    if [[ $codigo -ne $esperado ]] || ! grep -qF -- "$texto" <<<"$saida"; then
        echo "FALHOU: $nome (código $codigo, esperado $esperado, texto '$texto')" >&2
        echo "$saida" >&2
        falhas=1
    else
        echo "ok: $nome"
    fi
}

conferir "árvore sem plantas" 0 "inclusões: ok"

# folder of the planted source | include | arrow named in the failure ("" allowed)
while IFS='|' read -r pasta incluido seta; do
    [[ -z $pasta || $pasta == \#* ]] && continue
    mkdir -p "$pasta"
    arquivo=$pasta/PlantaCamadas.cpp
    printf '#include "%s"\n' "$incluido" >"$arquivo"
    if [[ -z $seta ]]; then
        conferir "$pasta inclui $incluido" 0 "inclusões: ok"
    else
        conferir "$pasta inclui $incluido" 1 "$arquivo:1: $incluido ($seta)"
    fi
    rm -f "$arquivo"
done <<'EOF'
common|data/data_module.h|common -> data
common|tests/support/BancoTeste.h|common -> tests
data|erp/Ambiente.h|data -> erp
erp|export/staging/rExportacao.h|erp -> export
erp|../screens/login/TFrmAbertura.h|erp -> screens
reinf/documents|data/data_module.h|reinf/documents -> data
reinf/documents|reinf/transmission/TCvxReinf.h|reinf/documents -> reinf/transmission
reinf/regras|erp/Ambiente.h|reinf/regras -> erp
export/comum|export/staging/rExportacao.h|export/comum -> export
export/comum|erp/Ambiente.h|export/comum -> erp
export/staging|export/fontes/rLinhaRecusada.h|export -> export/fontes
export/fontes|export/controller/TBaseExportacaoController.h|export/fontes -> export/controller
export/fontes/dao|../../controller/TBaseExportacaoController.h|export/fontes -> export/controller
export/controller|screens/exportacao/TFrmExportacao.h|export/controller -> screens
screens|app/cli/SessaoBancoCli.h|screens -> app
app|tools/reinf-service/ServicoReinf.h|app -> tools
tools|bench/Nada.h|tools -> bench
export/fontes|export/comum/UtilitariosExportacao.h|
export/controller|export/fontes/rLinhaRecusada.h|
tests|screens/exportacao/TFrmExportacao.h|
EOF

# A source folder the table has no row for, and a folder of the table that is gone.
mkdir -p pastanova
printf '#include "common/Sistema.h"\n' >pastanova/PlantaCamadas.cpp
conferir "pasta sem linha" 1 "pastanova/PlantaCamadas.cpp: a pasta não tem linha na tabela de camadas"
rm -rf pastanova
mv export/comum export/comum.fora
conferir "pasta da tabela ausente" 1 "pastas da tabela ausentes na árvore"
mv export/comum.fora export/comum
exit $falhas
