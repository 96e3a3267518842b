#!/usr/bin/env bash
# The roster in the system's code page: under a Cyrillic locale Windows' ANSI code page is
# Windows-1251, and a Cyrillic bot name goes to botnames.cfg and back byte for byte in it
# (the suites' code page tests, run there), through a launch too. Under Windows-1252, where
# the suites run, the same letters are refused (RosterFileTest and RosterCommandsTest).
#
# tests/windows/codepage.sh BUILD_DIR [LINUX_LAUNCHER]: run by scripts/test-windows in its Wine prefix.
source "$(dirname "$0")/common.bash"
build=$1
# Wine takes the system's code page from the locale it starts in.
cyrillic() { env LC_ALL=ru_RU.CP1251 wine "$@"; }

cyrillic "$build/bin/common_tests.exe" --gtest_filter='TextFile.*' >"$work/common.log" 2>&1 ||
    fail "the text file tests failed under Windows-1251: $(grep -a Failure -A4 "$work/common.log")"
cyrillic "$build/bin/roster_tests.exe" --gtest_filter='RosterFileTest.TheRosterIsWrittenInTheCodePage*' \
    --gtest_output="xml:Z:$work/roster.xml" >"$work/roster.log" 2>&1 ||
    fail "the roster code page test failed under Windows-1251: $(grep -a Failure -A4 "$work/roster.log")"
grep -q 'name="codePage" value="1251"' "$work/roster.xml" ||
    fail "the roster test did not run in Windows-1251: $(grep codePage "$work/roster.xml")"

# "Жук" and "Ёжик" in Windows-1251, kept by a launch that reads and writes the roster.
cp -r "$root/examples/game" "$work/game"
roster=$work/game/Talmire/botnames.cfg
printf '\xc6\xf3\xea\tpl_blade.def\tblade_biker\t7\r\n\xa8\xe6\xe8\xea\tpl_jc.def\tjc_base3\t5\r\n' >"$roster"
cp "$roster" "$work/roster.before"
cyrillic "$build/bin/korvale-launcher.exe" --headless --game-dir "Z:$work/game" --mod Talmire \
    >"$work/launch.log" 2>&1 || fail "the launch failed: $(cat "$work/launch.log")"
cmp -s "$roster" "$work/roster.before" ||
    fail "the launch changed the Cyrillic roster: $(od -c "$roster" | head -5)"
echo "$check: a Cyrillic roster is kept byte for byte in Windows-1251"
