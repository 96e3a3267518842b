#!/usr/bin/env bash
# The ActiveX server as containers and scripts meet it: with nothing registered, a host whose
# manifest names the server's side-by-side assembly makes the page; regsvr32 registers it for the
# machine (or, with /n /i:user, for the user), Wine's own script host drives both controls
# by ProgID (activex/script.vbs) and hands them what a hostile script would (activex/hostile.vbs),
# random saved forms go into both (activex_form_fuzz), Windows' ATL host window places both in a form on an X
# server of its own (tests/activex/Container.cpp; its picture is docs/activex.png when
# KORVALE_ACTIVEX_PICTURE names that file), a dialog-based form host is driven from the
# keyboard (tests/activex/FormHost.cpp), and regsvr32 /u leaves no key of ours behind.
#
# The build is 64-bit or 32-bit: regsvr32, the script host and reg, which shows the registry as
# programs of its width see it, are then those of the same width, as a host of that width
# meets them.
#
# tests/windows/activex.sh BUILD_DIR [LINUX_LAUNCHER]: run by scripts/test-windows in its Wine prefix.
source "$(dirname "$0")/common.bash"
build=$1
server=$(winepath -w "$build/bin/KorvaleAddin.ocx")
if grep -q '^KORVALE_WINDOWS_TARGET:[A-Z]*=i686$' "$build/CMakeCache.txt"; then
    loader=wine
else
    loader=$wine64
fi
regsvr32() { "$loader" regsvr32 "$@"; }
cscript() { "$loader" cscript //nologo "$@"; }
reg() { "$loader" reg "$@"; }
wait_limit=20 # seconds, for any one thing to appear
source "$root/tests/desktop/keyboard.bash"
trap 'stop_processes; rm -rf "$work"' EXIT

# Every key that registering makes, under the machine's classes and the user's.
keys=(CLSID/{71681F66-939C-474B-8166-536A95E73587} CLSID/{55FBDC59-AC15-48A2-A9D4-6ED020082197}
    CLSID/{B7D5A33D-E2B3-4DA4-961D-4803A4407813} KorvaleAddin.TaLmIrE KorvaleAddin.TaLmIrE.1
    KorvaleAddin.KorvaleNumberBox KorvaleAddin.KorvaleNumberBox.1 KorvaleAddin.MessageAnswering
    KorvaleAddin.MessageAnswering.1 TypeLib/{4C9C22B5-39A9-46BD-996A-FF18576CA22E}
    Interface/{7B51CEBA-B452-4ABA-A6CA-CE4CA94D3D2E} Interface/{9968DF5F-1E27-46F6-940B-D498A91CB5F2}
    Interface/{7C92655D-0E1A-4C48-8DD0-4FA777BF9288})
# The keys of ours that root holds.
ours() {
    for key in "${keys[@]}"; do
        if reg query "$1\\Software\\Classes\\${key//\//\\}" >/dev/null 2>&1; then
            echo "$key"
        fi
    done
}

# Nothing is registered yet: a host that carries the controls finds them through its manifest.
QT_QPA_PLATFORM=offscreen wine "$build/bin/activex_side_by_side.exe" >"$work/side.log" 2>&1 ||
    fail "the side-by-side host failed: $(tr -d '\r' <"$work/side.log")"
[[ -z $(ours HKLM) && -z $(ours HKCU) ]] || fail "the side-by-side host registered something"
echo "$check: with nothing registered, a host whose manifest names the server made the page"

regsvr32 /s "$server" || fail "regsvr32 failed"
[[ $(ours HKLM | wc -l) == "${#keys[@]}" ]] || fail "registered, but keys are missing: $(ours HKLM)"
reg query 'HKCR\KorvaleAddin.TaLmIrE\CLSID' >/dev/null || fail "the ProgID is not seen under HKEY_CLASSES_ROOT"
# Each control is in the controls' category and no other: never safe for scripting
# ({7DD95801-...}) or initialising ({7DD95802-...}).
categories() {
    local control
    for control in {71681F66-939C-474B-8166-536A95E73587} {55FBDC59-AC15-48A2-A9D4-6ED020082197}; do
        reg query "$1\\Software\\Classes\\CLSID\\$control\\Implemented Categories" 2>/dev/null |
            tr -d '\r' | grep -o '{[0-9A-F-]*}$' | tr '\n' ' '
        echo
    done
}
control_category='{40FC6ED4-2438-11CF-A3DB-080036F12502} '
[[ $(categories HKLM) == "$control_category"$'\n'"$control_category" ]] ||
    fail "each control must be in the controls' category alone: $(categories HKLM)"
echo "$check: regsvr32 registered the classes and the type library for the machine"

game="$work/game with blanks"
cp -r "$root/examples/game" "$game"
mkdir -p "$game/Damaged/botnames.cfg"
# A script needs no window: Qt draws its controls off screen.
QT_QPA_PLATFORM=offscreen cscript "$(winepath -w "$root/tests/windows/activex/script.vbs")" \
    "$(winepath -w "$game")" >"$work/script.log" 2>&1 ||
    fail "the script host failed: $(tr -d '\r' <"$work/script.log")"
echo "$check: the script host drove both controls ($(tail -1 "$work/script.log" | tr -d '\r'))"

# A script that hands the controls objects, Null, arrays and a NUL, and asks them to write
# the roster with no mod folder.
QT_QPA_PLATFORM=offscreen cscript "$(winepath -w "$root/tests/windows/activex/hostile.vbs")" \
    "$(winepath -w "$game")" >"$work/hostile.log" 2>&1 ||
    fail "the hostile script: $(tr -d '\r' <"$work/hostile.log")"
[[ ! -e /botnames.cfg && ! -e "$WINEPREFIX/drive_c/botnames.cfg" ]] ||
    fail "a roster was written at a drive's root"
echo "$check: the script host's objects, Null, arrays and NUL were converted or refused ($(tail -1 "$work/hostile.log" | tr -d '\r'))"

# Random saved forms, streams and bags, into the registered controls: the host lives on.
QT_QPA_PLATFORM=offscreen wine "$build/bin/activex_form_fuzz.exe" 1000 >"$work/fuzz.log" 2>&1 ||
    fail "random saved forms: $(tr -d '\r' <"$work/fuzz.log")"
echo "$check: $(tail -1 "$work/fuzz.log" | tr -d '\r')"

# The reference's two examples, as their readers run them.
QT_QPA_PLATFORM=offscreen cscript "$(winepath -w "$root/examples/activex/page.vbs")" \
    "$(winepath -w "$game")" | tr -d '\r' >"$work/example.log"
grep -q "^command line: +set b_skill  1$" "$work/example.log" &&
    grep -q "^AddItem at 7: error 5, " "$work/example.log" ||
    fail "examples/activex/page.vbs: $(cat "$work/example.log")"
QT_QPA_PLATFORM=offscreen wine "$build/bin/activex_host.exe" "$(winepath -w "$game")" |
    tr -d '\r' >"$work/host.log"
grep -q "^command line: +set b_skill  1$" "$work/host.log" && grep -q "^error 5: " "$work/host.log" ||
    fail "examples/activex/host.cpp: $(cat "$work/host.log")"
echo "$check: the reference's script and C++ host give the launch texts and error 5"

# Wine's processes keep the display they started on: they end before Xvfb starts.
timeout "$wait_limit" wineserver -w || fail "the prefix's Wine processes did not end"
start_xvfb
picture=${KORVALE_ACTIVEX_PICTURE:-$work/activex.png}
wine "$build/bin/activex_container.exe" --hold "$(winepath -w "$work/taken")" \
    >"$work/container.log" 2>&1 &
launcher_pid=$!
# The last check before the form is held up for its picture.
soon grep -qs "the number box's event interface" "$work/container.log" ||
    fail "the container did not finish its checks: $(tr -d '\r' <"$work/container.log")"
sleep 1
# The form alone: it stands at the screen's corner, 600 by 440 pixels.
import -window root -crop 600x440+0+0 +repage "$picture"
touch "$work/taken"
status=0
wait "$launcher_pid" || status=$?
launcher_pid=''
tr -d '\r' <"$work/container.log" | sed 's/^/  /'
((status == 0)) || fail "the container's checks failed ($status)"
echo "$check: atl.dll's host window placed both controls in its form: $picture"

# A dialog-based form host of the controls, driven by a person's keys and pointer.
timeout 120 wine "$build/bin/activex_form_host.exe" >"$work/form.log" 2>&1 ||
    fail "the form host's checks failed: $(tr -d '\r' <"$work/form.log")"
echo "$check: in a dialog's form, Tab and Shift+Tab go through both controls and out, Enter and Escape press the form's buttons, a mnemonic reaches the page, its slider shows its tip"

regsvr32 /u /s "$server" || fail "regsvr32 /u failed"
left=$(ours HKLM)
[[ -z $left ]] || fail "regsvr32 /u left keys behind: $left"
echo "$check: regsvr32 /u removed every key of ours"

regsvr32 /s /n /i:user "$server" || fail "regsvr32 /n /i:user failed"
[[ $(ours HKCU | grep -vc 'TypeLib\|Interface') == $((${#keys[@]} - 4)) ]] ||
    fail "registered for the user, but keys are missing: $(ours HKCU)"
[[ $(categories HKCU) == "$control_category"$'\n'"$control_category" ]] ||
    fail "registered for the user, each control must be in the controls' category alone: $(categories HKCU)"
regsvr32 /u /s /n /i:user "$server" || fail "regsvr32 /u /n /i:user failed"
left=$(ours HKCU)$(ours HKLM)
[[ -z $left ]] || fail "regsvr32 /u /n /i:user left keys behind: $left"
echo "$check: regsvr32 /n /i:user registered for the user alone, and /u removed it"
