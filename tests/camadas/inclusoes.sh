#!/usr/bin/env bash
# Fails when a file of the engine includes a header of the programs (app/), the
# windows (screens/), the tools or the tests: arrows only point down.
set -euo pipefail
raiz=${1:?source folder}
cd "$raiz"
achados=$(grep -rnE '#include +"(app|screens|tools|tests|bench)/' common data erp export reinf \
            --include='*.h' --include='*.cpp' || true)
if [[ -n "$achados" ]]; then
    echo "O motor inclui camadas acima dele:" >&2
    echo "$achados" >&2
    exit 1
fi
# Every engine folder really is searched (a renamed folder must not make this pass).
for pasta in common data erp export reinf; do
    [[ -d $pasta ]] || { echo "pasta do motor ausente: $pasta" >&2; exit 1; }
done
echo "inclusões do motor: ok"
