#!/usr/bin/env bash
# Builds the file readers' fuzzers with clang and runs each for a fixed time
# on its fixtures (the time is split between them). Exits non-zero on a
# finding.
#   FUZZ_SECONDS=300 bash scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
each=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))

CXX=clang++ cmake -S . -B build-fuzz -DORTOLAN_FUZZ=ON -DORTOLAN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > build-fuzz.log 2>&1 || { cat build-fuzz.log; exit 1; }
cmake --build build-fuzz -j"$(nproc)" --target read_aaf_fuzzer read_qck_fuzzer >> build-fuzz.log 2>&1 || { tail -50 build-fuzz.log; exit 1; }

# run NAME FUZZER DICT FIXTURES...
run() {
  local name="$1" fuzzer="$2" dict="$3"
  shift 3
  local corpus log
  corpus=$(mktemp -d)
  cp "$@" "$corpus"/
  log=$(mktemp)
  if "build-fuzz/bin/$fuzzer" -max_total_time="$each" -dict="$dict" -max_len=65536 \
       -artifact_prefix=build-fuzz/ "$corpus" > "$log" 2>&1; then
    echo "fuzz: the $name ran $each s with no finding ($(grep -o 'Done [0-9]* runs' "$log" | tail -1))"
  else
    tail -60 "$log"
    echo "fuzz: the $name failed; the input is in build-fuzz/"
    exit 1
  fi
}

run "chart-file reader" read_aaf_fuzzer fuzz/aaf.dict tests/data/aaf/*.aaf
run "Quick*Chart reader" read_qck_fuzzer fuzz/qck.dict tests/data/qck/*.qck tests/data/aaf/doe_john.aaf
