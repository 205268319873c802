#!/usr/bin/env bash
# Fails when the widget layer includes the SQLite or network reply headers: screens go through
# DAOs, services and providers. Fails too when anything but the HTTP facade makes a network
# access manager: every outside request passes its address guard.
set -u
root=${1:?source dir}
hits=$(grep -rnE '#\s*include\s*[<"](sqlite3\.h|QNetworkReply|QtNetwork/QNetworkReply)[>"]' \
  "$root/app/ui" "$root/app/theme" "$root/app/router" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "The widget layer includes SQL or HTTP headers:"
  echo "$hits"
  exit 1
fi
managers=$(grep -rnE 'QNetworkAccessManager' "$root/app" "$root/host" 2>/dev/null |
  grep -v "^$root/app/services/net/")
if [ -n "$managers" ]; then
  echo "Only app/services/net may make a QNetworkAccessManager:"
  echo "$managers"
  exit 1
fi
echo "layer rules hold"
