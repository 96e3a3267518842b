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

xvfb_pid='' launcher_pid=''
# Runs on every exit; a process that already ended must not stop it before Xvfb is killed.
cleanup() {
    local pid
    for pid in $launcher_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null &&
        echo "screenshot: $work/failure.png" >&2
    exit 1
}

# Xvfb picks a free display itself and writes its number, so parallel runs cannot collide.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log" &
xvfb_pid=$!
exec {display_fd}>&-
for ((i = 0; i < wait_limit * 10; i++)); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config
unset WAYLAND_DISPLAY KORVALE_ADDIN_PLUGIN

# window NAME: the id of the window whose title matches NAME, once it shows.
window() {
    timeout "$wait_limit" xdotool search --sync --onlyvisible --name "$1" | head -n1
}

# Xvfb runs no window manager, so nothing gives a window the input focus: not at start,
# and not back to the main window when a modal dialog closes. Each window is focused
# explicitly, as a window manager would.
focus() {
    timeout "$wait_limit" xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
    sleep 0.3
}

keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

"$launcher" --game-dir "$game" >"$work/launcher.log" 2>&1 &
launcher_pid=$!

main=$(window '^Korvale Launcher - ') || fail "the launcher's window did not show"
focus "$main"

# The focus starts on the page's first control; Tab twice reaches the number of bots.
keys Tab Tab ctrl+a
type_text 7

# Alt+A is the page's Add button: the Edit Bot dialog opens with the focus in the name.
keys alt+a
dialog=$(window '^Edit Bot$') || fail "Alt+A did not open the Edit Bot dialog"
focus "$dialog"
keys ctrl+a
type_text Kestrel
# Tab past model, skin, OK and Cancel to the accuracy slider; moving it ticks Accuracy.
keys Tab Tab Tab Tab Tab Right Right
keys alt+o
for ((i = 0; i < wait_limit * 10; i++)); do
    xdotool search --onlyvisible --name '^Edit Bot$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Edit Bot$' >/dev/null && fail "Alt+O did not close the dialog"
focus "$main"

# The game's program and the map, reached by their labels' accelerators.
keys alt+x ctrl+a
type_text "$fake_game"
keys alt+m ctrl+a
type_text korv_dm2
keys alt+l
for ((i = 0; i < wait_limit * 10; i++)); do
    [[ -f $fake_game.ran ]] && break
    sleep 0.1
done
[[ -f $fake_game.ran ]] || fail "Alt+L did not start the game"

keys alt+c
for ((i = 0; i < wait_limit * 10; i++)); do
    kill -0 "$launcher_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$launcher_pid" 2>/dev/null && fail "Alt+C did not close the launcher"
wait "$launcher_pid" || fail "the launcher failed: $(cat "$work/launcher.log")"
launcher_pid=''

# expect WHAT ACTUAL EXPECTED
expect() {
    [[ $2 == "$3" ]] || fail "$1: got [$2], expected [$3]"
}
crlf=$'\r'
expect "the game's folder" "$(head -n1 "$fake_game.ran")" "$game"
expect "the game's arguments" "$(tail -n +2 "$fake_game.ran" | tr '\n' ' ')" \
    "+set game Talmire +set b_skill 1 +exec korvale-server.cfg +map korv_dm2 "
expect "the roster's new bot" "$(tail -n1 "$game/Talmire/botnames.cfg")" \
    "Kestrel	pl_blade.def	street_blade	5$crlf"
expect "the number of bots in the server configuration" \
    "$(grep '^set b_number' "$game/Talmire/korvale-server.cfg")" "set b_number 7$crlf"
expect "the map in the server configuration" \
    "$(grep '^map ' "$game/Talmire/korvale-server.cfg")" "map korv_dm2$crlf"
[[ -e $game/korvale-server.cfg ]] && fail "a server configuration in the game folder"
expect "the saved number of bots" \
    "$(grep '^NumBots=' "$work/config/Korvale/Addin/Talmire.ini")" "NumBots=7"
expect "the saved game program" \
    "$(grep '^Executable=' "$work/config/Korvale/Launcher.ini")" "Executable=$fake_game"
expect "the saved map" "$(grep '^Map=' "$work/config/Korvale/Launcher.ini")" "Map=korv_dm2"
