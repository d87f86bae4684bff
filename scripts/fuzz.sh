#!/usr/bin/env bash
# Builds the chart-file reader's fuzzer with clang and runs it for a fixed
# time on the chart-file fixtures. Exits non-zero on a finding.
#   FUZZ_SECONDS=300 bash scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

CXX=clang++ cmake -S . -B build-fuzz -DORTOLAN_FUZZ=ON -DORTOLAN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > build-fuzz.log 2>&1 || { cat build-fuzz.log; exit 1; }
cmake --build build-fuzz -j"$(nproc)" --target read_aaf_fuzzer >> build-fuzz.log 2>&1 || { tail -50 build-fuzz.log; exit 1; }

corpus=$(mktemp -d)
cp tests/data/aaf/*.aaf "$corpus"/
log=$(mktemp)
if build-fuzz/bin/read_aaf_fuzzer -max_total_time="$seconds" -dict=fuzz/aaf.dict -max_len=65536 \
     -artifact_prefix=build-fuzz/ "$corpus" > "$log" 2>&1; then
  echo "fuzz: the chart-file reader ran $seconds s with no finding ($(grep -o 'Done [0-9]* runs' "$log" | tail -1))"
else
  tail -60 "$log"
  echo "fuzz: the chart-file reader failed; the input is in build-fuzz/"
  exit 1
fi
