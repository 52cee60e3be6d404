// The FTP client against a real FTP server.
