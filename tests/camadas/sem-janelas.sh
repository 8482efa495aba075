#!/usr/bin/env bash
# Fails when one of the given programs loads Qt's window libraries: the command line
# and the engine's tests prove that the engine runs without a window.
set -euo pipefail
(( $# > 0 )) || { echo "nenhum programa para conferir" >&2; exit 1; }
falhou=0
for programa in "$@"; do
    [[ -x $programa ]] || { echo "programa ausente: $programa" >&2; falhou=1; continue; }
    dependencias=$(ldd "$programa")
    # A program that lists no Qt at all was not read right: Core is always there.
    grep -q 'libQt6Core' <<<"$dependencias" || { echo "ldd não listou Qt em $programa" >&2; falhou=1; continue; }
    if grep -E 'libQt6(Widgets|Gui)' <<<"$dependencias" >/dev/null; then
        echo "$programa carrega bibliotecas de janelas:" >&2
        grep -E 'libQt6(Widgets|Gui)' <<<"$dependencias" >&2
        falhou=1
    fi
done
exit $falhou
