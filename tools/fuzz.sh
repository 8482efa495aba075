#!/usr/bin/env bash
# Builds the readers' fuzz target with clang (libFuzzer, ASan, UBSan with float-to-int
# overflow, every finding fatal) and runs it for a fixed time, seeded with the test
# answers and inputs. Exits non-zero on a finding.
#   FUZZ_SEGUNDOS (default 60)   FUZZ_BUILD_DIR (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
SEGUNDOS=${FUZZ_SEGUNDOS:-60}
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVEX_SANITIZE=ON -DCORVEX_FUZZ=ON ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target fuzz_leitores
# The seeds: each file of tests/data, prefixed with the byte that picks its reader.
SEMENTES=$(mktemp -d)
trap 'rm -rf "$SEMENTES"' EXIT
i=0
for f in tests/data/retornos/*.xml; do
  for leitor in 0 1 3 4 5; do
    { printf "\\$(printf '%03o' $leitor)"; cat "$f"; } > "$SEMENTES/s$((i++))"
  done
done
for f in tests/data/entradas/*.json; do
  { printf '\002'; cat "$f"; } > "$SEMENTES/s$((i++))"
done
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
CORPUS="$BUILD_DIR/corpus-leitores"
mkdir -p "$CORPUS"
"$BUILD_DIR/tests/fuzz_leitores" -max_total_time="$SEGUNDOS" -max_len=262144 -rss_limit_mb=2048 -timeout=20 \
  -print_final_stats=1 "$CORPUS" "$SEMENTES"
