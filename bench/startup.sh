#!/usr/bin/env bash
# Start-up time to the first drawn chart and memory of the program, then the
# same with the map window opened (its browser runs in helper processes),
# measured five times each in a virtual display:  bash bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
for i in 1 2 3 4 5; do
  xvfb-run -a -s "-screen 0 1366x768x24" build/bin/ortolan --measure-startup
done
for i in 1 2 3 4 5; do
  xvfb-run -a -s "-screen 0 1366x768x24" build/bin/ortolan --measure-map 2>/dev/null
done
