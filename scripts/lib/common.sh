# Sourced by every script: where things are, and how Wine is run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
architectures=(x64 x86)

export WINEPREFIX=$root/build/wine
export WINEDEBUG=${TESSEL_WINEDEBUG:--all}
# No .NET or HTML engine to download, and no entries in the desktop's menus.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
# Wine takes the encoding of file names, and the UI language, from the locale.
export LC_ALL=${TESSEL_LOCALE:-C.UTF-8}
unset DISPLAY WAYLAND_DISPLAY LANGUAGE

say() { printf '==> %s\n' "$*"; }

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Made by scripts/setup, and only on a machine that cannot run 32-bit Linux programs.
emulated_loaders=$root/build/deps/emulated/lib/wine

# Root may write to read-only files, which Windows never allows, so Wine runs without that right.
obeying_permissions=()
if [ "$(id -u)" = 0 ]; then
    obeying_permissions=(setpriv --bounding-set=-dac_override,-dac_read_search
        --inh-caps=-dac_override,-dac_read_search)
fi

stop_wine() {
    wineserver --kill 2>/dev/null || true
    wineserver --wait
}

# Keeps the prefix running until this script ends, and for this script alone: everything in a prefix
# shares one registry and one set of pipe names. Started here, Wine's background processes also cannot
# hold a test's output open.
start_wine() {
    mkdir -p "$WINEPREFIX"
    exec 9>"$WINEPREFIX.lock"
    flock --nonblock 9 || {
        say "Waiting for another script to finish with the Wine prefix"
        flock 9
    }
    trap stop_wine EXIT
    stop_wine
    {
        "${obeying_permissions[@]}" wineserver --persistent && "$root/scripts/lib/wine" wineboot
    } </dev/null >"$WINEPREFIX.log" 2>&1 9>&- || die "Wine did not start; see $WINEPREFIX.log"
}

configure_preset() {
    [ -f "$root/build/$1/build.ninja" ] || cmake --preset "$1" --log-level=WARNING >/dev/null
}

build_preset() {
    configure_preset "$1"
    cmake --build --preset "$1"
}

# For the scripts that take one optional architecture.
architecture_from() {
    [[ $# -le 1 && " ${architectures[*]} " == *" ${1:-x64} "* ]] || die "usage: $0 [x64|x86]"
    echo "${1:-x64}"
}
