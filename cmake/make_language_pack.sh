#!/usr/bin/env bash
# make_language_pack.sh <translations folder> <output.zip>
#
# Turns the translators' "English = translation" files into the archive that the DLL reads: english.txt and
# one "<name>!<code>.txt" per language, line for line, filled up with reserved texts.
set -euo pipefail
export LC_ALL=C
translations=$1 output=$(realpath "$2")

line_count=267
english=('EB' 'GB' 'kB' 'MB' 'PB' 'TB' 'Cancel receiving' 'Remove from all devices' 'Remove from this device'
    'Share with %APPNAME%' 'Sync to this device')
# The wording and the free ids are those of the built-in block in ui_strings.cpp.
mapfile -t -n $((line_count - ${#english[@]})) reserved < <(printf 'Reserved %03d\n' {7..9} {11..257} {263..307})

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$file: $*" >&2
    exit 1
}

printf '%s\n' "${english[@]}" "${reserved[@]}" >"$work/english.txt"
for file in "$translations"/*.txt; do
    declare -A text=()
    # Editors on Windows may add a byte-order mark and CR LF.
    while IFS= read -r line || [ -n "$line" ]; do
        [[ $line =~ ^([^=]*[^=\ ])\ *=\ *(.*[^\ ])\ *$ ]] || fail "expected 'English = translation': $line"
        text[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
    done < <(sed -E '1s/^\xEF\xBB\xBF//; s/\r$//; /^\s*(#|$)/d' "$file")

    lines=()
    for key in Language "${english[@]}"; do
        [ -n "${text[$key]-}" ] || fail "no line for '$key'"
        lines+=("${text[$key]}")
    done
    [ ${#text[@]} = ${#lines[@]} ] || fail "has a line for a text that does not exist"
    printf '%s\n' "${lines[@]:1}" "${reserved[@]}" >"$work/${lines[0]}!$(basename "$file")"
done

# Fixed times and no extra attributes, so that the same texts give the same DLL.
cd "$work"
touch --date=2000-01-01 ./*.txt
rm -f "$output"
zip --quiet -9 -X --no-wild "$output" english.txt ./*!*.txt
