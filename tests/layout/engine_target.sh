#!/usr/bin/env bash
# The folders of app/ are layers, and its files also fall into two targets: the engine
# (ENGINE_SOURCES in app/CMakeLists.txt), which builds without the widgets, and the App above it.
# A file of the engine includes only files of the engine; every file of app/ is listed in the
# build. The folder check (include_layers.sh) cannot see this, as platform/ holds files of both.
# Usage: engine_target.sh <app folder>. Lists every include and file that breaks this; exits 1 if any.
set -euo pipefail
app="${1:?usage: $0 <app folder>}"
build_list="$app/CMakeLists.txt"
broken=0

# The paths listed between "set(ENGINE_SOURCES" and the closing parenthesis, one a line.
engine_files="$(sed -n '/^set(ENGINE_SOURCES/,/)/p' "$build_list" | sed 's/set(ENGINE_SOURCES//; s/)//' \
    | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u)"
if [[ -z "$engine_files" ]]; then
    echo "$build_list: no ENGINE_SOURCES list found"
    exit 1
fi
is_engine_file() { grep -qxF "$1" <<<"$engine_files"; }

while IFS= read -r relative; do
    if [[ ! -f "$app/$relative" ]]; then
        echo "ENGINE_SOURCES lists $relative, which is not a file of app/"
        broken=1
        continue
    fi
    while IFS= read -r included; do
        [[ "$included" == */* ]] || continue
        if ! is_engine_file "$included"; then
            echo "$relative: includes $included, which is not a file of the engine target"
            broken=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include "\([^"]*\)".*/\1/p' "$app/$relative")
done <<<"$engine_files"

# Every source file of app/ is named in its build list, so it belongs to a target.
while IFS= read -r -d '' file; do
    relative="${file#"$app"/}"
    if ! grep -qE "(^|[[:space:]])$(sed 's/[.]/[.]/g' <<<"$relative")([[:space:]]|\)|$)" "$build_list"; then
        echo "$relative: is in no target of $build_list"
        broken=1
    fi
done < <(find "$app" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

[[ $broken -eq 0 ]] && echo "the engine target includes only its own files, and every file has a target"
exit "$broken"
