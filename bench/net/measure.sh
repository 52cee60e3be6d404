# Sourced by the network benchmarks: a free port, and one measured run of a
# command (elapsed and processor time), gathered into files of which the
# best figure is reported.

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
