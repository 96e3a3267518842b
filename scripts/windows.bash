# What the scripts that build and run the project for Windows share (scripts/test-windows,
# scripts/bench-compare-windows, scripts/build-qt-windows, scripts/test): sourced, with root
# set to the source tree.

# windows_qt_name TARGET: the name of the Qt for TARGET (x86_64 or i686) of the very qtbase
# that the Linux build uses, as qt-6.4.2-x86_64-w64-mingw32: its folder in the cache, and
# its archive.
windows_qt_name() {
    local version
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev) # as 6.4.2+dfsg-10
    echo "qt-${version%%+*}-$1-w64-mingw32"
}
# Where scripts/build-qt-windows installs Qt for Windows, outside the tree.
windows_qt_cache=${XDG_CACHE_HOME:-$HOME/.cache}/korvale

# windows_qt_installed PREFIX: whether a Qt for Windows is installed in PREFIX.
windows_qt_installed() {
    [[ -f $1/lib/cmake/Qt6/Qt6Config.cmake ]]
}

# windows_qt_at_hand TARGET: whether Qt for TARGET is there without building it: installed
# in the cache, or as an archive of it (NAME.tar.xz with its NAME.tar.xz.sha256, as
# scripts/build-qt-windows installs it) in the folder KORVALE_QT_WINDOWS_ARCHIVES names.
windows_qt_at_hand() {
    local name
    name=$(windows_qt_name "$1")
    windows_qt_installed "$windows_qt_cache/$name" ||
        [[ -n ${KORVALE_QT_WINDOWS_ARCHIVES:-} && -f $KORVALE_QT_WINDOWS_ARCHIVES/$name.tar.xz ]]
}

# windows_runs_32bit: whether this machine runs 32-bit programs, and so Wine's 32-bit half
# (some kernels refuse them although the package installs).
windows_runs_32bit() {
    /usr/lib/wine/wine --version >/dev/null 2>&1
}

# windows_configure TARGET BUILD_DIR QT [CMAKE_ARGUMENT...]: configures BUILD_DIR for
# TARGET (x86_64 or i686) with the MinGW-w64 cross compiler and the Qt for Windows in QT,
# running what the build runs under Wine. The arguments after QT come last, so they may
# set again what is set here.
windows_configure() {
    local target=$1 dir=$2 qt=$3
    shift 3
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64.cmake" \
        -DKORVALE_WINDOWS_TARGET="$target" \
        -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_FIND_ROOT_PATH="$qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
        -DKORVALE_BUILD_BENCHMARKS=OFF "$@" >/dev/null
}

# windows_fresh_prefix: WINEPREFIX (a folder of the caller's) made anew, with Wine's own
# fonts. Wine's processes in the old one end first.
windows_fresh_prefix() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # Made without the programs' WINEPATH: with Wine's 32-bit half installed, a new prefix
    # fails to start (kernel32.dll not loaded) when WINEPATH holds the MinGW folder of
    # import libraries that libwinpthread-1.dll comes from.
    WINEPATH= wineboot --init >/dev/null 2>&1
    # Whatever the new prefix started (its services, the menu builder) ends before a check.
    wineserver -w
    # Wine's own fonts (Tahoma, MS Sans Serif), where Windows keeps its fonts: this Wine
    # does not look for them where the package puts them, and the fields of a window would
    # show no text in the font it falls back to.
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}
