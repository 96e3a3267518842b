#!/usr/bin/env bash
# The installer as a player uses it: installed silently into a folder of the player's
# choice, the installed launcher, with nothing but what the installer put there, runs
# headless on the sample game and gives what the Linux launcher gives (paths aside); the
# Start menu has its entry; the uninstaller removes the folder and keeps the player's
# settings.
#
# tests/windows/installer.sh BUILD_DIR LINUX_LAUNCHER: run by scripts/test-windows in its
# Wine prefix.
source "$(dirname "$0")/common.bash"
build=$1 linux_launcher=$2

(cd "$build" && cpack -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
installer=$(ls "$work"/out/korvale-addin-*-win64.exe)
ls "$work"/out/korvale-addin-*-win64.zip >/dev/null
echo "installer: $(basename "$installer"), $(du -h "$installer" | cut -f1)"

# NSIS takes the folder as the last word, unquoted, blanks and all, as typed in a console:
# through cmd, since Wine would quote a word with a blank.
folder='C:\Games\Korvale Launcher'
installed=$WINEPREFIX/drive_c/Games/Korvale\ Launcher
wine cmd /c "$(winepath -w "$installer") /S /D=$folder"
wineserver -w
[[ -f $installed/bin/korvale-launcher.exe ]] || fail "no launcher in $folder"
find "$WINEPREFIX/drive_c" -iname 'Korvale Launcher.lnk' | grep -q . ||
    fail "no Start menu entry"

# The same game twice, so that each launcher writes into its own copy.
cp -r "$root/examples/game" "$work/windows-game"
cp -r "$root/examples/game" "$work/linux-game"
WINEPATH= wine "$installed/bin/korvale-launcher.exe" --json --game-dir "Z:$work/windows-game" \
    --mod Talmire --skill 6 --bots 3 >"$work/windows.json"
XDG_CONFIG_HOME=$work/linux-config "$linux_launcher" --json --game-dir "$work/linux-game" \
    --mod Talmire --skill 6 --bots 3 >"$work/linux.json"
python3 - "$work/windows.json" "$work/linux.json" <<'PY' || fail "the launchers' JSON differ"
import json, sys
windows, linux = (json.load(open(name, encoding="utf-8")) for name in sys.argv[1:])
for output in (windows, linux):
    output.pop("ServerConfigFile")  # a path: Z:\... against /...
if windows != linux:
    for key in sorted(set(windows) | set(linux)):
        if windows.get(key) != linux.get(key):
            print(f"{key}: Windows {windows.get(key)!r}, Linux {linux.get(key)!r}", file=sys.stderr)
    sys.exit(1)
PY
cmp "$work/windows-game/Talmire/botnames.cfg" "$work/linux-game/Talmire/botnames.cfg" ||
    fail "the rosters written differ"
echo "installer: the installed launcher gives the Linux launcher's JSON and roster"

# The installer registered the ActiveX server (as an administrator, as Wine runs it): a script
# makes the page by ProgID from the installed files alone.
printf 'WScript.Echo CreateObject("KorvaleAddin.TaLmIrE").ComLineBeforeMap\r\n' >"$work/page.vbs"
made=$(WINEPATH= QT_QPA_PLATFORM=offscreen wine cscript //nologo "$(winepath -w "$work/page.vbs")" |
    tr -d '\r')
[[ $made == "+set b_skill  1" ]] || fail "the installed ActiveX server did not make the page: $made"
echo "installer: the installer registered the ActiveX server; a script made the page from it"

wine "$installed/Uninstall.exe" /S
wineserver -w
[[ ! -e $installed ]] || fail "$folder is still there after the uninstaller ran"
wine reg query 'HKCR\KorvaleAddin.TaLmIrE' >/dev/null 2>&1 &&
    fail "the uninstaller left the ActiveX server registered"
wine reg query 'HKCU\Software\VB and VBA Program Settings\Korvale\Addin\Talmire\Settings' \
    /v Skill >/dev/null || fail "the uninstaller removed the player's settings"
echo "installer: the uninstaller removed $folder and kept the player's settings"
