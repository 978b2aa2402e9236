# Sourced by the checks that run the real program: a scratch folder, removed at exit, holding
# a fresh home, data, configuration and private runtime folder, so that the program never
# reads or writes the user's own. Sets $scratch, in a folder that a second user can reach.
# The desktop's cache tools that the program starts at every start are stand-ins that do
# nothing: the real ones, detached, would outlive the check and write their caches into the
# scratch folder after it is gone.
source "$(dirname "${BASH_SOURCE[0]}")/SharedTemporaryFolder.sh"
scratch="$(mktemp -d -p "$(shared_temporary_folder)")"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$scratch/tools"
chmod 700 "$XDG_RUNTIME_DIR"
for tool in update-mime-database update-desktop-database; do
  printf '#!/bin/sh\nexit 0\n' >"$scratch/tools/$tool"
  chmod 755 "$scratch/tools/$tool"
done
export PATH="$scratch/tools:$PATH"
