#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks it as Debian's tools do, unpacks
# it and runs the unpacked launcher headless on the sample game.
#
# check-deb.sh BUILD_DIR SAMPLE_GAME WORK_DIR
set -euo pipefail
build=$1 sample=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || {
    cat "$work/cpack.log" >&2
    exit 1
}
package=$(ls "$work"/out/*.deb)
echo "package: $package"
dpkg-deb --field "$package" Package Version Depends Recommends

# Errors fail the check; warnings and notes are shown.
lintian --fail-on error "$package"

root=$work/root
dpkg-deb -x "$package" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

# Everything the build installs is in the package.
for file in usr/bin/korvale-launcher usr/share/man/man1/korvale-launcher.1.gz \
    usr/share/icons/hicolor/scalable/apps/org.korvale.Launcher.svg \
    usr/share/icons/hicolor/48x48/apps/org.korvale.Launcher.png \
    usr/include/KorvaleAddin/TaLmIrE.h; do
    [[ -e $root/$file ]] || { echo "missing from the package: $file" >&2; exit 1; }
done
ls "$root"/usr/lib/*/libKorvaleAddin.so.* "$root"/usr/lib/*/korvale/plugins/*.so \
    "$root"/usr/lib/*/cmake/KorvaleAddin/KorvaleAddinConfig.cmake >/dev/null

# The unpacked launcher finds its plugin beside it, and the plugin its library.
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
