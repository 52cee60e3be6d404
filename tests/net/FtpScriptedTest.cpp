// The FTP client against a scripted loopback peer.
