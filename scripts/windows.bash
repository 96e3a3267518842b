# What the scripts that build and run the project for Windows share (scripts/test-windows,
# scripts/bench-compare-windows): sourced, with root set to the source tree.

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
