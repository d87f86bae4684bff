#!/usr/bin/env bash
# Installs what is missing, builds what runs (the program, the command-line
# tool, the map module and the atlas converter; no tests, benchmarks or
# fuzzers), sets up the atlas and map data, and starts Ortolan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
bash scripts/build.sh -DORTOLAN_TESTS=OFF -DORTOLAN_BENCH=OFF -DORTOLAN_FUZZ=OFF
exec build/bin/ortolan "$@"
