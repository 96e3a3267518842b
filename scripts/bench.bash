# What scripts/bench-compare and scripts/bench-compare-windows share: sourced, with work set
# to a scratch folder, where each timed command's list of times is kept.

# Roster lines of name, model, skin and accuracy, separated by runs of blanks and tabs,
# some with a leading or trailing run, all ended by CR LF. The generator is a fixed-seed
# Lehmer sequence whose products stay exact in any awk.
generate_roster() {
    awk -v lines="$1" 'BEGIN {
        split("Ashgrove Quillon Marrow Thistle Bramble Corvin Dusk Ember Fennick Gale", names, " ")
        split("pl_blade.def pl_jc.def pl_elexis.def pl_brute.def", models, " ")
        split("street_blade blade_biker jc_base3 elexis_base2 brute_camo", skins, " ")
        split(" |  |\t| \t|\t\t|   \t | \t \t", separators, "|")
        seed = 20240611
        for (i = 1; i <= lines; i++) {
            line = ""
            for (f = 0; f < 9; f++) {
                seed = (seed * 16807) % 2147483647
                r[f] = seed
            }
            if (r[0] % 10 == 0) line = separators[r[1] % 7 + 1]
            line = line names[r[2] % 10 + 1] i separators[r[3] % 7 + 1] models[r[4] % 4 + 1] \
                separators[r[5] % 7 + 1] skins[r[6] % 5 + 1] separators[r[7] % 7 + 1] \
                (r[8] % 12 - 1)
            if (r[0] % 10 == 1) line = line separators[r[1] % 7 + 1]
            printf "%s\r\n", line
        }
    }'
}

# time_once NAME COMMAND...: runs the command once, its output going where the caller's
# goes, and adds a line of its wall-clock time and its processor time (user and system) to
# NAME's list. Processor time is the steadier
# measure when other work shares the machine.
time_once() {
    local name=$1 TIMEFORMAT='%3R %3U %3S'
    shift
    { time "$@" 2>/dev/null; } 2>>"$work/$name.times"
}

# summary NAME: the minimum and median of NAME's wall-clock and of its processor times, in ms.
summary() {
    awk '{ print int($1 * 1000 + 0.5), int(($2 + $3) * 1000 + 0.5) }' "$work/$1.times" >"$work/$1.ms"
    for column in 1 2; do
        cut -d' ' -f"$column" "$work/$1.ms" | sort -n | awk '{ t[NR] = $1 } END {
            printf "%d %d ", t[1], (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) }'
    done
}

# compare NAME YARDSTICK: a line for each and one of the ratios NAME / YARDSTICK.
compare() {
    local a b
    read -ra a <<<"$(summary "$1")"
    read -ra b <<<"$(summary "$2")"
    printf '%-18s %8d %8d %8d %8d\n' "$1" "${a[@]}"
    printf '%-18s %8d %8d %8d %8d\n' "$2" "${b[@]}"
    awk -v a="${a[*]}" -v b="${b[*]}" 'BEGIN {
        split(a, x, " "); split(b, y, " ")
        printf "%-18s %8.2f %8.2f %8.2f %8.2f\n\n", "ratio", x[1] / y[1], x[2] / y[2], x[3] / y[3], x[4] / y[4] }'
}
