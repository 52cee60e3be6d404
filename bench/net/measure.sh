# Sourced by the network benchmarks: a scratch directory, a free port, a vsftpd to upload to, and one measured run of a
# command (elapsed and processor time), gathered into files of which the
# best figure is reported.

# A scratch directory and the server under test, both gone when the script ends.
work=$(mktemp -d)
chmod 755 "$work"
server_pid=
stop_server() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  server_pid=
}
cleanup() {
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# Prints "elapsed processor status" of one run of the command.
measure() {
  python3 -c '
import resource, subprocess, sys, time
start = time.perf_counter()
status = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL).returncode
elapsed = time.perf_counter() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print("%.4f %.4f %d" % (elapsed, used.ru_utime + used.ru_stime, status))' "$@"
}

# Appends one measurement to the file $1, failing on a failed run.
record() {
  out=$1; shift
  m=$(measure "$@")
  [ "${m##* }" = 0 ] || { echo "failed: $*" >&2; exit 1; }
  echo "${m% *}" >> "$out"
}

# The smallest value of column $2 in the file $1.
best() { sort -n -k"$2" "$1" | head -n 1 | cut -d' ' -f"$2"; }

# One table row: label, label, what, megabytes moved, the files of both sides' measurements.
report_row() {
  awk -v a="$1" -v b="$2" -v w="$3" -v mb="$4" \
      -v ve="$(best "$5" 1)" -v vc="$(best "$5" 2)" -v ce="$(best "$6" 1)" -v cc="$(best "$6" 2)" 'BEGIN {
    printf "| %s | %s | %s | %.3f s (%.1f MiB/s) / %.3f s | %.3f s (%.1f MiB/s) / %.3f s | %.2f | %.2f |\n",
      a, b, w, ve, mb / ve, vc, ce, mb / ce, cc, ce / ve, vc / cc
  }'
}

# vsftpd serving anonymous upload into "pub" of a read-only root under $work;
# given a certificate and its key, it requires TLS for the login and every data
# connection, and that each data connection takes up the control connection's session.
# Sets server_pid, port, user, password, area (the remote directory) and disk (where it lies).
start_vsftpd() {
  [ -x /usr/sbin/vsftpd ] || return 1
  rm -rf "$work/vroot" "$work/empty" && mkdir -p "$work/vroot/pub" "$work/empty"
  chmod 755 "$work/vroot" && chmod 777 "$work/vroot/pub"
  port=$(free_port)
  cat > "$work/vsftpd.conf" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=YES
local_enable=NO
no_anon_password=YES
anon_root=$work/vroot
write_enable=YES
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
secure_chroot_dir=$work/empty
connect_from_port_20=NO
seccomp_sandbox=NO
isolate=NO
isolate_network=NO
xferlog_enable=NO
syslog_enable=NO
vsftpd_log_file=$work/vsftpd.log
CONF
  if [ $# -ge 2 ]; then
    cat >> "$work/vsftpd.conf" <<CONF
ssl_enable=YES
rsa_cert_file=$1
rsa_private_key_file=$2
allow_anon_ssl=YES
force_anon_logins_ssl=YES
force_anon_data_ssl=YES
require_ssl_reuse=YES
ssl_ciphers=HIGH
CONF
  fi
  /usr/sbin/vsftpd "$work/vsftpd.conf" > "$work/vsftpd.out" 2>&1 &
  server_pid=$!
  n=0
  while ! python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null; do
    n=$((n + 1)); [ $n -gt 50 ] && { echo "vsftpd did not start: $(cat "$work/vsftpd.out")" >&2; return 1; }
    sleep 0.1
  done
  user=anonymous password=guest area=/pub disk=$work/vroot/pub
}
