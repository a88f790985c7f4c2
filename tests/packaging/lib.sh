# Shared checks of the packaging tests; sourced. check_programs ROOT VERSION runs the three
# programs found under ROOT/bin (ROOT/usr/bin in a package) the way a user would.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a program headless and without a profile of the user's: the tests may run beside a
# desktop session and must neither open a window nor read or write ~/.config.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY PELIK_PROFILE="$work/profile.ini" \
        XDG_RUNTIME_DIR="$work" "$@"
}

check_programs() {
    local bin=$1/bin share=$1/share version=$2
    local program out
    for program in pelik elconv pelik-calc pelik-update; do
        [ -x "$bin/$program" ] || fail "$bin/$program is not installed"
        out=$(run "$bin/$program" --version) || fail "$program --version exited with $?"
        [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
        out=$(run "$bin/$program" --help) || fail "$program --help exited with $?"
        case "$out" in *"usage: $program"*"--version"*) ;;
        *) fail "$program --help does not give the usage with --version: $out" ;; esac
    done

    # The installed examples are enough to run each program on.
    local data=$work/data
    mkdir -p "$data"
    cp "$share/pelik/examples/"* "$data/" || fail "no examples in $share/pelik/examples"
    (cd "$data" && rm -f kepler.dat && run "$bin/elconv" >/dev/null) || fail "elconv on nasa.dat"
    [ -s "$data/kepler.dat" ] || fail "elconv wrote no kepler.dat"
    (cd "$data" && run "$bin/pelik-calc" --sat kepler.dat 2026-12-20T12:00:00Z) >"$work/calc.out" ||
        fail "pelik-calc on the converted elements"
    grep -q "OSPREY-2" "$work/calc.out" || fail "pelik-calc printed no OSPREY-2: $(cat "$work/calc.out")"
    (cd "$data" && run "$bin/pelik" --time 2026-12-20T12:00:00Z --select OSPREY-2 \
        --snapshot "$work/shot.png") || fail "pelik --snapshot"
    [ -s "$work/shot.png" ] || fail "pelik wrote no snapshot"
}
