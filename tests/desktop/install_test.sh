#!/usr/bin/env bash
# The installed game: install_test.sh BUILD-DIR
# Installs the build into a fresh prefix, checks what it holds (no solution scripts, the
# .desktop file and the metainfo pass their validators, the icon is there), then starts the
# installed game under a virtual display from another directory and has it render a level,
# and the installed simulator find the installed levels. Exits 77 (skipped) when xvfb-run
# or a validator is missing.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
id=org.kerbside.Kerbside

fail() { echo "FAIL: $*"; exit 1; }
for tool in xvfb-run desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install failed"; }
for file in bin/kerbside bin/kerbside-sim bin/kerbside-levels share/kerbside/content/Levels/1.json \
            share/kerbside/content/strings.json share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
if find "$prefix" -name '*.solution' | grep .; then fail "solution scripts are installed"; fi
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the .desktop file does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not validate"
version="$("$prefix/bin/kerbside" --version)"
grep -q "version=\"${version#kerbside }\"" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo lacks $version"

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset KERBSIDE_CONTENT
export XDG_DATA_HOME="$tmp/data" SDL_AUDIODRIVER=dummy
rc=0
xvfb-run -a -s "-screen 0 1080x1920x24" "$prefix/bin/kerbside" --frames 90 --screenshot "$tmp/shot.png" \
  >"$tmp/game.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || { cat "$tmp/game.log"; fail "the installed game exited with $rc"; }
colours="$(identify -format '%k' "$tmp/shot.png")"
[ "$colours" -gt 16 ] || fail "the installed game drew only $colours colours"
grep -q '"event":"level_started","level":1' "$tmp/data/kerbside/analytics.jsonl" || fail "level 1 did not start"
echo 'until interactive 5' | "$prefix/bin/kerbside-sim" >"$tmp/sim.log" 2>&1 || { cat "$tmp/sim.log"; fail "the installed simulator failed"; }
grep -q '"level":1' "$tmp/sim.log" || { cat "$tmp/sim.log"; fail "the installed simulator played no level 1"; }
echo "installed: $version, validators pass, game drew $colours colours from $(pwd)"
