#!/usr/bin/env bash
# Builds a one-file program against an installed KorvaleAddin with the flags that pkg-config
# gives, as a build without CMake does, and runs it.
#
# check-pkg-config.sh PKGCONFIG_DIR VERSION SOURCE WORK_DIR
#   PKGCONFIG_DIR  the folder that holds the installed KorvaleAddin.pc
#   VERSION        the version that the file must give
set -euo pipefail
export PKG_CONFIG_PATH=$1
version=$2 source=$3 work=$4

pkg-config --exact-version="$version" KorvaleAddin || {
    echo "KorvaleAddin.pc in $1 gives version $(pkg-config --modversion KorvaleAddin)," \
        "not $version" >&2
    exit 1
}
rm -rf "$work"
mkdir -p "$work"
read -ra flags <<<"$(pkg-config --cflags --libs KorvaleAddin)"
echo "c++ -std=c++20 $source ${flags[*]}"
# The run finds the library where the file says it is, rather than in the system's folders.
c++ -std=c++20 "$source" -o "$work/consumer" "${flags[@]}" \
    -Wl,-rpath,"$(pkg-config --variable=libdir KorvaleAddin)"
"$work/consumer"
echo "built and ran with pkg-config's flags"
