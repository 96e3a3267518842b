#!/usr/bin/env bash
# The launcher as a player who uses no mouse drives it: a real X server (Xvfb), the xcb
# platform, key presses only. The player sets the number of bots, adds a bot in the Edit
# Bot dialog, chooses the game's program and the map, launches and closes; a stand-in for
# the game records its arguments and working folder. Every wait is bounded; on failure a
# screenshot of the screen is kept.
#
# keyboard-only.sh LAUNCHER SAMPLE_GAME WORK_DIR
set -euo pipefail
launcher=$1 sample=$2 work=$3
wait_limit=20 # seconds, for any one thing to appear
source "$(dirname "$0")/keyboard.bash"

rm -rf "$work"
mkdir -p "$work/config"
game=$work/game
cp -r "$sample" "$game"
fake_game=$work/fake-game
cat >"$fake_game" <<'GAME'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$0.ran.tmp" && mv "$0.ran.tmp" "$0.ran"
GAME
chmod +x "$fake_game"

trap stop_processes EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null &&
        echo "screenshot: $work/failure.png" >&2
    exit 1
}

start_xvfb
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config
unset WAYLAND_DISPLAY KORVALE_ADDIN_PLUGIN

"$launcher" --game-dir "$game" >"$work/launcher.log" 2>&1 &
launcher_pid=$!
play "$launcher_pid" "$fake_game" "$fake_game.ran"
wait "$launcher_pid" || fail "the launcher failed: $(cat "$work/launcher.log")"
launcher_pid=''

expect_the_launch "$game" "$fake_game.ran" "$game"
expect "the saved number of bots" \
    "$(grep '^NumBots=' "$work/config/Korvale/Addin/Talmire.ini")" "NumBots=7"
expect "the saved game program" \
    "$(grep '^Executable=' "$work/config/Korvale/Launcher.ini")" "Executable=$fake_game"
expect "the saved map" "$(grep '^Map=' "$work/config/Korvale/Launcher.ini")" "Map=korv_dm2"
