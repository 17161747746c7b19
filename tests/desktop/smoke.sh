#!/usr/bin/env bash
# Smoke checks of the desktop game: smoke.sh CHECK PATH-TO-KERBSIDE
#   screenshot    120 frames under a virtual display: the game exits 0, the last frame is
#                 written at the window's size and shows more than a few colours, and the
#                 level start reaches the analytics file next to the save
#   missing-font  KERBSIDE_FONT names no file: the game says so, naming it, and still runs
#   bad-save      the save file is no store: a message names it, the exit code is not 0,
#                 and the file is left as it was (needs no display)
#   quiet         a plain start prints no info lines and none of ALSA's own messages;
#                 --verbose prints the info lines
#   no-display    without a display a normal start says so and exits 1 (needs no display)
#   no-content    a content folder without the levels is named and the game exits 1;
#                 a bad option exits 2 (needs no display)
# A check that needs a display exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail
check="$1"
game="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data" SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*"; exit 1; }

needs_display() {
  command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
}

# Runs the game on a virtual display with a fresh save; fails showing its log unless it exits 0.
run_virtual() {
  local rc=0
  xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --save "$tmp/save.sqlite3" "$@" >"$tmp/log" 2>&1 || rc=$?
  [ "$rc" -eq 0 ] || { cat "$tmp/log"; fail "the game exited with $rc"; }
}

case "$check" in
  screenshot)
    needs_display
    command -v identify >/dev/null || fail "identify (imagemagick) is needed to read the screenshot"
    run_virtual --window 540x960 --frames 120 --screenshot "$tmp/shot.png"
    [ -s "$tmp/shot.png" ] || { cat "$tmp/log"; fail "no screenshot"; }
    size="$(identify -format '%w %h' "$tmp/shot.png")"
    [ "$size" = "540 960" ] || fail "screenshot is $size, not 540 960"
    colours="$(identify -format '%k' "$tmp/shot.png")"
    [ "$colours" -gt 16 ] || fail "screenshot has only $colours colours"
    grep -q '"event":"level_started"' "$tmp/analytics.jsonl" || fail "no level start in $tmp/analytics.jsonl"
    echo "screenshot: $size, $colours colours"
    ;;
  missing-font)
    needs_display
    KERBSIDE_FONT="$tmp/no-such-font.ttf" run_virtual --frames 30
    grep -q "$tmp/no-such-font.ttf.*labels are not drawn" "$tmp/log" || { cat "$tmp/log"; fail "no message naming the font"; }
    echo "missing font: reported, game ran"
    ;;
  bad-save)
    printf 'someone else'"'"'s notes\n' >"$tmp/save.sqlite3"
    cp "$tmp/save.sqlite3" "$tmp/before"
    if "$game" --save "$tmp/save.sqlite3" --frames 1 >"$tmp/log" 2>&1; then fail "the game accepted a broken save"; fi
    grep -q "$tmp/save.sqlite3" "$tmp/log" || { cat "$tmp/log"; fail "the message does not name the save file"; }
    cmp -s "$tmp/save.sqlite3" "$tmp/before" || fail "the save file was changed"
    echo "bad save: refused by name, left as it was"
    ;;
  quiet)
    needs_display
    unset SDL_AUDIODRIVER
    run_virtual --frames 30
    if grep -E '^(info:|ALSA lib)' "$tmp/log"; then fail "a plain start printed the lines above"; fi
    run_virtual --frames 30 --verbose
    grep -q '^info: Content from ' "$tmp/log" || { cat "$tmp/log"; fail "--verbose printed no info line"; }
    echo "quiet: $(wc -l <"$tmp/log") lines with --verbose, none of info without"
    ;;
  no-display)
    rc=0
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$tmp" "$game" --save "$tmp/save.sqlite3" >"$tmp/log" 2>&1 || rc=$?
    [ "$rc" -eq 1 ] || { cat "$tmp/log"; fail "exit code $rc without a display, not 1"; }
    grep -q 'no display' "$tmp/log" || { cat "$tmp/log"; fail "no message about the display"; }
    echo "no display: exit 1, said so"
    ;;
  no-content)
    mkdir -p "$tmp/content/Levels"
    rc=0
    "$game" --data-dir "$tmp/content" --save "$tmp/save.sqlite3" >"$tmp/log" 2>&1 || rc=$?
    [ "$rc" -eq 1 ] || { cat "$tmp/log"; fail "exit code $rc for an empty content folder, not 1"; }
    grep -q "$tmp/content is incomplete: Levels/1.json" "$tmp/log" || { cat "$tmp/log"; fail "the folder is not named"; }
    rc=0
    "$game" --window 12 >"$tmp/log" 2>&1 || rc=$?
    [ "$rc" -eq 2 ] || { cat "$tmp/log"; fail "exit code $rc for a bad option, not 2"; }
    echo "no content: named, exit 1; bad option: exit 2"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
