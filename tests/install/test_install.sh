#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the installed program:
# every file in its place, the desktop entry, the launcher preparing the
# user's working folder and starting the program there, the manual page.
#
#   test_install.sh BUILD_DIR TABLES_DIR SOURCE_DIR BINDIR PKG_LIBEXECDIR DATADIR MANDIR
#     TABLES_DIR     where the build wrote ruslat.dbf and proverb.dbf
#     the last four  the install folders relative to the prefix, as the build chose them
#
# Every check runs, and each failure is reported; the status is 1 if any failed.
set -uo pipefail
build=$1 tables=$2 src=$3 bindir=$4 libexec=$5 datadir=$6 mandir=$7

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
section() { echo "--- $*" >&2; }

for d in "$bindir" "$libexec" "$datadir" "$mandir"; do
  case $d in /*) echo "install folders must lie inside the prefix for this test: $d" >&2; exit 2 ;; esac
done

tmp=$(mktemp -d)
running=()
cleanup() {
  for p in "${running[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# A blank in the prefix: the launcher, its quoting and the entry's Exec must cope.
prefix="$tmp/pre fix"
launcher="$prefix/$bindir/quelmo"
builder="$prefix/$libexec/quelmo-build-tables"
find_tool="$prefix/$bindir/quelmo-find"

section "install"
if ! cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

section "installed files"
for f in "$launcher" "$find_tool" "$prefix/$libexec/quelmo" "$builder" "$prefix/$libexec/prepare-workdir.sh"; do
  [ -f "$f" ] && [ -x "$f" ] || fail "missing or not executable: $f"
done
# The launcher does its preparing through the very script the run command uses.
cmp -s "$src/scripts/prepare-workdir.sh" "$prefix/$libexec/prepare-workdir.sh" ||
  fail "the installed prepare-workdir.sh is not scripts/prepare-workdir.sh"
for t in ruslat proverb; do
  cmp -s "$tables/$t.dbf" "$prefix/$datadir/quelmo/$t.dbf" || fail "$t.dbf not installed as built"
done
for f in "$prefix/$datadir/applications/quelmo.desktop" "$prefix/$mandir/man1/quelmo-find.1"; do
  [ -f "$f" ] || fail "missing: $f"
done

# Width and height of a PNG file, from its IHDR chunk; empty when it is no PNG.
png_size() {
  local b
  read -r -a b < <(od -An -v -t u1 -N 24 "$1" 2>/dev/null | tr -s ' \n' '  ')
  [ "${#b[@]}" -eq 24 ] || return 0
  [ "${b[*]:0:8}" = "137 80 78 71 13 10 26 10" ] && [ "${b[*]:12:4}" = "73 72 68 82" ] || return 0
  echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}
for s in 16 32 48 64 128 256; do
  png="$prefix/$datadir/icons/hicolor/${s}x${s}/apps/quelmo.png"
  got=$(png_size "$png")
  [ "$got" = "${s}x${s}" ] || fail "icon $png: expected a ${s}x${s} PNG, found '${got:-no PNG}'"
done
svg="$prefix/$datadir/icons/hicolor/scalable/apps/quelmo.svg"
grep -q '<svg' "$svg" 2>/dev/null || fail "no SVG icon at $svg"
# The window icon is compiled into the program, not read from the prefix.
python3 - "$prefix/$libexec/quelmo" "$prefix/$datadir/icons/hicolor/256x256/apps/quelmo.png" <<'EOF' ||
import sys
program, icon = (open(p, "rb").read() for p in sys.argv[1:3])
sys.exit(0 if icon in program else 1)
EOF
  fail "the program does not hold the emblem as a resource"

section "desktop entry"
entry="$prefix/$datadir/applications/quelmo.desktop"
if ! out=$(desktop-file-validate "$entry" 2>&1) || [ -n "$out" ]; then
  fail "desktop-file-validate: ${out:-failed}"
fi
value() { sed -n "s/^$1=//p" "$entry"; }
# The prefix holds a blank, so Exec must quote the launcher's path.
[ "$(value Exec)" = "\"$launcher\"" ] || fail "Exec is '$(value Exec)', expected the quoted launcher \"$launcher\""
[ "$(value Icon)" = quelmo ] || fail "Icon is '$(value Icon)'"
[ "$(value Type)" = Application ] || fail "Type is '$(value Type)'"
for key in Name 'Name\[ru\]' Comment 'Comment\[ru\]'; do
  [ -n "$(value "$key")" ] || fail "no $key"
done
value 'Comment\[ru\]' | python3 -c 'import re, sys; sys.exit(not re.search("[А-яЁё]", sys.stdin.buffer.read().decode()))' ||
  fail "Comment[ru] is not in Russian"
categories=";$(value Categories)"
for c in Education Languages; do
  [[ $categories == *";$c;"* ]] || fail "Categories lack $c: $(value Categories)"
done

# Starts a launcher command under timeout, with the given environment, from
# the root folder (so nothing depends on where it is started). It passes when
# the installed program is running after a few seconds in folder WORK, the
# working folder. Usage: start_program LOG WORK ENV... -- COMMAND...
start_program() {
  local log=$1 work=$2
  shift 2
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  (cd / && exec env -u XDG_DATA_HOME "${envs[@]}" QT_QPA_PLATFORM=offscreen timeout 60 "$@") >"$log" 2>&1 &
  local tpid=$! child="" exe="" i
  running+=("$tpid")
  # timeout's child is the launcher, which becomes the program when it execs.
  for ((i = 0; i < 200; i++)); do
    child=$(tr -d ' ' 2>/dev/null <"/proc/$tpid/task/$tpid/children")
    [ -n "$child" ] && exe=$(readlink "/proc/$child/exe" 2>/dev/null)
    [ "$exe" = "$prefix/$libexec/quelmo" ] && break
    kill -0 "$tpid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$exe" != "$prefix/$libexec/quelmo" ]; then
    wait "$tpid"
    fail "the launcher did not start the installed program (status $?): $(cat "$log")"
    return
  fi
  # A start failure (no tables in its folder, for one) ends the program at once.
  sleep 3
  local cwd
  cwd=$(readlink "/proc/$child/cwd" 2>/dev/null)
  if ! kill -0 "$child" 2>/dev/null; then
    wait "$tpid"
    fail "the program ended at start (status $?): $(cat "$log")"
  else
    [ "$cwd" = "$work" ] || fail "the program runs in '$cwd', not in the working folder $work"
    kill "$child"
    wait "$tpid"
  fi
  ! grep -q "Application Error" "$log" || fail "start failure: $(cat "$log")"
}

# Record count of a DBF table, from its header.
record_count() { od -An -t u4 -j 4 -N 4 "$1" | tr -d ' '; }

section "launcher, fresh working folder under HOME"
home="$tmp/home"
mkdir -p "$home"
work="$home/.local/share/quelmo"
start_program "$tmp/fresh.log" "$work" HOME="$home" -- "$launcher"
for t in ruslat proverb; do
  cmp -s "$prefix/$datadir/quelmo/$t.dbf" "$work/$t.dbf" || fail "fresh folder: $t.dbf is not the installed table"
done
for t in ruslatx proverbx; do
  [ -f "$work/$t.dbf" ] && [ "$(record_count "$work/$t.dbf")" = 0 ] ||
    fail "fresh folder: $t.dbf is missing or not an empty table"
done
# The installed companion reads the prepared folder.
if ! (cd "$work" && "$find_tool" --list proverb >"$tmp/list.out" 2>"$tmp/list.err") || [ ! -s "$tmp/list.out" ]; then
  fail "quelmo-find --list proverb in the prepared folder: $(cat "$tmp/list.err")"
fi

section "launcher through a link, XDG_DATA_HOME, existing working folder"
xdg="$tmp/xdg data"
work="$xdg/quelmo"
mkdir -p "$work" "$tmp/links" "$tmp/home2"
ln -s "$launcher" "$tmp/links/quelmo"
# The user's table has other column widths than a new one, so an overwrite shows.
"$builder" extra "$work/ruslatx.dbf" 20 30 2>/dev/null || fail "could not make the user's ruslatx.dbf"
cp "$work/ruslatx.dbf" "$tmp/users-ruslatx.dbf"
cp "$prefix/$datadir/quelmo/proverb.dbf" "$work/ruslat.dbf"  # an outdated main table
start_program "$tmp/again.log" "$work" HOME="$tmp/home2" XDG_DATA_HOME="$xdg" -- "$tmp/links/quelmo"
cmp -s "$prefix/$datadir/quelmo/ruslat.dbf" "$work/ruslat.dbf" || fail "the outdated ruslat.dbf was not refreshed"
cmp -s "$prefix/$datadir/quelmo/proverb.dbf" "$work/proverb.dbf" || fail "proverb.dbf was not put in place"
cmp -s "$tmp/users-ruslatx.dbf" "$work/ruslatx.dbf" || fail "the user's ruslatx.dbf was changed"
[ -f "$work/proverbx.dbf" ] || fail "the missing proverbx.dbf was not created"
[ ! -e "$tmp/home2/.local/share/quelmo" ] || fail "XDG_DATA_HOME was set, yet a folder appeared under HOME"

section "manual page"
page="$prefix/$mandir/man1/quelmo-find.1"
if ! out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$tmp/page.txt") || [ -n "$out" ]; then
  fail "man -l: ${out:-failed}"
fi
out=$(groff -man -ww -k -z "$page" 2>&1)
[ -z "$out" ] || fail "groff warnings: $out"
lexgrog "$page" >/dev/null 2>&1 || fail "lexgrog cannot read the NAME section"
# Every option of the program's own usage text has its entry in OPTIONS,
# and every exit status in EXIT STATUS.
"$find_tool" >/dev/null 2>"$tmp/usage.txt"
options=$(grep -o -- '--[a-z]\+' "$tmp/usage.txt" | sort -u)
[ -n "$options" ] || fail "quelmo-find printed no usage text"
in_section() { sed -n "/^$1\$/,/^[A-Z]/p" "$tmp/page.txt"; }
for o in $options --; do
  in_section OPTIONS | grep -q -- "^       $o\( \|\$\)" || fail "the manual page does not document $o"
done
for s in 0 1 2; do
  in_section "EXIT STATUS" | grep -q "^       $s  " || fail "the manual page does not document exit status $s"
done

[ "$failures" -eq 0 ] && echo "all install checks passed" >&2
[ "$failures" -eq 0 ]
