#!/usr/bin/env bash
# Makes the Debian package of the build with CPack, checks that it names the libraries the
# programs need, unpacks it into a temporary root (dpkg-deb -x) and runs the programs from
# there. Exits 77 (skipped) without the DEB tools.
#
#   debian_package_test.sh BUILD_DIR VERSION CPACK
set -u
build=$1 version=$2 cpack=$3
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/lib.sh"

(cd "$build" && "$cpack" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1) ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work/cpack"/pelik_"$version"-*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no pelik_$version-*.deb in $(ls "$work/cpack")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libpng libstdc++ libc6; do
    case "$depends" in *"$library"*) ;; *) fail "Depends names no $library: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Package)" = pelik ] || fail "the package is not named pelik"

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
[ -f "$root/usr/share/applications/pelik.desktop" ] || fail "no desktop entry in the package"
[ -f "$root/usr/share/man/man1/pelik.1.gz" ] || fail "no man page in the package"
check_programs "$root/usr" "$version"
echo "package $(basename "$deb") sound"
