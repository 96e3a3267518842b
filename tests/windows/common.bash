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
