#!/usr/bin/env bash
# check_image.sh <objdump> <dll>: what a DLL must look like to be let into Explorer.
set -euo pipefail
export LC_ALL=C
dll=$2
headers=$("$1" -p "$dll")

fail() {
    echo "$dll: $*" >&2
    exit 1
}

exports=$(sed -n '/Ordinal\/Name Pointer/,/^$/s/^\s*\[ *[0-9]*\] //p' <<<"$headers" | xargs)
[ "$exports" = "DllGetClassObject DllInstall DllRegisterServer DllUnregisterServer GetExtVersion" ] ||
    fail "exports $exports"

for library in $(sed -n 's/.*DLL Name: //p' <<<"$headers"); do
    [[ ${library,,} =~ ^(advapi32|gdi32|gdiplus|kernel32|msvcrt|ole32|shell32|shlwapi|user32|ws2_32)\.dll$ ]] ||
        fail "imports $library, which is not on the list of Windows' own"
done
[[ $headers != *AddVectoredExceptionHandler* ]] || fail "would see the host's exceptions"

for flag in DYNAMIC_BASE NX_COMPAT 'PE File Base Relocations'; do
    [[ $headers == *"$flag"* ]] || fail "lacks $flag"
done

size=$(stat --format=%s "$dll")
[ "$size" -le $((768 * 1024)) ] || fail "has $size bytes"

# One of zlib's error messages gives it away.
if grep --quiet 'invalid distance too far back' "$dll"; then
    [[ $dll == *Menu.dll ]] || fail "carries zlib without needing it"
else
    [[ $dll != *Menu.dll ]] || fail "lacks zlib"
fi
