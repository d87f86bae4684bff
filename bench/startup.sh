#!/usr/bin/env bash
# Start-up time to the first drawn chart and peak memory of the program,
# measured five times in a virtual display:  bash bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
for i in 1 2 3 4 5; do
  xvfb-run -a -s "-screen 0 1366x768x24" build/bin/ortolan --measure-startup
done
