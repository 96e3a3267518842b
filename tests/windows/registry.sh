#!/usr/bin/env bash
# The add-in's options in the registry, as Windows' own tool sees them: after a launch has
# saved them, `reg query` lists every key with its value as a string; a value put there
# with `reg add` is what the next launch loads; a value that is no number stops the launch
# with the add-in's error, and the launch saves nothing over it.
#
# tests/windows/registry.sh BUILD_DIR [LINUX_LAUNCHER]: run by scripts/test-windows in its Wine prefix.
source "$(dirname "$0")/common.bash"
build=$1
cp -r "$root/examples/game" "$work/game"
key='HKCU\Software\VB and VBA Program Settings\Korvale\Addin\Talmire\Settings'

launch() {
    wine "$build/bin/korvale-launcher.exe" --headless --json --game-dir "Z:$work/game" \
        --mod Talmire "$@"
}
# The value of name under the key, as `reg query` prints it: "name REG_SZ value".
stored() {
    reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_SZ *\(.*\)$/\1/p"
}

reg delete "$key" /f >/dev/null 2>&1 || true
launch --skill 4 --bots 6 --arena 1 >/dev/null

declare -A expected=([ModDir]=Talmire ["Use Mod"]=1 [Skill]=4 [NumBots]=6 [AutoSkill]=0
    [Arena]=1 [LastMan]=0 [Random]=0)
for name in "${!expected[@]}"; do
    value=$(stored "$name")
    [[ $value == "${expected[$name]}" ]] ||
        fail "'$name' is '$value' in the registry, not '${expected[$name]}'"
done
echo "registry: the eight keys are strings under $key"

reg add "$key" /v Skill /t REG_SZ /d 9 /f >/dev/null
launch | grep -q '"ComLineBeforeMap": "+set b_skill  9"' || fail "a Skill of 9 put there by reg add was not loaded"
echo "registry: a value put there by reg add is what the launch loads"

reg add "$key" /v Skill /t REG_SZ /d abc /f >/dev/null
status=0
error=$(launch 2>&1 >/dev/null) || status=$?
((status == 1)) || fail "a Skill of 'abc' gave exit $status, not 1"
[[ $(stored Skill) == abc ]] || fail "the damaged Skill was saved over"
echo "registry: a Skill of 'abc' stops the launch: $error"

# A value that another program stored as no string: the registry's two whole numbers load as
# their decimal text; every other type stops the launch with the type-mismatch error, naming
# the value and its type, and the launch saves nothing over it.
reg add "$key" /v Skill /t REG_SZ /d 4 /f >/dev/null
while IFS='|' read -r type data loads; do
    reg add "$key" /v NumBots /t "$type" /d "$data" /f >/dev/null
    status=0
    launch >"$work/out" 2>"$work/err" || status=$?
    if [[ -n $loads ]]; then
        ((status == 0)) || fail "NumBots of $type $data gave exit $status: $(cat "$work/err")"
        grep -q "set b_number $loads" "$work/out" || fail "NumBots of $type $data did not load as $loads"
    else
        ((status == 1)) || fail "NumBots of $type gave exit $status, not 1"
        grep -q "\"NumBots\" .* is a $type value, not a string.* (error 13)" "$work/err" ||
            fail "NumBots of $type: the error does not name it and its type: $(cat "$work/err")"
        reg query "$key" /v NumBots | grep -q "NumBots *$type" ||
            fail "NumBots of $type was saved over: $(reg query "$key" /v NumBots)"
    fi
    echo "registry: NumBots of $type: ${loads:+loads as $loads}$(cat "$work/err")"
done <<'VALUES'
REG_DWORD|7|7
REG_QWORD|9|9
REG_BINARY|414243|
REG_MULTI_SZ|5\08|
REG_EXPAND_SZ|%NUMBOTS%|
VALUES
