#!/usr/bin/env bash
# Prepares a working folder of the program: puts the freshly built main tables
# there and creates the additional tables where none exist yet. An existing
# additional table holds the user's own entries and is never touched.
#
#   prepare-workdir.sh BUILDER TABLES_DIR WORK_DIR
#     BUILDER     the quelmo-build-tables program
#     TABLES_DIR  where the build wrote ruslat.dbf and proverb.dbf
#     WORK_DIR    the working folder (may be TABLES_DIR itself)
set -euo pipefail
builder=$1 tables=$2 work=$3
mkdir -p "$work"
if [ "$(cd "$tables" && pwd -P)" != "$(cd "$work" && pwd -P)" ]; then
  for t in ruslat proverb; do
    # Copy beside, then rename: a running program keeps reading the old file.
    cp "$tables/$t.dbf" "$work/.$t.dbf.new"
    mv -f "$work/.$t.dbf.new" "$work/$t.dbf"
  done
fi
"$builder" extra "$work/ruslatx.dbf" 45 35
"$builder" extra "$work/proverbx.dbf" 150 150
