#!/bin/sh
# The FTP client beside curl, in the same run, against local FTP servers on
# 127.0.0.1 (pyftpdlib, and vsftpd where it is installed), in active and in
# passive mode:
#   store:  one file of SIZE MiB (ftp_store_bench beside curl -T file)
#   pages:  200 small pages in one session (ftp_upload_bench, the upload
#           window's sequence, beside curl -T "{p001.htm,...}" over one connection)
# Each measurement is a whole process run (login, transfer, quit): elapsed
# time and processor time (user + system of the process). The two sides take
# turns within each round; every figure is the best of RUNS rounds.
#   bench/net/ftp_vs_curl.sh [build directory] [size in MiB] [runs] [servers]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:-$source_dir/build}
size_mib=${2:-100}
runs=${3:-3}
servers=${4:-"pyftpdlib vsftpd"}
pages=200
store=$build/bench/net/ftp_store_bench
upload=$build/bench/net/ftp_upload_bench
for program in "$store" "$upload"; do
  [ -x "$program" ] || { echo "build it first: cmake --build $build --target $(basename "$program")" >&2; exit 2; }
done

# shellcheck source=measure.sh
. "$here/measure.sh"

head -c $((size_mib * 1048576)) /dev/urandom > "$work/upload.bin"
mkdir "$work/pages"
i=1
while [ $i -le $pages ]; do
  name=$(printf 'p%03d.htm' $i)
  { echo "<html><body><h1>Page $i</h1>"; head -c $((2000 + i * 37)) /dev/urandom | base64; echo "</body></html>"; } \
    > "$work/pages/$name"
  i=$((i + 1))
done
page_list=$(cd "$work/pages" && ls | sed "s|^|$work/pages/|" | paste -sd, -)

# Sets port, user, password, area (the writable remote directory) and disk (where it lies).
start_pyftpdlib() {
  rm -rf "$work/root" && mkdir "$work/root"
  mkfifo "$work/hold.$$" 2>/dev/null || true
  /usr/bin/python3 "$source_dir/tests/net/ftp_server.py" --root "$work/root" \
    < "$work/hold.$$" > "$work/server.out" 2>/dev/null &
  server_pid=$!
  exec 3> "$work/hold.$$"   # keeps the server's input open while we run
  n=0
  while ! grep -q '^PORT ' "$work/server.out" 2>/dev/null; do
    n=$((n + 1)); [ $n -gt 100 ] && { echo "pyftpdlib did not start" >&2; exit 1; }
    sleep 0.1
  done
  port=$(sed -n 's/^PORT //p' "$work/server.out")
  user=user password=secret area= disk=$work/root
}


report() {  # label label key what megabytes
  report_row "$1" "$2" "$4" "$5" "$work/v.$3" "$work/c.$3"
}

echo "file: $size_mib MiB; pages: $pages files of 4 to 13 KiB; best of $runs rounds"
echo "| server | mode | what | vesnor: elapsed (throughput) / processor | curl: elapsed (throughput) / processor | throughput vesnor/curl | processor vesnor/curl |"
echo "|---|---|---|---|---|---|---|"
pages_mib=$(du -k "$work/pages" | awk '{printf "%.3f", $1 / 1024}')
for server in $servers; do
  if ! "start_$server"; then
    echo "| $server | | skipped: cannot start it here | | | | |"
    continue
  fi
  mkdir -p "$disk/v_pages" "$disk/c_pages" && chmod 777 "$disk/v_pages" "$disk/c_pages"
  for mode in active passive; do
    curl_mode=
    [ "$mode" = active ] && curl_mode="-P 127.0.0.1"
    rm -f "$work/v.store" "$work/c.store" "$work/v.pages" "$work/c.pages"
    n=0
    while [ $n -lt "$runs" ]; do
      n=$((n + 1))
      record "$work/v.store" "$store" "$port" "$work/upload.bin" "$area/vesnor.bin" "$user" "$password" "$mode"
      cmp -s "$work/upload.bin" "$disk/vesnor.bin" || { echo "vesnor: stored file differs" >&2; exit 1; }
      # shellcheck disable=SC2086
      record "$work/c.store" curl -sS $curl_mode -T "$work/upload.bin" "ftp://$user:$password@127.0.0.1:$port$area/curl.bin"
      cmp -s "$work/upload.bin" "$disk/curl.bin" || { echo "curl: stored file differs" >&2; exit 1; }
      record "$work/v.pages" "$upload" "$port" "$work/pages" "$area/v_pages" "$user" "$password" "$mode"
      # shellcheck disable=SC2086
      record "$work/c.pages" curl -sS $curl_mode -T "{$page_list}" "ftp://$user:$password@127.0.0.1:$port$area/c_pages/"
      [ "$(ls "$disk/v_pages" | wc -l)" -eq $pages ] && [ "$(ls "$disk/c_pages" | wc -l)" -eq $pages ] ||
        { echo "pages missing on the server" >&2; exit 1; }
    done
    report "$server" "$mode" store "store $size_mib MiB" "$size_mib"
    report "$server" "$mode" pages "$pages pages" "$pages_mib"
  done
  stop_server
done
