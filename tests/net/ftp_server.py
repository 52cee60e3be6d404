#!/usr/bin/python3
"""A local FTP server for the client tests.

Serves a root directory to one user on 127.0.0.1 with a port chosen by the
system (or --port), prints "PORT <n>" once it listens, and runs until it is
killed or its standard input closes. --fault makes it misbehave in one chosen
way. --tls CERT KEY makes it an FTPS server that requires TLS on the control
and on the data connections. --log FILE records each command it gets (the
password left out) and, for each file received, whether the data came over
TLS ("RECEIVED <path> TLS=True").
"""
import argparse
import os
import socket
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

FAULTS = (
    "none",
    "refuse_cwd",        # every CWD is answered 550
    "drop_data",         # the data connection is closed after --after bytes
    "drop_control",      # the control connection is closed after --after data bytes
    "byte_replies",      # every reply goes out one byte at a time
    "slow_replies",      # every reply waits 0.2 s
    "silent_quit",       # QUIT is never answered and the connection stays open
    "silent_cwd",        # CWD is never answered
    "refuse_epsv",       # EPSV is not understood (passive clients fall back to PASV)
    "late_226",          # the reply that ends a transfer comes 1.2 s late
)


def make_handlers(fault, after, tls, log):
    if tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        base_dtp, base_ftp = TLS_DTPHandler, TLS_FTPHandler
    else:
        base_dtp, base_ftp = DTPHandler, FTPHandler

    def record(line):
        if log:
            with open(log, "a") as out:
                out.write(line + "\n")

    class FaultyDTP(base_dtp):
        def handle_ssl_established(self):
            self.cmd_channel.data_tls = True
            super().handle_ssl_established()

        def handle_read(self):
            super().handle_read()
            if self._closed or self.get_transmitted_bytes() < after:
                return
            if fault == "drop_data":
                self._resp = ("426 Connection closed; transfer aborted.", lambda *a: None)
                self.close()
            elif fault == "drop_control":
                self.cmd_channel.close()

    if not tls:
        # The base class binds its own reader to this name (under TLS the
        # name belongs to the handshake, which calls the reader in turn).
        FaultyDTP.handle_read_event = FaultyDTP.handle_read

    class FaultyFTP(base_ftp):
        dtp_handler = FaultyDTP
        data_tls = False

        def process_command(self, cmd, *args, **kwargs):
            record(cmd + " " + ("****" if cmd == "PASS" else (args[0] if args else "")))
            return super().process_command(cmd, *args, **kwargs)

        def on_file_received(self, file):
            record("RECEIVED %s TLS=%s" % (file, self.data_tls))
            self.data_tls = False

        def respond(self, resp, logfun=None):
            if fault == "slow_replies":
                time.sleep(0.2)
            if fault == "late_226" and resp.startswith("226"):
                time.sleep(1.2)
            if fault == "byte_replies":
                data = (resp + "\r\n").encode("latin-1")
                self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                self.socket.setblocking(True)
                try:
                    for i in range(len(data)):
                        self.socket.send(data[i:i + 1])
                        time.sleep(0.002)
                finally:
                    self.socket.setblocking(False)
                return
            super().respond(resp)

        def ftp_CWD(self, path):
            if fault == "refuse_cwd":
                self.respond("550 Permission denied.")
                return
            if fault == "silent_cwd":
                return
            return super().ftp_CWD(path)

        def ftp_EPSV(self, line):
            if fault == "refuse_epsv":
                self.respond("500 Command \"EPSV\" not understood.")
                return
            return super().ftp_EPSV(line)

        def ftp_QUIT(self, line):
            if fault == "silent_quit":
                return
            return super().ftp_QUIT(line)

    return FaultyFTP


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="user")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--fault", default="none", choices=FAULTS)
    parser.add_argument("--after", type=int, default=65536)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--log")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    handler = make_handlers(args.fault, args.after, args.tls is not None, args.log)
    handler.authorizer = authorizer
    handler.permit_foreign_addresses = False
    if args.tls:
        handler.certfile, handler.keyfile = args.tls
        handler.tls_control_required = True
        handler.tls_data_required = True
    server = FTPServer(("127.0.0.1", args.port), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    # The test owns the server: when its pipe closes, the server ends.
    def watch_stdin():
        sys.stdin.read()
        os._exit(0)
    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(timeout=0.05)


if __name__ == "__main__":
    main()
