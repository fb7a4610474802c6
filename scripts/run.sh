#!/usr/bin/env bash
# Installs what is missing, builds Quelmo and starts it in its working folder,
# which holds the four tables: the main tables of this build, and the
# additional tables with the user's own entries. The folder lies outside the
# source and build trees (in the user's data folder), so a new clone, a clean
# rebuild or an upgrade never loses those entries.
set -euo pipefail
# A file named on the command line (a text for the reading window) is meant
# from the folder the command was given in, not from the working folder.
args=()
for a in "$@"; do
  if [[ "$a" != -* && -e "$a" ]]; then args+=("$(readlink -f -- "$a")"); else args+=("$a"); fi
done
set -- "${args[@]}"
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target quelmo quelmo-find bases
work="${XDG_DATA_HOME:-$HOME/.local/share}/quelmo"
scripts/prepare-workdir.sh build/tools/quelmo-build-tables build/run "$work"
program="$PWD/build/app/quelmo"
cd "$work"
echo "Working folder: $work" >&2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Quelmo on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
