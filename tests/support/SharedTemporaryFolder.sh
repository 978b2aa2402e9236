# Sourced by the scripts: shared_temporary_folder prints where their scratch folders go, the
# temporary folder (TMPDIR) when every user may pass through it, else the machine's shared one
# (/tmp, else /var/tmp: world-writable and sticky). A private TMPDIR, mode 0700 as some CI
# services set it, would keep out the second user that some checks act as. A folder that
# mktemp makes there is still private until the check opens it.

# Whether everyone may pass through the folder and every folder above it.
everyone_can_pass() {
  local path mode
  path="$(realpath -e "$1" 2>/dev/null)" || return 1
  while :; do
    mode="$(stat -c %a "$path")" || return 1
    ((8#$mode & 1)) || return 1
    [[ "$path" == / ]] && return 0
    path="$(dirname "$path")"
  done
}

shared_temporary_folder() {
  local temp="${TMPDIR:-/tmp}" shared mode
  if everyone_can_pass "$temp"; then
    echo "$temp"
    return
  fi
  for shared in /tmp /var/tmp; do
    mode="$(stat -c %a "$shared" 2>/dev/null)" || continue
    if (((8#$mode & 8#1003) == 8#1003)) && everyone_can_pass "$shared"; then
      echo "$shared"
      return
    fi
  done
  echo "$temp"
}
