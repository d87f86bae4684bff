#!/usr/bin/env bash
# Builds the fuzzers of the readers of outside text with clang and runs each
# for a fixed time on its fixtures. Exits non-zero on a finding.
#   FUZZ_SECONDS=300 bash scripts/fuzz.sh     (seconds for each fuzzer)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"

CXX=clang++ cmake -S . -B build-fuzz -DORTOLAN_FUZZ=ON -DORTOLAN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > build-fuzz.log 2>&1 || { cat build-fuzz.log; exit 1; }

# run_fuzzer TARGET WHAT CORPUS-FILES... [-- FUZZER-OPTIONS...]
run_fuzzer() {
  local target="$1" what="$2"
  shift 2
  local corpus options=()
  corpus=$(mktemp -d)
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do cp "$1" "$corpus"/; shift; done
  [ $# -gt 0 ] && shift && options=("$@")
  cmake --build build-fuzz -j"$(nproc)" --target "$target" >> build-fuzz.log 2>&1 || { tail -50 build-fuzz.log; exit 1; }
  local log
  log=$(mktemp)
  if build-fuzz/bin/"$target" -max_total_time="$seconds" -max_len=65536 -artifact_prefix=build-fuzz/ \
       "${options[@]}" "$corpus" > "$log" 2>&1; then
    echo "fuzz: $what ran $seconds s with no finding ($(grep -o 'Done [0-9]* runs' "$log" | tail -1))"
  else
    tail -60 "$log"
    echo "fuzz: $what failed; the input is in build-fuzz/"
    exit 1
  fi
}

run_fuzzer read_aaf_fuzzer "the chart-file reader" tests/data/aaf/*.aaf -- -dict=fuzz/aaf.dict
run_fuzzer read_settings_fuzzer "the preferences and language readers" \
  settings/dirs.ini resources/languages.idx resources/res_de.lng tests/data/settings/*.ini
run_fuzzer read_qck_fuzzer "the Quick*Chart reader" tests/data/qck/*.qck tests/data/aaf/doe_john.aaf -- -dict=fuzz/qck.dict
# The zone files of the installed atlas too, when set-up built it, and the
# inputs that once broke the readers (fuzz/corpus/atlas).
atlas_zone_files=()
for f in build/bin/atlas/tz_*.idx; do [ -f "$f" ] && atlas_zone_files+=("$f"); done
run_fuzzer read_atlas_fuzzer "the atlas zone-file and place readers" tests/data/atlas/* fuzz/corpus/atlas/* \
  "${atlas_zone_files[@]}"
run_fuzzer read_group_fuzzer "the group-file reader" fuzz/corpus/groups/* tests/data/aaf/*.aaf
run_fuzzer read_country_index_fuzzer "the country index reader" fuzz/corpus/countries/*
