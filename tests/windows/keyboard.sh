#!/usr/bin/env bash
# The Windows launcher as a player who uses no mouse drives it, with the keys that
# tests/desktop/keyboard-only.sh presses on Linux: Wine's own windows on an X server of their
# own (Xvfb), key presses only. The player sets the number of bots, adds a bot in the Edit
# Bot dialog, types the game's program as a Windows path and the map, launches and closes; a
# stand-in for the game records its working folder and arguments. The add-in's options land
# in the registry, the launcher's in Launcher.ini under %LOCALAPPDATA%. Every wait is
# bounded; on failure a screenshot of the screen is kept in /tmp/keyboard-failure.png.
#
# tests/windows/keyboard.sh BUILD_DIR [LINUX_LAUNCHER]: run by scripts/test-windows in its Wine prefix.
source "$(dirname "$0")/common.bash"
build=$1
wait_limit=20 # seconds, for any one thing to appear
source "$root/tests/desktop/keyboard.bash"
key='HKCU\Software\VB and VBA Program Settings\Korvale\Addin\Talmire\Settings'
unset QT_QPA_PLATFORM KORVALE_ADDIN_PLUGIN

game=$work/game
cp -r "$root/examples/game" "$game"
mkdir "$work/program"
cp "$build/bin/recording_program.exe" "$work/program"
program=$(winepath -w "$work/program/recording_program.exe")

trap 'stop_processes; rm -rf "$work"' EXIT

fail() {
    [[ -n $xvfb_pid ]] && import -window root /tmp/keyboard-failure.png 2>/dev/null &&
        echo "$check: screenshot: /tmp/keyboard-failure.png" >&2
    echo "$check: $*" >&2
    exit 1
}

# Wine's desktop process keeps the display it started on and every later program shares it:
# wineboot's, still running in a prefix just made, has none, and the launcher's windows would
# fail ("no driver could be loaded"). So the prefix's processes end before Xvfb starts.
timeout "$wait_limit" wineserver -w || fail "the prefix's Wine processes did not end"
start_xvfb

wine "$build/bin/korvale-launcher.exe" --game-dir "Z:$game" >"$work/launcher.log" 2>&1 &
launcher_pid=$!
play "$launcher_pid" "$program" "$game/ran.txt"
wait "$launcher_pid" || fail "the launcher failed: $(cat "$work/launcher.log")"
launcher_pid=''

expect_the_launch "$game" "$game/ran.txt" "$(winepath -w "$game")"
expect "the saved number of bots" "$(reg query "$key" /v NumBots 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *NumBots *REG_SZ *//p')" 7
settings=$(cat "$WINEPREFIX"/drive_c/users/*/AppData/Local/Korvale/Launcher.ini) ||
    fail "no Launcher.ini in the prefix's app data"
settings=${settings//$'\r'/}
# QSettings doubles a backslash in its files.
expect "the saved game program" "$(grep '^Executable=' <<<"$settings")" \
    "Executable=${program//\\/\\\\}"
expect "the saved map" "$(grep '^Map=' <<<"$settings")" "Map=korv_dm2"
echo "$check: keys alone set 7 bots, add Kestrel, launch on korv_dm2; the registry and Launcher.ini keep them"
