#!/usr/bin/env bash
# Lets apt fetch Debian's source packages (apt-get source) of this machine's own suite: when no
# deb-src entry exists, one is added beside the first binary entry, same mirror, same suite.
set -euo pipefail
if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then exit 0; fi
. /etc/os-release
uri=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | head -1 | awk '{print $2}' || true)
if [ -z "$uri" ]; then
    uri=$(grep -hsE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/\[[^]]*\] //' |
          head -1 | awk '{print $2}' || true)
fi
[ -n "$uri" ] || { echo "web: no Debian entry in apt's sources to add source packages beside" >&2; exit 1; }
sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$VERSION_CODENAME" | $sudo tee /etc/apt/sources.list.d/tessellon-src.sources >/dev/null
$sudo apt-get update
