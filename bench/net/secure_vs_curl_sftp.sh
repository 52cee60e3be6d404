#!/bin/sh
# The upload over FTPS and SFTP beside curl and OpenSSH's sftp, in the same
# run, against local servers on 127.0.0.1 that it starts itself: vsftpd
# with TLS (a certificate made here, trusted through SSL_CERT_FILE and curl's
# --cacert) and sshd with a configuration, host key and user of its own
# (made up for it through nss_wrapper and pam_wrapper; key login, the host
# key in a known_hosts of the run's own). Two workloads, each through the
# upload window's sequence (ftp_upload_bench):
#   store:  one file of SIZE MiB, beside curl --ssl-reqd -T file / sftp -b "put"
#   pages:  200 small pages in one session, beside curl --ssl-reqd -T
#           "{p001.htm,...}" over one connection / sftp -b with a put per page
# The FTPS server is vsftpd (which also requires the data connections to
# take up the control connection's TLS session), in passive mode on both
# sides: curl 7.88 sends the data of an active-mode FTPS upload unencrypted
# when the server answers 125, and pyftpdlib's TLS handler resets curl's
# passive data connections. curl is held to TLS 1.2 as the client is: under
# TLS 1.3 vsftpd refuses curl's data connections once its session tickets
# are spent.
# Each measurement is a whole process run (login, transfer, quit): elapsed
# time and processor time (user + system of the process). The two sides take
# turns within each round; every figure is the best of RUNS rounds.
#   bench/net/secure_vs_curl_sftp.sh [build directory] [size in MiB] [runs] [protocols]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=${1:-$source_dir/build}
size_mib=${2:-100}
runs=${3:-3}
protocols=${4:-"FTPS SFTP"}
pages=200
upload=$build/bench/net/ftp_upload_bench
[ -x "$upload" ] || { echo "build it first: cmake --build $build --target ftp_upload_bench" >&2; exit 2; }

# shellcheck source=measure.sh
. "$here/measure.sh"

mkdir "$work/big" "$work/pages" "$work/home"
head -c $((size_mib * 1048576)) /dev/urandom > "$work/big/upload.bin"
i=1
while [ $i -le $pages ]; do
  name=$(printf 'p%03d.htm' $i)
  { echo "<html><body><h1>Page $i</h1>"; head -c $((2000 + i * 37)) /dev/urandom | base64; echo "</body></html>"; } \
    > "$work/pages/$name"
  i=$((i + 1))
done
page_list=$(cd "$work/pages" && ls | sed "s|^|$work/pages/|" | paste -sd, -)
# The bench client's HOME: its ~/.ssh holds the key and known_hosts of this run only.
export HOME=$work/home
unset SSH_AUTH_SOCK
mkdir -m 700 "$HOME/.ssh"

start_FTPS() {
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=127.0.0.1 \
    -addext subjectAltName=IP:127.0.0.1 -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
  export SSL_CERT_FILE=$work/cert.pem
  start_vsftpd "$work/cert.pem" "$work/key.pem"
}

start_SFTP() {
  wrappers=/usr/lib/x86_64-linux-gnu
  for needed in /usr/sbin/sshd "$wrappers/libnss_wrapper.so" "$wrappers/libpam_wrapper.so"; do
    [ -e "$needed" ] || { echo "missing $needed" >&2; return 1; }
  done
  s=$work/sshd
  rm -rf "$s" && mkdir -p "$s/home" "$s/pam" /run/sshd
  ssh-keygen -q -t ed25519 -N '' -f "$s/hostkey"
  ssh-keygen -q -t ed25519 -N '' -f "$HOME/.ssh/id_ed25519"
  cp "$HOME/.ssh/id_ed25519.pub" "$s/authorized_keys"
  { cat /etc/passwd; echo "vesnor:x:0:0:bench:$s/home:/bin/sh"; } > "$s/passwd"
  echo "vesnor:unused:sshd" > "$s/passdb"
  for stack in auth account password session; do
    echo "$stack required $wrappers/pam_wrapper/pam_matrix.so passdb=$s/passdb"
  done > "$s/pam/sshd"
  port=$(free_port)
  cat > "$s/sshd_config" <<CONF
Port $port
ListenAddress 127.0.0.1
HostKey $s/hostkey
PidFile none
UsePAM yes
PubkeyAuthentication yes
AuthorizedKeysFile $s/authorized_keys
StrictModes no
PermitRootLogin yes
Subsystem sftp internal-sftp
CONF
  echo "[127.0.0.1]:$port $(cut -d' ' -f1,2 "$s/hostkey.pub")" > "$HOME/.ssh/known_hosts"
  LD_PRELOAD="$wrappers/libpam_wrapper.so $wrappers/libnss_wrapper.so" PAM_WRAPPER=1 \
    PAM_WRAPPER_SERVICE_DIR="$s/pam" NSS_WRAPPER_PASSWD="$s/passwd" NSS_WRAPPER_GROUP=/etc/group \
    /usr/sbin/sshd -D -e -f "$s/sshd_config" 2> "$s/sshd.log" &
  server_pid=$!
  n=0
  while ! python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null; do
    n=$((n + 1)); [ $n -gt 50 ] && { echo "sshd did not start: $(cat "$s/sshd.log")" >&2; return 1; }
    sleep 0.1
  done
  user=vesnor password= area= disk=$s/home
}

report() {  # label label key what megabytes
  report_row "$1" "$2" "$4" "$5" "$work/v.$3" "$work/c.$3"
}

sftp_batch() {  # batch file, remote directory, local files...
  out=$1 dir=$2; shift 2
  { echo "cd $dir"; for f in "$@"; do echo "put $f"; done; } > "$out"
}

echo "file: $size_mib MiB; pages: $pages files of 4 to 13 KiB; passive FTPS; best of $runs rounds"
echo "| protocol | beside | what | vesnor: elapsed (throughput) / processor | other: elapsed (throughput) / processor | throughput vesnor/other | processor vesnor/other |"
echo "|---|---|---|---|---|---|---|"
pages_mib=$(du -k "$work/pages" | awk '{printf "%.3f", $1 / 1024}')
for protocol in $protocols; do
  if ! "start_$protocol"; then
    echo "| $protocol | | skipped: cannot start its server here | | | | |"
    continue
  fi
  mkdir -p "$disk/v_big" "$disk/c_big" "$disk/v_pages" "$disk/c_pages"
  chmod 777 "$disk/v_big" "$disk/c_big" "$disk/v_pages" "$disk/c_pages"
  rm -f "$work/v.store" "$work/c.store" "$work/v.pages" "$work/c.pages"
  if [ "$protocol" = FTPS ]; then
    other="curl --ssl-reqd"
  else
    other="sftp -b"
    sftp_command="sftp -q -P $port -i $HOME/.ssh/id_ed25519 -o IdentitiesOnly=yes -o BatchMode=yes
      -o UserKnownHostsFile=$HOME/.ssh/known_hosts -o StrictHostKeyChecking=yes"
    sftp_batch "$work/big.batch" c_big "$work/big/upload.bin"
    # shellcheck disable=SC2046
    sftp_batch "$work/pages.batch" c_pages $(ls "$work/pages"/*)
  fi
  n=0
  while [ $n -lt "$runs" ]; do
    n=$((n + 1))
    record "$work/v.store" "$upload" "$port" "$work/big" "${area:+$area/}v_big" "$user" "$password" passive "$protocol"
    cmp -s "$work/big/upload.bin" "$disk/v_big/upload.bin" || { echo "vesnor: stored file differs" >&2; exit 1; }
    record "$work/v.pages" "$upload" "$port" "$work/pages" "${area:+$area/}v_pages" "$user" "$password" passive "$protocol"
    if [ "$protocol" = FTPS ]; then
      record "$work/c.store" curl -sS --ssl-reqd --tls-max 1.2 --cacert "$work/cert.pem" -T "$work/big/upload.bin" \
        "ftp://$user:$password@127.0.0.1:$port$area/c_big/upload.bin"
      record "$work/c.pages" curl -sS --ssl-reqd --tls-max 1.2 --cacert "$work/cert.pem" -T "{$page_list}" \
        "ftp://$user:$password@127.0.0.1:$port$area/c_pages/"
    else
      # shellcheck disable=SC2086
      record "$work/c.store" $sftp_command -b "$work/big.batch" vesnor@127.0.0.1
      # shellcheck disable=SC2086
      record "$work/c.pages" $sftp_command -b "$work/pages.batch" vesnor@127.0.0.1
    fi
    cmp -s "$work/big/upload.bin" "$disk/c_big/upload.bin" || { echo "$other: stored file differs" >&2; exit 1; }
    [ "$(ls "$disk/v_pages" | wc -l)" -eq $pages ] && [ "$(ls "$disk/c_pages" | wc -l)" -eq $pages ] ||
      { echo "pages missing on the server" >&2; exit 1; }
  done
  report "$protocol" "$other" store "store $size_mib MiB" "$size_mib"
  report "$protocol" "$other" pages "$pages pages" "$pages_mib"
  stop_server
done
