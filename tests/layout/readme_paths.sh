#!/usr/bin/env bash
# The README is a newcomer's map: every path under app/ that it names exists (a name with a *
# matches at least one file), and every folder of app/ is named in it as app/<folder>/.
# Usage: readme_paths.sh <README> <source folder>. Lists every path that breaks this; exits 1 if any.
set -euo pipefail
readme="${1:?usage: $0 <README> <source folder>}"
source_dir="${2:?usage: $0 <README> <source folder>}"
broken=0

while IFS= read -r named; do
    path="${named%.}"  # a path that ends a sentence
    # shellcheck disable=SC2206  # the glob is meant to expand
    matches=("$source_dir"/$path)
    if [[ ! -e "${matches[0]}" ]]; then
        echo "$readme names $path, which does not exist"
        broken=1
    fi
done < <(grep -o 'app/[A-Za-z0-9_./*-]*' "$readme" | sort -u)

while IFS= read -r folder; do
    relative="${folder#"$source_dir"/}"
    if ! grep -qF "$relative/" "$readme"; then
        echo "$readme does not name the folder $relative/"
        broken=1
    fi
done < <(find "$source_dir/app" -mindepth 1 -type d | sort)

[[ $broken -eq 0 ]] && echo "every app/ path the README names exists, and it names every folder of app/"
exit "$broken"
