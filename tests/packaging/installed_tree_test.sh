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
echo "installed tree sound"
