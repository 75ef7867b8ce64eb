#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for the given number of seconds each, on its own
# working corpus (seeded from fuzz/corpus/<name>/, which stays as it is). An input that crashes,
# leaks, trips a sanitizer or takes longer than a second ends the run with its file in
# <build>/artefacten/.
set -euo pipefail
bouw=$1
seconden=$2
bron=$(cd "$(dirname "$0")/.." && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$bron/sanitizer/lsan.supp:print_suppressions=0
mkdir -p "$bouw/artefacten"
gevonden=0
for doel in "$bouw"/fuzz_*; do
  # Programs only: the build keeps a folder of generated sources beside each one.
  [ -f "$doel" ] && [ -x "$doel" ] || continue
  gevonden=1
  naam=${doel##*/fuzz_}
  corpus=$bouw/corpus/$naam
  mkdir -p "$corpus"
  zaden=()
  [ -d "$bron/fuzz/corpus/$naam" ] && zaden=("$bron/fuzz/corpus/$naam")
  echo "fuzz $naam: $seconden s"
  "$doel" -max_total_time="$seconden" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
          -artifact_prefix="$bouw/artefacten/$naam-" "$corpus" "${zaden[@]}"
done
[ "$gevonden" = 1 ] || { echo "no fuzz targets in $bouw"; exit 1; }
