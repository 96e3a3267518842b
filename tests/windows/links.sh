#!/usr/bin/env bash
# Links in a mod folder, made by Linux, met by the Windows launcher under Wine: Wine shows a
# Linux link to a file as a plain file, so only where the opened file really is can tell. A
# link that leads out of the mod folder is named and refused, as on Linux, and what it leads
# to is left byte for byte; a link that stays in the mod folder, and a mod folder that is
# itself a link, work. A link that leads nowhere is no file to Wine: the launch sees no roster
# and makes nothing where the link leads. A named pipe is a file of no disk to Wine: the roster
# opened is refused at once as the special file it is, and the server configuration, which
# Wine will not replace, fails the launch with the file's own error; neither ever waits.
#
# tests/windows/links.sh BUILD_DIR [LINUX_LAUNCHER]: run by scripts/test-windows in its Wine prefix.
source "$(dirname "$0")/common.bash"
build=$1
game=$work/game
mod=$game/Talmire
roster=$mod/botnames.cfg
server=$mod/korvale-server.cfg
outside=$work/home/.bashrc

link() { rm -rf "$2" && ln -s "$1" "$2"; }
# Each case starts from a fresh game folder and a file of the user's outside it.
fresh_game() {
    rm -rf "$game" "$work/home" "$work/disk2"
    cp -r "$root/examples/game" "$game"
    mkdir -p "$work/home"
    echo "alias ls='ls -F'" >"$outside"
}

leads_out() { echo "it leads to 'Z:$1', outside its folder"; }
not_a_file_of_the_mod() {
    echo "The launch wrote nothing: 'Z:$server' is not a file of the mod folder ($(leads_out "$1"))."
}
outside_kept() { [[ $(cat "$outside") == "alias ls='ls -F'" ]]; }

# name | how the mod folder is made | exit | what the error line says | what must hold after
cases=(
    "roster linked out of the game|link '$outside' '$roster'|1|Cannot open 'Z:$roster': $(leads_out "$outside") (error 75)|outside_kept && [[ -L '$roster' ]]"
    "server configuration linked out of the game|link '$outside' '$server'|1|$(not_a_file_of_the_mod "$outside")|outside_kept && [[ -L '$server' ]]"
    "both linked out of the game|link '$outside' '$roster'; link '$outside' '$server'|1|Cannot open 'Z:$roster': $(leads_out "$outside")|outside_kept"
    "roster a link to another mod's|link ../Skirmish/botnames.cfg '$roster'|1|Cannot open 'Z:$roster': $(leads_out "$game/Skirmish/botnames.cfg")|cmp -s '$game/Skirmish/botnames.cfg' '$root/examples/game/Skirmish/botnames.cfg'"
    "roster a link that leads nowhere|link '$work/gone' '$roster'|0||[[ ! -e '$work/gone' ]]"
    "roster a named pipe|rm '$roster'; mkfifo '$roster'|1|Cannot open 'Z:$roster': it is a special file, not a file|[[ -p '$roster' ]]"
    "server configuration a named pipe|mkfifo '$server'|1|Cannot write the server configuration 'Z:$server'|[[ -p '$server' ]]"
    "mod folder a link, roster a link in it|mkdir -p '$work/disk2'; mv '$mod' '$work/disk2/'; link '$work/disk2/Talmire' '$mod'; mkdir '$mod/bots'; mv '$roster' '$mod/bots/main.cfg'; link bots/main.cfg '$roster'|0||[[ -L '$roster' ]] && grep -q Ashgrove '$work/disk2/Talmire/bots/main.cfg' && grep -q 'map dm2' '$work/disk2/Talmire/korvale-server.cfg'"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name make status says holds <<<"$case"
    fresh_game
    eval "$make"
    exited=0
    timeout 120 wine "$build/bin/korvale-launcher.exe" --headless --game-dir "Z:$game" \
        --mod Talmire --map dm2 >"$work/out" 2>"$work/err" || exited=$?
    ((exited == status)) || fail "$name: exit $exited, not $status: $(cat "$work/err")"
    [[ -z $says ]] || grep -qF "$says" "$work/err" ||
        fail "$name: the error does not say \"$says\": $(cat "$work/err")"
    eval "$holds" || fail "$name: what the mod folder held was not kept as it must be"
    echo "$check: $name: exit $exited"
done
