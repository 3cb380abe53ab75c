# Sourced by the scripts that install what they need:
#   install_packages PACKAGE...
# installs with apt-get (as root, without questions) the packages of the list
# that are not installed yet; does nothing when all are.
install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}
