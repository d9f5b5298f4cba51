# Shared by the scripts at the top of the tree, which source it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages LIST...: installs what is missing of tools/packages/LIST.txt.
install_packages() {
    local list package missing=() as_root=()
    for list in "$@"; do
        for package in $(grep -v '^#' "$root/tools/packages/$list.txt"); do
            [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
                missing+=("$package")
        done
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}"
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: builds the targets, or everything.
build() {
    local preset=$1
    shift
    [ -f "$root/build/$preset/build.ninja" ] || cmake -S "$root" --preset "$preset"
    cmake --build "$root/build/$preset" ${1:+--target "$@"}
}

# with_display COMMAND...: runs the command on an X server of its own.
with_display() {
    xvfb-run --auto-servernum --server-args='-screen 0 2560x1600x24 -noreset' "$@"
}
