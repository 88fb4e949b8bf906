#!/usr/bin/env bash
# Installs the build into a scratch root, as a package would, and checks what landed there: the
# program, every baked asset and nothing of the sources, the desktop entry, icons, metainfo, man
# page, copyright and changelog. Then starts the installed game from an unrelated folder with no display, lets it run
# a few seconds, stops it as the desktop would (SIGTERM) and checks that it found every asset.
#
#   install_test.sh CMAKE SOURCE_DIR BUILD_DIR APP_ID
set -euo pipefail
cmake=$1
source=$2
build=$3
id=$4
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
root=$work/root
usr=$root/usr
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
need() { [ -e "$1" ] || fail "missing ${1#"$root"}"; }

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log"

# --- The program and its assets
[ -x "$usr/games/velquist" ] || fail "no executable games/velquist"
share=$usr/share/velquist
need "$share/images.tsv"
if [ -e "$share/images.tsv" ]; then
  listed=0 absent=0
  while IFS=$'\t' read -r _ _ _ _ _ file; do
    listed=$((listed + 1))
    [ -f "$share/$file" ] || absent=$((absent + 1))
  done <"$share/images.tsv"
  [ "$listed" -gt 0 ] || fail "images.tsv is empty"
  [ "$absent" -eq 0 ] || fail "$absent of the $listed pictures in images.tsv are not installed"
fi
for folder in images sounds fonts particles; do
  built=$(cd "$build/assets/$folder" && find . -type f | sort)
  installed=$(cd "$share/$folder" 2>/dev/null && find . -type f | sort || true)
  [ "$built" = "$installed" ] || fail "share/velquist/$folder differs from the build's assets/$folder"
done
# Each font's outlines are what its name says: CFF ("OTTO") in an .otf, TrueType in a .ttf.
for font in "$share"/fonts/*.[oOtT][tT][fF]; do
  [ -f "$font" ] || continue
  magic=$(od -An -tx1 -N4 "$font" | tr -d ' ')
  case "${font,,}:$magic" in
    *.otf:4f54544f | *.ttf:00010000 | *.ttf:74727565) ;;
    *) fail "${font#"$share/"} holds outlines of the other format (it starts $magic)" ;;
  esac
done
strays=$(cd "$share" && find . -name '*.svg' -o -name '*.abc' -o -name '*.sox' -o -name '*.say' -o -name '*.tsv' ! -name images.tsv)
[ -z "$strays" ] || fail "sources installed with the assets: $strays"
unexpected=$(cd "$usr" && find . -type f ! -path './games/velquist' ! -path './share/velquist/*' \
  ! -path "./share/applications/$id.desktop" ! -path "./share/metainfo/$id.metainfo.xml" \
  ! -path "./share/icons/hicolor/*/apps/$id.*" ! -path './share/man/man6/velquist.6.gz' \
  ! -path './share/doc/velquist/copyright' ! -path './share/doc/velquist/changelog.gz')
[ -z "$unexpected" ] || fail "installed, but not part of the game: $unexpected"
[ -z "$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "installed outside the prefix"

# --- What the desktop reads
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
man=$usr/share/man/man6/velquist.6.gz
need "$desktop"
need "$metainfo"
need "$man"
need "$usr/share/icons/hicolor/scalable/apps/$id.svg"
need "$usr/share/doc/velquist/copyright"
if [ -f "$usr/share/doc/velquist/changelog.gz" ]; then
  gzip -dc "$usr/share/doc/velquist/changelog.gz" | head -n 1 | grep -q '^velquist (' || fail "the changelog has no entry"
else
  fail "missing /usr/share/doc/velquist/changelog.gz"
fi
icon=$usr/share/icons/hicolor/256x256/apps/$id.png
need "$icon"
if [ -f "$icon" ]; then
  # A PNG's width and height are the two big-endian words after its 16-byte signature and chunk head.
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
  [ "$size" = 256x256 ] || fail "the 256x256 icon is $size"
fi
grep -q "^Exec=velquist" "$desktop" 2>/dev/null || fail "the desktop entry does not start velquist"
grep -q "^Icon=$id\$" "$desktop" 2>/dev/null || fail "the desktop entry does not name the icon $id"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
fi
if command -v man >/dev/null; then
  page=$(MANWIDTH=80 man --warnings -l "$man" 2>"$work/man.log") || fail "man -l"
  [ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the man page has roff warnings"; }
  grep -q "save-dir" <<<"$page" || fail "the man page does not render its options"
fi
# No path of the build machine in what is installed, but for the prefix.
if grep -rlF -e "$build" "$usr/share/applications" "$usr/share/metainfo" "$usr/share/velquist/images.tsv"; then
  fail "a build path is written into the installed files"
fi
zcat "$man" | grep -qF "$build" && fail "a build path is written into the man page"
# Nor in the program, debug information aside (the sanitizers' own tables name source files).
# (The libraries are read first: with pipefail, grep -q closing the pipe early would fail ldd.)
libraries=$(ldd "$usr/games/velquist" || true)
if command -v objcopy >/dev/null && ! grep -q libasan <<<"$libraries"; then
  objcopy --strip-debug "$usr/games/velquist" "$work/stripped"
  if grep -aqF -e "$build" -e "$source" "$work/stripped"; then
    fail "the program holds a path of the build machine"
  fi
fi

# --- The installed game runs from elsewhere and finds its assets
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$usr/games/velquist" --verbose --save-dir "$work/save" \
  >"$work/game.log" 2>&1 &
pid=$!
sleep 4
kill -0 "$pid" 2>/dev/null || { cat "$work/game.log"; fail "the installed game stopped by itself"; }
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the installed game ended with status $status on SIGTERM"
grep -qF "assets from $share" "$work/game.log" || fail "the installed game did not take its assets from $share"
# A picture, sound or font that cannot be found or read is a warning in the game's log.
if grep -E '\[(warning|error|critical)\]' "$work/game.log" >/dev/null; then
  fail "the installed game warned (missing assets?)"
fi
[ -f "$work/save/save.db" ] || fail "the installed game wrote no save"

if [ "$fails" -ne 0 ]; then
  echo "--- game log"; cat "$work/game.log"
  exit 1
fi
echo "installed tree and launch: ok"
