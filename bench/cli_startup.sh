#!/usr/bin/env bash
# A whole "ortolan-cli chart --json" process against the Swiss Ephemeris's own
# swetest computing the same chart's bodies and houses (Berlin, 12.3.1950
# 14:30 CET = 13:30 UT, Placidus), side by side in one run: wall time (hyperfine,
# the two commands in turn), peak resident memory (GNU time) and the ratios.
#   bash bench/cli_startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-200}"
cli=(build/bin/ortolan-cli chart --date 12.3.1950 --time 14:30 --tz +1 --lon 13e24 --lat 52n31 --json)
# Sun to Pluto, true node, Lilith, Chiron, Ceres, Pholus and the cusps; the
# chart adds Quaoar, Sedna, Nessus and Asbolus (files of their own).
peer=(swetest -b12.3.1950 -ut13:30 -p0123456789tADFE -fPlbsd -head -house13.4,52.5,P)
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)"; exit 1; }
json=$(mktemp)
trap 'rm -f "$json"' EXIT
hyperfine -N --warmup 20 --runs "$runs" --export-json "$json" "${cli[*]}" "${peer[*]}" >/dev/null
rss() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
cli_kb=$(rss "${cli[@]}")
peer_kb=$(rss "${peer[@]}")
python3 - "$json" "$cli_kb" "$peer_kb" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
cli_kb, peer_kb = int(sys.argv[2]), int(sys.argv[3])
c, p = r[0], r[1]
def ms(x): return x * 1000
print(f"ortolan-cli chart --json: {ms(c['mean']):6.1f} ms ± {ms(c['stddev']):.1f} (user {ms(c['user']):.1f}, system {ms(c['system']):.1f}), peak {cli_kb / 1024:.1f} MiB")
print(f"swetest, same chart:      {ms(p['mean']):6.1f} ms ± {ms(p['stddev']):.1f} (user {ms(p['user']):.1f}, system {ms(p['system']):.1f}), peak {peer_kb / 1024:.1f} MiB")
print(f"ratio: {c['mean'] / p['mean']:.2f}x the time (limit 3x), {cli_kb / peer_kb:.2f}x the memory")
PY
