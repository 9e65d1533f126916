#!/usr/bin/python3
"""Serves the built page (build/web) on 127.0.0.1, as any static host may: each file's brotli or
gzip copy beside it (web/package.py makes them) goes out with its Content-Encoding when the
browser accepts it, files named with the build's version are kept by the browser for a year, and
the page and its offline worker are asked for again each visit.

    web/serve.py DIRECTORY [--port N]     (scripts/web runs it)
"""
import argparse
import functools
import http.server
import os
import socketserver
import sys
import urllib.parse

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript",
         ".html": "text/html; charset=utf-8", ".webmanifest": "application/manifest+json",
         ".svg": "image/svg+xml", ".ico": "image/x-icon", ".png": "image/png", ".json": "application/json"}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Handler(http.server.SimpleHTTPRequestHandler):
    quiet = True

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def send_head(self):
        url = urllib.parse.urlsplit(self.path)
        path = self.translate_path(url.path)
        if os.path.isdir(path):
            return super().send_head()
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        chosen, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, name
                break
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        ext = os.path.splitext(path)[1]
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, self.guess_type(path)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        versioned = "v=" in url.query
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if versioned else "no-cache")
        self.end_headers()
        return f


def server(directory, port=0):
    """A threaded server on 127.0.0.1:port (0: any free port), not yet started."""
    handler = functools.partial(Handler, directory=directory)
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    s = socketserver.ThreadingTCPServer(("127.0.0.1", port), handler)
    s.daemon_threads = True
    return s


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("directory")
    ap.add_argument("--port", type=int, default=8080)
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.directory, "shamble.html")):
        sys.exit(f"serve: no shamble.html in {a.directory}: build it with scripts/web --build-only")
    s = server(a.directory, a.port)
    try:
        s.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
