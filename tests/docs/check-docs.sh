#!/usr/bin/env bash
# Keeps the documentation true to the tree and the build. For README.md, docs/*.md and
# docs/api/*.md:
#   - every command of a fenced sh block names scripts, source files, programs and build
#     targets that exist, and only options that korvale-launcher --help lists;
#   - the screenshot commands run as written (into a scratch folder) and make the pictures
#     in docs/ byte for byte, saving nothing and writing nothing in the game folder;
#   - the manual's headless example, run on a copy of the sample game, prints what the
#     manual shows;
#   - the manual and the manual page list exactly the options that --help lists;
#   - every relative link and picture leads to a file, and a heading where it names one;
#     every page of docs/api is listed on the reference's start page;
#   - every path of the tree that a page names outside code exists, and the development
#     guide's layout names every layer of the library.
# Nothing here uses a display or the user's settings.
#
# check-docs.sh SOURCE_DIR BUILD_DIR LAUNCHER [MAKE_PROGRAM]
#   BUILD_DIR     the build that stands for build/ (and build-bench/) in the commands
#   LAUNCHER      the build's korvale-launcher
#   MAKE_PROGRAM  ninja, to ask the build for outputs and targets not built yet
set -euo pipefail
src=$1 build=$2 launcher=$3 ninja=${4:-}
cd "$src"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# mktemp in a documented command makes its folder in here.
export TMPDIR=$work XDG_CONFIG_HOME=$work/config LANG=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY LANGUAGE LC_ALL LC_MESSAGES KORVALE_ADDIN_PLUGIN

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

pages=(README.md docs/*.md docs/api/*.md)

# Programs that the commands start by name and that need not be on this machine: they come
# with packages that no check here installs.
declare -A elsewhere=(
    [wine]="scripts/install-deps windows"
    [/usr/lib/qt6/bin/designer]="Debian's designer-qt6"
)

# The launcher's options, as --help lists them: one a line.
"$launcher" --help >"$work/help.txt" || {
    echo "FAIL: $launcher --help failed" >&2
    exit 1
}
# Each option line starts with its names, which end at the first run of blanks.
grep -E '^ +-' "$work/help.txt" | sed -E 's/^ +//; s/  .*//' | grep -oE -- '--?[a-z][a-z-]*' |
    sort -u >"$work/options"

is_option() { grep -qxF -- "$1" "$work/options"; }

# A path of the project's build (build/X, build-bench/X): built, or an output the build
# knows how to make.
built() {
    [[ -e $build/$1 ]] && return 0
    [[ -n $ninja && -f $build/build.ninja ]] && "$ninja" -C "$build" -t query "$1" >/dev/null 2>&1
}

# The commands of the fenced sh blocks: PAGE <tab> LINE <tab> COMMAND, a command continued
# over lines with "\" as one, its comment dropped.
awk '
    FNR == 1 { fence = ""; joined = "" }
    /^[[:space:]]*```/ {
        if (fence == "") fence = ($0 ~ /^[[:space:]]*```sh[[:space:]]*$/) ? "sh" : "other"
        else fence = ""
        next
    }
    fence == "sh" {
        if (joined == "") start = FNR
        line = $0
        if (sub(/\\[[:space:]]*$/, "", line)) { joined = joined line " "; next }
        command = joined line
        joined = ""
        sub(/[[:space:]]+#.*$/, "", command)
        if (command ~ /[^[:space:]]/) print FILENAME "\t" start "\t" command
    }
' "${pages[@]}" >"$work/commands"

while IFS=$'\t' read -r page line command; do
    where="$page:$line"
    # What $(...) gives is known only when it runs: a word of its own, not checked.
    read -ra words <<<"$(sed -E 's/\$\([^)]*\)/$(...)/g' <<<"$command")"
    program_seen=0 launcher_seen=0 build_target=0
    for word in "${words[@]}"; do
        word=${word#(}
        word=${word%)}
        word=${word%;}
        case $word in
        '' | '&' | '&&' | '|' | ';') program_seen=0 launcher_seen=0 build_target=0; continue ;;
        esac
        # The launcher's options, up to the end of its command.
        if ((launcher_seen)) && [[ $word == -* ]]; then
            is_option "${word%%=*}" || fail "$where: korvale-launcher has no option $word"
            continue
        fi
        if ((build_target)); then
            [[ $word == -* ]] && { build_target=0; continue; }
            [[ -z $ninja ]] || "$ninja" -C "$build" -t query "$word" >/dev/null 2>&1 ||
                fail "$where: the build has no target $word"
            continue
        fi
        [[ $word == *[\$*\<]* || $word == *...* ]] && continue
        # Names given to the environment, and env's own words, come before the program.
        if ((!program_seen)); then
            [[ $word =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] && continue
            [[ $word == env || $word == -u || $word == DISPLAY ]] && continue
        fi
        case $word in
        scripts/* | examples/* | docs/* | tests/* | packaging/* | translations/* | include/* | \
            src/* | bench/* | fuzz/* | abi/* | cmake/* | launcher/* | plugin/*)
            [[ -e $word ]] || fail "$where: $word is not in the tree"
            ;;
        build/* | build-bench/*)
            built "${word#*/}" || fail "$where: the build makes no ${word#*/} (for $word)"
            ;;
        --target)
            [[ ${words[*]} == *"--build build"* ]] && build_target=1
            ;;
        esac
        if ((!program_seen)); then
            program_seen=1
            if [[ $word == *korvale-launcher || $word == *korvale-launcher.exe ]]; then
                launcher_seen=1
            elif [[ -n ${elsewhere[$word]:-} ]]; then
                :
            elif [[ $word != */* ]]; then
                command -v "$word" >/dev/null || fail "$where: no program $word on this machine"
            fi
        elif [[ $word == *korvale-launcher || $word == *korvale-launcher.exe ]]; then
            launcher_seen=1 # after wine
        fi
    done
done <"$work/commands"

# The pictures, made as the documentation makes them, into a scratch folder. The window
# shows the game folder's whole path, so a checkout in another folder than the one where
# they were made draws other letters there: the same commands on a copy of the game folder
# with a long path, in elsewhere/, show where that field is.
game_files() { (cd examples/game && find . -printf '%p %s %T@\n' | sort); }
game_files >"$work/game.before"
long_game=$work/$(printf 'folder%.0s' {1..30})/game
mkdir -p "$work/pictures" "$work/elsewhere" "$(dirname "$long_game")"
cp -r examples/game "$long_game"
pictures=0
while IFS=$'\t' read -r page line command; do
    [[ $command == *build/bin/korvale-launcher*--screenshot* ]] || continue
    run=${command//build\/bin\/korvale-launcher/\"$launcher\"}
    for into in pictures elsewhere; do
        made=$(sed -E "s#(--screenshot(-dialog)? )docs/#\\1$work/$into/#g" <<<"$run")
        [[ $into == elsewhere ]] && made=${made//--game-dir examples\/game/--game-dir \"$long_game\"}
        bash -c "$made" >"$work/screenshot.log" 2>&1 ||
            fail "$page:$line: the screenshot command failed: $(cat "$work/screenshot.log")"
    done
done <"$work/commands"

# Where two pictures of one size differ: WIDTHxHEIGHT+X+Y, empty where nothing does.
differing() {
    [[ $(identify -format '%wx%h' "$1") == $(identify -format '%wx%h' "$2") ]] || return 1
    convert "$1" "$2" -compose difference -composite -format '%@' info:- 2>/dev/null |
        grep -vE '^0x0' || true
}
# Whether the box $1 lies inside the box $2.
inside() {
    [[ $1 =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    [[ $2 =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    ((x >= BASH_REMATCH[3] && y >= BASH_REMATCH[4] &&
        x + w <= BASH_REMATCH[3] + BASH_REMATCH[1] && y + h <= BASH_REMATCH[4] + BASH_REMATCH[2]))
}
for picture in "$work"/pictures/*.png; do
    [[ -e $picture ]] || break
    pictures=$((pictures + 1))
    name=docs/$(basename "$picture")
    cmp -s "$picture" "$name" && continue
    if ! command -v convert >/dev/null; then
        fail "$name is not what its screenshot command makes now (byte for byte; ImageMagick" \
            "would tell whether only the game folder's path differs)"
        continue
    fi
    field=$(differing "$picture" "$work/elsewhere/$(basename "$picture")") || field=
    differs=$(differing "$picture" "$name") || differs=size
    if [[ -z $field ]] || ! inside "$differs" "$field"; then
        fail "$name is not what its screenshot command makes now (differing: $differs;" \
            "the game folder's path: ${field:-not shown})"
    fi
done
((pictures >= 4)) || fail "the screenshot commands made $pictures pictures, not the 4 of docs/"
game_files | diff "$work/game.before" - >/dev/null || fail "the screenshots changed examples/game"
saved=$(find "$work" -mindepth 1 -maxdepth 1 -name 'tmp.*' -type d -exec find {} -type f \;)
[[ -z $saved ]] || fail "the screenshots saved settings: $saved"

# The manual's headless example, on a copy of the sample game in place of /srv/game.
example=$(awk -F'\t' '$1 == "docs/manual.md" && $3 ~ /--headless --json/ && $3 ~ /\/srv\/game/ {
    print $3; exit }' "$work/commands")
expected=$(awk '
    /^korvale-launcher --headless --json/ { seen = 1 }
    seen && /^```json/ { inside = 1; next }
    inside && /^```/ { exit }
    inside { print }
' docs/manual.md)
if [[ -z $example || -z $expected ]]; then
    fail "docs/manual.md has no headless example on /srv/game with its JSON"
else
    game=$work/srv/game
    mkdir -p "$work/srv"
    cp -r examples/game "$game"
    printf '#!/bin/sh\n' >"$game/run"
    chmod +x "$game/run"
    run=${example//\/srv\/game/$game}
    run=${run/#korvale-launcher/\"$launcher\"}
    if XDG_CONFIG_HOME=$work/example-config bash -c "$run" >"$work/example.json" 2>"$work/example.log"; then
        diff <(printf '%s\n' "${expected//\/srv\/game/$game}") "$work/example.json" >"$work/example.diff" ||
            fail "docs/manual.md: the headless example prints otherwise now: $(cat "$work/example.diff")"
    else
        fail "docs/manual.md: the headless example failed: $(cat "$work/example.log")"
    fi
fi

# The manual and the manual page against --help: the long options, each way.
grep -oE -- '--[a-z][a-z-]*' docs/manual.md | sort -u >"$work/manual-options"
sed 's/\\-/-/g' packaging/debian/korvale-launcher.1.in | grep -oE -- '--[a-z][a-z-]*' | sort -u \
    >"$work/man-options"
grep -- '^--' "$work/options" >"$work/long-options"
for listed in manual man; do
    diff "$work/long-options" "$work/$listed-options" >"$work/$listed.diff" ||
        fail "the $listed's options differ from --help (< only --help, > only the $listed):" \
            "$(grep '^[<>]' "$work/$listed.diff" | tr '\n' ' ')"
done

# GitHub's anchor of each heading of a page.
anchors() {
    awk '/^[[:space:]]*```/ { fence = !fence; next } !fence && /^#+ / { print }' "$1" |
        sed -E 's/^#+ +//; s/ *\{#[^}]*\} *$//' | tr '[:upper:]' '[:lower:]' |
        sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

# Relative links and pictures, outside code.
for page in "${pages[@]}" bench/RESULTS.md CHANGELOG.md; do
    while read -r target; do
        case $target in http://* | https://* | mailto:*) continue ;; esac
        path=${target%%#*}
        anchor=${target#"$path"}
        anchor=${anchor#\#}
        dir=$(dirname "$page")
        file=$page
        if [[ -n $path ]]; then
            file=$dir/$path
            # Doxygen finds the reference's pictures in docs/ (IMAGE_PATH).
            [[ -e $file || $dir != docs/api ]] || file=docs/$path
            [[ -e $file ]] || {
                fail "$page: the link $target leads nowhere"
                continue
            }
        fi
        if [[ -n $anchor ]] && ! anchors "$file" | grep -qxF -- "$anchor"; then
            fail "$page: the link $target names no heading of $file"
        fi
    done < <(awk '/^[[:space:]]*```/ { fence = !fence; next } !fence { gsub(/`[^`]*`/, ""); print }' \
        "$page" | grep -oE '\]\([^) ]+\)' | sed -E 's/^\]\(//; s/\)$//')
done

# Doxygen reads every page of docs/api; each is reached from the start page.
for page in docs/api/*.md; do
    [[ $page == docs/api/index.md ]] && continue
    id=$(sed -nE '1s/.*\{#([A-Za-z0-9_]+)\}.*/\1/p' "$page")
    if [[ -z $id ]]; then
        fail "$page: its title has no {#id}"
    elif ! grep -qE "\\\\subpage $id\$" docs/api/index.md; then
        fail "$page: docs/api/index.md lists it with no \\subpage $id"
    fi
done

# The tree's own paths that the pages name outside code exist: a folder, a file, or a class's
# pair of files named without its ending.
for page in "${pages[@]}"; do
    while read -r path; do
        path=${path%/}
        [[ -e $path || -e $path.h || -e $path.cpp ]] || fail "$page: \`$path\` is no longer there"
    done < <(awk '/^[[:space:]]*```/ { fence = !fence; next } !fence { print }' "$page" |
        grep -oE "\`(src|launcher|activex|tests|scripts|cmake|abi|examples|plugin|bench|fuzz|include|packaging|translations)/[A-Za-z0-9_./-]*\`" |
        tr -d '`' | sort -u)
done

# Every layer of the library is in the layout of the development guide.
for layer in $(grep -ho 'korvale_add_layer([a-z_]*' src/*/CMakeLists.txt | sed 's/.*(//'); do
    grep -qE "\`($layer|src/$layer/)\`" docs/development.md ||
        fail "docs/development.md: the layout names no layer $layer"
done

if ((failures)); then
    echo "$failures faults in the documentation" >&2
    exit 1
fi
echo "documentation: $(wc -l <"$work/commands") commands, $pictures pictures, every link checked"
