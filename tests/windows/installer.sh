#!/usr/bin/env bash
# The installer as a player uses it: installed silently over an earlier version into a folder
# of the player's choice, it replaces the program and keeps the player's settings; the
# installed launcher, with nothing but what the installer put there, runs headless on the
# sample game and gives what the Linux launcher gives (paths aside); the Start menu has its
# entry; both ActiveX servers serve script hosts of their own width, each unregistered alone
# leaving the other working; the uninstaller removes the folder and keeps the settings.
#
# tests/windows/installer.sh BUILD_DIR LINUX_LAUNCHER: run by scripts/test-windows in its
# Wine prefix.
source "$(dirname "$0")/common.bash"
build=$1 linux_launcher=$2

# The installer, and one as the earlier version 0.1.0 made it: the same files under the same
# uninstall key, with no ActiveX server registered (packed faster, as nothing measures it).
pack() {
    (cd "$build" && cpack -B "$work/$1" "${@:2}" >"$work/cpack.log" 2>&1) || {
        cat "$work/cpack.log" >&2
        fail "cpack failed"
    }
}
pack out
pack earlier -G NSIS -D CPACK_NSIS_COMPRESSOR=zlib -D CPACK_PACKAGE_VERSION=0.1.0 \
    -D CPACK_PACKAGE_FILE_NAME=korvale-addin-0.1.0-win64 \
    -D "CPACK_NSIS_DISPLAY_NAME=Korvale Launcher 0.1.0" \
    -D CPACK_NSIS_EXTRA_INSTALL_COMMANDS= -D CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS=
installer=$(ls "$work"/out/korvale-addin-*-win64.exe)
ls "$work"/out/korvale-addin-*-win64.zip >/dev/null
echo "installer: $(basename "$installer"), $(du -h "$installer" | cut -f1)"

# NSIS takes the folder as the last word, unquoted, blanks and all, as typed in a console:
# through cmd, since Wine would quote a word with a blank.
folder='C:\Games\Korvale Launcher'
installed=$WINEPREFIX/drive_c/Games/Korvale\ Launcher
install() {
    local status=0
    wine cmd /c "$(winepath -w "$1") /S /D=$folder" || status=$?
    ((status == 0)) || fail "$(basename "$1") exited $status"
    wineserver -w
}
settings='HKCU\Software\VB and VBA Program Settings\Korvale\Addin\Talmire\Settings'
skill() { reg query "$settings" /v Skill 2>/dev/null | tr -d '\r' | awk '$1 == "Skill" { print $3 }'; }

install "$work"/earlier/korvale-addin-0.1.0-win64.exe
reg add "$settings" /v Skill /t REG_SZ /d 8 /f >/dev/null
# What the upgrade must replace: a program file of the earlier version.
echo "the earlier version" >"$installed/bin/korvale-launcher.exe"
install "$installer"
[[ $(skill) == 8 ]] || fail "the upgrade lost the player's settings (Skill is '$(skill)')"
entries=$(reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /v DisplayName |
    tr -d '\r' | grep -c 'DisplayName .*Korvale Launcher' || true)
((entries == 1)) || fail "after the upgrade, $entries uninstall entries name the launcher"
[[ -f $installed/bin/korvale-launcher.exe ]] || fail "no launcher in $folder"
find "$WINEPREFIX/drive_c" -iname 'Korvale Launcher.lnk' | grep -q . ||
    fail "no Start menu entry"
echo "installer: over version 0.1.0, it exited 0 and kept the player's settings"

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

# The installer registered both ActiveX servers (as an administrator, as Wine runs it), each
# where hosts of its width look: in one prefix, the script host of each width drives both
# controls from the server of its width (the ActiveX check's script), with nothing on
# WINEPATH. Unregistering one width leaves the other working.
loader() { if [[ $1 == 64 ]]; then echo "$wine64"; else echo wine; fi; }
for width in 64 32; do
    # The script begins where a new player does: with no settings.
    reg delete "$settings" /f >/dev/null
    game="$work/script game $width"
    cp -r "$root/examples/game" "$game"
    mkdir -p "$game/Damaged/botnames.cfg"
    WINEPATH= QT_QPA_PLATFORM=offscreen "$(loader $width)" cscript //nologo \
        "$(winepath -w "$root/tests/windows/activex/script.vbs")" "$(winepath -w "$game")" \
        >"$work/script.log" 2>&1 ||
        fail "the $width-bit script host failed: $(tr -d '\r' <"$work/script.log")"
done
printf 'WScript.Echo CreateObject("KorvaleAddin.TaLmIrE").ComLineBeforeMap\r\n' >"$work/page.vbs"
# serves 64|32 yes|no: whether the script host of that width makes the page.
serves() {
    local made
    made=$(WINEPATH= QT_QPA_PLATFORM=offscreen "$(loader "$1")" cscript //nologo \
        "$(winepath -w "$work/page.vbs")" 2>&1 | tr -d '\r')
    if [[ $2 == yes && $made != "+set b_skill  1" ]]; then
        fail "the installed $1-bit server did not make the page for its script host: $made"
    elif [[ $2 == no && $made == "+set b_skill  1" ]]; then
        fail "the $1-bit server still made the page after it was unregistered"
    fi
}
server="$folder\bin\KorvaleAddin.ocx" server_x86="$folder\x86\bin\KorvaleAddin.ocx"
wine regsvr32 /s /u "$server_x86"
serves 32 no
serves 64 yes
wine regsvr32 /s "$server_x86"
"$wine64" regsvr32 /s /u "$server"
serves 64 no
serves 32 yes
"$wine64" regsvr32 /s "$server"
echo "installer: the script hosts of both widths drove the servers of theirs; each unregistered alone"

wine "$installed/Uninstall.exe" /S
wineserver -w
[[ ! -e $installed ]] || fail "$folder is still there after the uninstaller ran"
for width in 64 32; do
    "$(loader $width)" reg query 'HKCR\CLSID\{71681F66-939C-474B-8166-536A95E73587}' >/dev/null 2>&1 &&
        fail "the uninstaller left the $width-bit ActiveX server registered"
done
reg query 'HKCR\KorvaleAddin.TaLmIrE' >/dev/null 2>&1 && fail "the uninstaller left the ProgIDs"
[[ -n $(skill) ]] || fail "the uninstaller removed the player's settings"
echo "installer: the uninstaller removed $folder and kept the player's settings"
