#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree a user gets: the programs
# answer --version and --help and run on the installed examples, every man page formats
# without a warning, the desktop entry is valid and its icon is there in every size.
#
#   installed_tree_test.sh BUILD_DIR VERSION
set -u
build=$1 version=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/lib.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
check_programs "$prefix" "$version"

for page in pelik elconv pelik-calc pelik-update; do
    file=$prefix/share/man/man1/$page.1.gz
    [ -f "$file" ] || fail "no man page $file"
    MANWIDTH=80 man --warnings -l "$file" >"$work/page.txt" 2>"$work/man.err" ||
        fail "man -l $page.1 exited with $?"
    [ -s "$work/man.err" ] && fail "man warns on $page.1: $(cat "$work/man.err")"
    for section in SYNOPSIS OPTIONS FILES "EXIT STATUS" EXAMPLES; do
        grep -q "^$section" "$work/page.txt" || fail "$page.1 has no $section section"
    done
    grep -q -- "--version" "$work/page.txt" || fail "$page.1 does not name --version"
    grep -q "@PELIK" "$work/page.txt" && fail "$page.1 has an unfilled @...@ field"
done

entry=$prefix/share/applications/pelik.desktop
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx "StartupWMClass=pelik" "$entry" || fail "the desktop entry names no window class pelik"
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/pelik.png
    [ -f "$icon" ] || fail "no icon $icon"
    # Width and height, big-endian 32-bit numbers at bytes 16 to 23 of a PNG's header.
    dims=$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')
    [ "$dims" = " $size $size" ] || fail "$icon is not $size x $size: $dims"
done
# The first start from the menu: an empty home and a folder without pelik.sat. The installed
# examples are copied into the user's data folder and the snapshot shows every example
# satellite, as a start in that folder with all of them in the default set does.
home=$work/home
mkdir -p "$home" "$work/empty"
(cd "$work/empty" && env -u XDG_DATA_HOME HOME="$home" PELIK_PROFILE="$work/first.ini" \
    XDG_RUNTIME_DIR="$work" "$prefix/bin/pelik" --size 760x420 --time 2026-12-20T12:00:00Z \
    --snapshot "$work/first.png" </dev/null) || fail "pelik's first start exited with $?"
own=$home/.local/share/pelik
for name in pelik.sat pelik.mod pelik.qth; do
    cmp -s "$own/$name" "$prefix/share/pelik/examples/$name" ||
        fail "the first start did not copy $name into $own"
done
names=$(sed -n 's/^Satellite:[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/\1/p' "$own/pelik.sat" |
    tr '\n' ';')
printf '[PELIK]\nSatDefault=%s\n' "$names" >"$work/all.ini"
(cd "$own" && env -u XDG_DATA_HOME HOME="$home" PELIK_PROFILE="$work/all.ini" \
    XDG_RUNTIME_DIR="$work" "$prefix/bin/pelik" --size 760x420 --time 2026-12-20T12:00:00Z \
    --snapshot "$work/all.png" </dev/null) || fail "pelik in the data folder exited with $?"
cmp -s "$work/first.png" "$work/all.png" || fail "the first start does not show every example satellite"
echo "installed tree sound"
