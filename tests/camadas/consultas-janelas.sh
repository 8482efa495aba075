#!/usr/bin/env bash
# Fails when a window (any file under screens/) reads the database itself: through Qt's
# SQL classes or the data module's query helpers and shared data sets. What a window
# shows comes from the engine's DAOs and services; the windows only open and close the
# connection and its transaction.
set -euo pipefail
raiz=${1:?source folder}
cd "$raiz"
[[ -d screens ]] || { echo "pasta das janelas ausente: screens" >&2; exit 1; }
proibidos='QSql(Query|Record|Field|Database|QueryModel|TableModel|RelationalTableModel|Driver|Result|Index)\b'
proibidos+='|#include +<QtSql'
proibidos+='|\b(fAbrirProcedimento|fAbrirProcedimentoEm|IdsCorvex|IdsConsulta|IdsAuxiliar|IdbCorvex|fExecutarQuery'
proibidos+='|fExecutarComandos|fPreparadaNoGrupo|fCriarQuery)\b'
achados=$(grep -rnE "$proibidos" screens --include='*.h' --include='*.cpp' || true)
if [[ -n "$achados" ]]; then
    echo "Janelas que consultam o banco por conta própria:" >&2
    echo "$achados" >&2
    exit 1
fi
# The search really looks at the windows' sources (a moved folder must not make this pass).
[[ -n $(find screens -name '*.cpp' -print -quit) ]] || { echo "nenhum fonte em screens/" >&2; exit 1; }
echo "janelas sem consultas próprias: ok"
