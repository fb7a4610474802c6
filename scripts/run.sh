#!/usr/bin/env bash
# Installs what is missing, builds Quelmo and starts it in its working folder
# (build/run), which holds the four tables.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target quelmo quelmo-find bases
cd build/run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Quelmo on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ../app/quelmo "$@"
fi
exec ../app/quelmo "$@"
