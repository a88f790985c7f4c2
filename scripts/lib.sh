# Shared helpers of the scripts in this folder; sourced, not run.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# PELIK_JOBS caps the parallel jobs of builds and tests (default: one per CPU).
jobs=${PELIK_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Installs the Debian packages of scripts/packages that are missing (as root, or through sudo).
ensure_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        case "$pkg" in ''|'#'*) continue ;; esac
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done <"$top/scripts/packages"
    [ ${#missing[@]} -eq 0 ] && return 0
    install_packages "${missing[@]}"
}

# install_packages NAME...: installs the named Debian packages (as root, or through sudo),
# waiting for the package lock if another installation holds it.
install_packages() {
    echo "Installing missing packages: $*"
    local sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "$@" || return 1
}

# configure_build DIR [cmake options...]: configures and builds the project into DIR.
configure_build() {
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" "$@" >/dev/null || return 1
    cmake --build "$dir" -j "$jobs" || return 1
}
