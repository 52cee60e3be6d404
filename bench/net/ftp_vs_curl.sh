#!/bin/sh
# Stores one large file on a local FTP server (pyftpdlib on 127.0.0.1), once
# with the FTP client and once with curl in the same active mode, and prints
# both throughputs and their ratio. Each side runs several times; the best
# run counts.
#   bench/net/ftp_vs_curl.sh [build directory] [size in MiB] [runs]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:-$source_dir/build}
size_mib=${2:-100}
runs=${3:-3}
program=$build/bench/net/ftp_store_bench
[ -x "$program" ] || { echo "build ftp_store_bench first: cmake --build $build --target ftp_store_bench" >&2; exit 2; }

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
mkdir "$work/root"
head -c $((size_mib * 1048576)) /dev/urandom > "$work/upload.bin"

mkfifo "$work/hold"
/usr/bin/python3 "$source_dir/tests/net/ftp_server.py" --root "$work/root" \
  < "$work/hold" > "$work/server.out" 2>/dev/null &
server_pid=$!
exec 3> "$work/hold"   # keeps the server's input open while we run
i=0
while ! grep -q '^PORT ' "$work/server.out" 2>/dev/null; do
  i=$((i + 1)); [ $i -gt 100 ] && { echo "the FTP server did not start" >&2; exit 1; }
  sleep 0.1
done
port=$(sed -n 's/^PORT //p' "$work/server.out")

best() { sort -n | head -n 1; }
vesnor_times=
curl_times=
n=0
while [ $n -lt "$runs" ]; do
  n=$((n + 1))
  t=$("$program" "$port" "$work/upload.bin" vesnor.bin)
  cmp -s "$work/upload.bin" "$work/root/vesnor.bin" || { echo "vesnor: stored file differs" >&2; exit 1; }
  vesnor_times="$vesnor_times$t
"
  t=$(curl -sS -P 127.0.0.1 -T "$work/upload.bin" "ftp://user:secret@127.0.0.1:$port/curl.bin" -w '%{time_total}')
  cmp -s "$work/upload.bin" "$work/root/curl.bin" || { echo "curl: stored file differs" >&2; exit 1; }
  curl_times="$curl_times$t
"
done
v=$(printf '%s' "$vesnor_times" | best)
c=$(printf '%s' "$curl_times" | best)
awk -v v="$v" -v c="$c" -v m="$size_mib" 'BEGIN {
  printf "file: %d MiB, best of runs\n", m
  printf "vesnor TFtp: %.3f s  %.1f MiB/s\n", v, m / v
  printf "curl -T:     %.3f s  %.1f MiB/s  (curl total time, includes login)\n", c, m / c
  printf "throughput ratio vesnor/curl: %.2f\n", c / v
}'
