#!/usr/bin/env bash
# Unpacks a pinned npm package:  npm-package.sh NAME VERSION SHA256 CACHE DEST
# The tarball is fetched with `npm pack` only when the cache lacks it, and is
# refused unless its SHA-256 matches; DEST receives the package's files.
set -euo pipefail
name=$1 version=$2 sum=$3 cache=$4 dest=$5
mkdir -p "$cache"
tarball="$cache/$name-$version.tgz"
if [ ! -f "$tarball" ] || ! echo "$sum  $tarball" | sha256sum -c --quiet - 2>/dev/null; then
  echo "Fetching $name@$version"
  rm -f "$tarball"
  (cd "$cache" && npm pack --silent "$name@$version" >/dev/null)
fi
if ! echo "$sum  $tarball" | sha256sum -c --quiet -; then
  echo "Checksum of $tarball does not match; refusing to use it" >&2
  rm -f "$tarball"
  exit 1
fi
rm -rf "$dest"
mkdir -p "$dest"
tar xzf "$tarball" -C "$dest" --strip-components=1
