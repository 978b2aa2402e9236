# Sourced by the checks that run the real program: a scratch folder, removed at exit, holding
# a fresh home, data, configuration and private runtime folder, so that the program never
# reads or writes the user's own. Sets $scratch.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
