#!/usr/bin/env bash
# Puts the map window's offline web assets beside the program (build/bin/map):
# OpenLayers and the Natural Earth country borders of npm world-atlas. The npm
# packages are pinned by version and checksum and cached, so a second set-up
# needs no network; the map never loads anything from the network.
set -euo pipefail
cd "$(dirname "$0")/.."

cache="${ORTOLAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ortolan}/npm"
work=build/map-src
out=build/bin/map

# name version sha256-of-the-tarball
packages=(
  "ol 10.11.0 9e8377871c10e1299a8a302be847de3b8f1060a6d31063b90e84363c7e060477"
  "world-atlas 2.0.2 032e7765f2ce00edaeafec23ff22bc3b77e42987c257da944cc585b452c05b97"
)

mkdir -p "$cache" "$work" "$out"
for entry in "${packages[@]}"; do
  read -r name version sum <<<"$entry"
  bash scripts/npm-package.sh "$name" "$version" "$sum" "$cache" "$work/$name"
done

cp "$work/ol/dist/ol.js" "$work/ol/ol.css" "$out/"
cp "$work/ol/LICENSE.md" "$out/LICENSE-OpenLayers.md"
cp "$work/world-atlas/LICENSE" "$out/LICENSE-world-atlas.txt"
# A script, not JSON: a page opened from a local file may load scripts beside
# it but not fetch data files.
{
  printf 'window.OrtolanWorld = '
  cat "$work/world-atlas/countries-50m.json"
  printf ';\n'
} >"$out/world-50m.js"
echo "Map assets are in $out"
