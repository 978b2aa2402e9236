#!/usr/bin/env bash
# Installs the build into staging folders, once with DESTDIR and once with --prefix, and checks
# the tree: the three programs, the desktop entry (valid, running "gravik %f"), the MIME type
# of *.atg files, and the program's icon in the hicolor sizes 16 to 256 pixels.
# Usage: InstallCheck.sh BUILD_DIR BINDIR DATADIR   (BINDIR and DATADIR relative to the prefix)
set -euo pipefail
build="$1"
bindir="$2"
datadir="$3"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The width and height a PNG file's header gives, as "WxH".
png_size() {
  local header
  header="$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')"
  echo "$((16#${header:0:8}))x$((16#${header:8:8}))"
}

check_tree() {
  local root="$1"
  for program in gravik atgdump kelvane; do
    [[ -f "$root/$bindir/$program" && -x "$root/$bindir/$program" ]] ||
      fail "$root/$bindir/$program is not an installed program"
  done

  local entry="$root/$datadir/applications/gravik.desktop"
  if [[ -f "$entry" ]]; then
    grep -qx 'Exec=gravik %f' "$entry" ||
      fail "the entry does not run \"gravik %f\": $(grep Exec= "$entry")"
    grep -qx 'MimeType=text/x-atg;' "$entry" || fail "the entry does not name text/x-atg"
    grep -qx 'Icon=gravik' "$entry" || fail "the entry does not name the icon"
    desktop-file-validate --no-hints "$entry" || fail "desktop-file-validate refuses $entry"
  else
    fail "no desktop entry at $entry"
  fi

  local mime="$root/$datadir/mime/packages/gravik-atg.xml"
  if [[ -f "$mime" ]]; then
    grep -q '<mime-type type="text/x-atg">' "$mime" || fail "no text/x-atg in $mime"
    grep -q '<glob pattern="\*.atg"/>' "$mime" || fail "no *.atg pattern in $mime"
  else
    fail "no MIME package at $mime"
  fi

  for size in 16 32 48 64 128 256; do
    local icon="$root/$datadir/icons/hicolor/${size}x${size}/apps/gravik.png"
    if [[ -f "$icon" ]]; then
      [[ "$(png_size "$icon")" == "${size}x${size}" ]] ||
        fail "$icon is $(png_size "$icon"), not ${size}x${size}"
    else
      fail "no icon at $icon"
    fi
  done
}

if ! command -v desktop-file-validate >/dev/null; then
  echo "desktop-file-validate is missing: install desktop-file-utils (scripts/deps.sh does)"
  exit 1
fi

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
  { cat "$scratch/install.log"; exit 1; }
check_tree "$scratch/stage/usr"
if [[ -d "$scratch/stage" ]]; then
  outside="$(find "$scratch/stage" -mindepth 1 -maxdepth 1 ! -name usr)"
  [[ -z "$outside" ]] || fail "files outside DESTDIR/usr: $outside"
fi

cmake --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log"; exit 1; }
check_tree "$scratch/prefix"

if ((failures)); then
  echo "$failures problem(s) in the installed tree"
  exit 1
fi
echo "installed tree complete: programs, desktop entry, MIME type, icons 16 to 256 px"
