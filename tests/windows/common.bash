# The start of every check in this folder (each *.sh sources it): $root is the source tree,
# $work a scratch folder removed at the end, and fail ends the check with a line naming it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
check=$(basename "$0" .sh)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$check: $*" >&2
    exit 1
}

# Wine's loader of 64-bit programs. With Wine's 32-bit half installed, "wine" is the 32-bit
# loader: it starts Wine's own programs (reg, regsvr32, cscript) as 32-bit ones, which see
# the 32-bit system folder and the registry's 32-bit view. Programs built here are started
# at their own width by either.
wine64=/usr/lib/wine/wine64

# The registry as 64-bit programs see it.
reg() {
    "$wine64" reg "$@"
}
