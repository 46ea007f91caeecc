#!/usr/bin/python3
"""A small HTTP server for the tests of the country files' download.

Usage: country_files_server.py FOLDER [PORT]
Serves the files of FOLDER under /good/NAME and misbehaves at other paths as
real servers and networks do:
  /good/NAME      the file (404 Not Found when FOLDER has none)
  /cut/NAME       a Content-Length larger than the file, then the file, then
                  the connection is closed
  /stall/NAME     the headers and the first kilobyte, then nothing until the
                  client gives up
  /silent/NAME    not even the headers until the client gives up
  /huge/NAME      a Content-Length of 100 MB and data for as long as the
                  client reads
  /endless/NAME   no Content-Length, and data for as long as the client
                  reads (the end of the body would be the connection's)
  /to-ftp/NAME    a redirect to an ftp address
  /to-good/NAME   a redirect to /good/NAME
PORT 0 (the default) takes a free port. The port is printed on standard
output once the server listens.
"""
import http.server
import os
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def wait_for_client_to_give_up(self):
        # The client sends nothing more: its closing ends the read.
        self.connection.settimeout(120)
        try:
            self.connection.recv(1)
        except OSError:
            pass
        self.close_connection = True

    def do_GET(self):
        parts = self.path.split("/")
        if len(parts) != 3:
            self.send_error(404)
            return
        mode, name = parts[1], parts[2]
        if mode == "silent":
            self.wait_for_client_to_give_up()
            return
        path = os.path.join(self.server.folder, os.path.basename(name))
        if mode in ("to-ftp", "to-good"):
            self.send_response(302)
            self.send_header("Location", "ftp://127.0.0.1/" + name if mode == "to-ftp" else "/good/" + name)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if mode in ("huge", "endless"):
            self.send_response(200)
            if mode == "huge":
                self.send_header("Content-Length", str(100 << 20))
            self.end_headers()
            block = b"x" * 65536
            try:
                for _ in range((100 << 20) // len(block)):
                    self.wfile.write(block)
            except OSError:
                pass
            return
        if mode not in ("good", "cut", "stall") or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body) + (1000 if mode == "cut" else 0)))
        self.end_headers()
        if mode == "stall":
            self.wfile.write(body[:1024])
            self.wfile.flush()
            self.wait_for_client_to_give_up()
            return
        self.wfile.write(body)
        self.wfile.flush()
        self.close_connection = True


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2]) if len(sys.argv) > 2 else 0), Handler)
    server.daemon_threads = True
    server.folder = sys.argv[1]
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
