#!/usr/bin/env bash
# Plays the game: the desktop player in a window when a display is there,
# otherwise the headless runner's built-in tour, which writes screenshots.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target babycare babycare-run asset_package

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/release/host/desktop/babycare "$@"
fi
shots=build/tour
mkdir -p "$shots"
build/release/host/headless/babycare-run --tour --shots "$shots" --trace "$shots/trace.txt" "$@"
echo "run.sh: no display; the headless tour wrote its screenshots and trace.txt to $shots/"
