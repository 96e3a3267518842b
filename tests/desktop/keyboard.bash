# What the keyboard-only checks share: tests/desktop/keyboard-only.sh drives the launcher on
# Linux, tests/windows/keyboard.sh the Windows one under Wine. An X server of their own,
# windows found and focused without a window manager, the keys a player presses and what
# the launch must leave in the game folder. The script that sources this defines fail and
# sets work (a scratch folder) and wait_limit (seconds, for any one thing to happen).

xvfb_pid='' launcher_pid=''
# For the exit trap: ends the launcher and Xvfb; one that already ended must not stop it
# before the other is ended.
stop_processes() {
    local pid
    for pid in $launcher_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

# soon COMMAND...: waits until COMMAND succeeds, at most wait_limit seconds.
soon() {
    local i
    for ((i = 0; i < wait_limit * 10; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a display that it picks itself, so that parallel runs cannot collide, and
# exports DISPLAY; xvfb_pid is its process.
start_xvfb() {
    local display_fd
    exec {display_fd}>"$work/display"
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log" &
    xvfb_pid=$!
    exec {display_fd}>&-
    soon test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
}

# shown NAME: the id of a window titled NAME that shows. A search fails now and then, when a
# window goes in the middle of it, and is then tried again by soon.
shown() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    [[ -n $id ]] && echo "$id"
}
# hidden WINDOW, ended PID: the window no longer shows; the process has ended.
hidden() { [[ $(xwininfo -id "$1" 2>/dev/null) != *IsViewable* ]]; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# No window manager gives a window the input focus, not at start and not back to the main
# window when a modal dialog closes: each window is focused explicitly, as one would.
focus() {
    timeout "$wait_limit" xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
    sleep 0.3
}
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# play LAUNCHER_PID PROGRAM RECORD: the player's keys, from the launcher's window showing
# to the launcher closed: 7 bots, a bot Kestrel added in the Edit Bot dialog, PROGRAM as the
# game's program, the map korv_dm2, Launch (the game writes RECORD), Close.
play() {
    local launcher_pid=$1 program=$2 record=$3 main dialog
    main=$(soon shown '^Korvale Launcher - ') || fail "the launcher's window did not show"
    focus "$main"
    # The focus starts on the page's first control; Tab twice reaches the number of bots.
    keys Tab Tab ctrl+a
    type_text 7
    # Alt+A is the page's Add button: the Edit Bot dialog opens with the focus in the name.
    keys alt+a
    dialog=$(soon shown '^Edit Bot$') || fail "Alt+A did not open the Edit Bot dialog"
    focus "$dialog"
    keys ctrl+a
    type_text Kestrel
    # Tab past model, skin, OK and Cancel to the accuracy slider; moving it ticks Accuracy.
    keys Tab Tab Tab Tab Tab Right Right
    keys alt+o
    soon hidden "$dialog" || fail "Alt+O did not close the dialog"
    focus "$main"
    # The game's program and the map, reached by their labels' accelerators.
    keys alt+x ctrl+a
    type_text "$program"
    keys alt+m ctrl+a
    type_text korv_dm2
    keys alt+l
    soon test -f "$record" || fail "Alt+L did not start the game"
    keys alt+c
    soon ended "$launcher_pid" || fail "Alt+C did not close the launcher"
}

# expect WHAT ACTUAL EXPECTED
expect() {
    [[ $2 == "$3" ]] || fail "$1: got [$2], expected [$3]"
}

# expect_the_launch GAME RECORD FOLDER: the game ran in FOLDER (as it names it) with the
# options' words, and the roster and the server configuration of the mod hold what was set.
expect_the_launch() {
    local game=$1 record=$2 folder=$3 crlf=$'\r'
    expect "the game's folder" "$(head -n1 "$record")" "$folder"
    expect "the game's arguments" "$(tail -n +2 "$record" | tr '\n' ' ')" \
        "+set game Talmire +set b_skill 1 +exec korvale-server.cfg +map korv_dm2 "
    expect "the roster's new bot" "$(tail -n1 "$game/Talmire/botnames.cfg")" \
        "Kestrel	pl_blade.def	street_blade	5$crlf"
    expect "the number of bots in the server configuration" \
        "$(grep '^set b_number' "$game/Talmire/korvale-server.cfg")" "set b_number 7$crlf"
    expect "the map in the server configuration" \
        "$(grep '^map ' "$game/Talmire/korvale-server.cfg")" "map korv_dm2$crlf"
    [[ ! -e $game/korvale-server.cfg ]] || fail "a server configuration in the game folder"
}
