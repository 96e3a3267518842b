#!/usr/bin/env bash
# Builds the Debian packages from the build tree and checks them as Debian's tools do:
# lintian on each, the library's symbols file against what the library exports, and which
# package holds which file. Then unpacks them all into one folder, builds a program against
# the unpacked library with pkg-config and runs the unpacked launcher headless on the
# sample game.
#
# check-deb.sh BUILD_DIR LIBDIR SAMPLE_GAME WORK_DIR
#   LIBDIR  the library folder under the prefix (CMAKE_INSTALL_LIBDIR)
set -euo pipefail
build=$1 libdir=$2 sample=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
packages=(libkorvaleaddin0 libkorvaleaddin-dev korvale-launcher libkorvaleaddin-designer)

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    exit 1
}
# These packages and no other: an install rule without its component makes one more.
made=$(for deb in "$work"/out/*.deb; do dpkg-deb --field "$deb" Package; done | sort)
if [[ $made != "$(printf '%s\n' "${packages[@]}" | sort)" ]]; then
    printf '%s\n' "cpack made other packages than ${packages[*]}:" "$made" >&2
    exit 1
fi
deb() { echo "$work/out/$1"_*.deb; }
for package in "${packages[@]}"; do
    dpkg-deb --field "$(deb "$package")" Package Version Section Depends Recommends Enhances
    echo
done

# Errors and warnings fail the check; an override in a package gives its reason above it.
lintian --fail-on error,warning "$work"/out/*.deb
echo "lintian: no errors, no warnings"

# What each package holds; each also has its own copyright and changelog.
lib=usr/$libdir
expected=(
    "libkorvaleaddin0 $lib/libKorvaleAddin.so.0"
    "libkorvaleaddin0 $lib/korvale/plugins/libKorvaleAddinPlugin.so"
    "libkorvaleaddin-dev $lib/libKorvaleAddin.so"
    "libkorvaleaddin-dev usr/include/KorvaleAddin/TaLmIrE.h"
    "libkorvaleaddin-dev usr/include/KorvaleAddin/korvaleaddin_export.h"
    "libkorvaleaddin-dev $lib/cmake/KorvaleAddin/KorvaleAddinConfig.cmake"
    "libkorvaleaddin-dev $lib/pkgconfig/KorvaleAddin.pc"
    "libkorvaleaddin-dev usr/share/doc/libkorvaleaddin-dev/html/index.html"
    "libkorvaleaddin-dev usr/share/doc/libkorvaleaddin-dev/KorvaleAddin.qch"
    "korvale-launcher usr/bin/korvale-launcher"
    "korvale-launcher usr/share/applications/org.korvale.Launcher.desktop"
    "korvale-launcher usr/share/metainfo/org.korvale.Launcher.metainfo.xml"
    "korvale-launcher usr/share/man/man1/korvale-launcher.1.gz"
    "korvale-launcher usr/share/icons/hicolor/scalable/apps/org.korvale.Launcher.svg"
    "korvale-launcher usr/share/icons/hicolor/48x48/apps/org.korvale.Launcher.png"
    "korvale-launcher usr/share/doc/korvale-launcher/window.png"
    "libkorvaleaddin-designer $lib/qt6/plugins/designer/libKorvaleAddinDesigner.so"
)
for package in "${packages[@]}"; do
    dpkg-deb --fsys-tarfile "$(deb "$package")" | tar -t | sed -n 's|^\./\(.*[^/]\)$|\1|p' \
        >"$work/$package.files"
    expected+=("$package usr/share/doc/$package/copyright"
        "$package usr/share/doc/$package/changelog.gz")
done
for entry in "${expected[@]}"; do
    read -r package file <<<"$entry"
    grep -qxF "$file" "$work/$package.files" || {
        echo "$file is not in $package" >&2
        exit 1
    }
done
# dpkg refuses to install a package with a file that another installed package holds.
shared=$(sort "$work"/*.files | uniq -d)
[[ -z $shared ]] || {
    printf '%s\n' "in more than one package:" "$shared" >&2
    exit 1
}

root=$work/root
for package in "${packages[@]}"; do
    dpkg-deb -x "$(deb "$package")" "$root"
done

# The symbols file lists exactly what the packed library exports. Compared by name, as
# dpkg-gensymbols -c4 passes a listed symbol of the package's own version that the library
# no longer exports. The linker's section marks, which every library exports, are left
# out as dpkg-gensymbols leaves them out.
version=$(dpkg-deb --field "$(deb libkorvaleaddin0)" Version)
dpkg-deb -e "$(deb libkorvaleaddin0)" "$work/control"
sed -n 's/^ \([^ @]*\)@Base .*/\1/p' "$work/control/symbols" | sort >"$work/symbols.listed"
nm -D --defined-only --format=just-symbols "$root/$lib/libKorvaleAddin.so.0" |
    grep -vxE '__bss_start|_edata|_end' | sort >"$work/symbols.exported"
diff -u --label "listed in the symbols file" --label "exported by the library" \
    "$work/symbols.listed" "$work/symbols.exported" || {
    echo "packaging/debian/libkorvaleaddin0.symbols and the library differ. A symbol that" \
        "went is a break of the ABI; new ones are added, with this version, by" \
        "dpkg-gensymbols -plibkorvaleaddin0 -v$version -e$build/src/libKorvaleAddin.so.0" \
        "-Ipackaging/debian/libkorvaleaddin0.symbols" \
        "-Opackaging/debian/libkorvaleaddin0.symbols" >&2
    exit 1
}
echo "the symbols file lists what the library exports: $(wc -l <"$work/symbols.exported")"

desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

# The development package builds a program against the library package.
bash "$here/check-pkg-config.sh" "$root/$lib/pkgconfig" "$version" "$here/consumer.cpp" \
    "$work/pkg-config"

# The unpacked launcher finds its plugin in the library package, and the plugin its library.
cp -r "$sample" "$work/game"
XDG_CONFIG_HOME=$work/config env -u DISPLAY -u WAYLAND_DISPLAY -u KORVALE_ADDIN_PLUGIN \
    "$root/usr/bin/korvale-launcher" --headless --json --game-dir "$work/game" --mod Talmire \
    >"$work/launch.json"
tr -d ' \n' <"$work/launch.json" | grep -q '"CommandLine":\["","+set","game","Talmire",' || {
    echo "unexpected command line:" >&2
    cat "$work/launch.json" >&2
    exit 1
}
[[ -f $work/game/Talmire/korvale-server.cfg ]]
echo "the unpacked launcher ran on the sample game"
