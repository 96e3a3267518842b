#!/usr/bin/env bash
# A program of Windows' GUI subsystem, as the launcher is, has no console of its own:
# started from a console, its help and its headless output must still appear there (it
# attaches to that console), and given a pipe it writes into the pipe. The console is
# cmd's, under a pseudo-terminal (script), whose screen Wine draws with terminal controls
# in place of blanks; the check reads the words that are left. Wine, unlike Windows, hands
# even a GUI program its parent's console, so this shows that the output arrives, not that
# the launcher's attaching to the console is what brings it there on Windows.
#
# tests/windows/console.sh BUILD_DIR [LINUX_LAUNCHER]: run by scripts/test-windows in its
# Wine prefix.
source "$(dirname "$0")/common.bash"
build=$1
cp -r "$root/examples/game" "$work/game"
launcher=$(winepath -w "$build/bin/korvale-launcher.exe")
game=$(winepath -w "$work/game")

# What a console shows when cmd runs words, without the terminal's controls, blanks and
# line ends: the console is 80 columns wide, so a line that names a long path is wrapped.
on_console() {
    timeout 120 script -qec "wine cmd /c '$*'" /dev/null </dev/null |
        sed 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\x1b\][^\x07]*\x07//g' | tr -d ' \r\n'
}

shown=$(on_console "$launcher" --help)
grep -q "Usage:.*korvale-launcher.exe" <<<"$shown" ||
    fail "--help did not reach the console it was started from: $shown"
shown=$(on_console "$launcher" --headless --game-dir "$game" --mod Talmire --bots 2 --skill 3)
grep -q "+setb_skill3" <<<"$shown" ||
    fail "--headless did not reach the console it was started from: $shown"
echo "console: --help and --headless reach the console the launcher was started from"

wine "$build/bin/korvale-launcher.exe" --help | grep -q "^Usage:" ||
    fail "--help did not reach the pipe it was given"
echo "console: and the pipe it was given"
