#!/usr/bin/env python3
"""Serves a folder (default build-web/site/) on 127.0.0.1 with HTTP Range
requests, which browsers need to seek in films and narration, and prints
its address. A file with a packed copy beside it (NAME.br, NAME.gz) is sent
packed to a browser that takes that encoding. Standard library only.

    serve_web.py [FOLDER] [--port N]    (port 0, the default, picks a free one)
"""
import argparse
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".mp3": "audio/mpeg",
    ".mp4": "video/mp4",
    ".ttf": "font/ttf",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".json": "application/json",
}
# Best first.
PACKED = ((".br", "br"), (".gz", "gzip"))

# The page's own policy (index.html carries it too), sent as a header as a
# server should. Who may frame the page is the hosting server's to say (an
# LMS frames it), so frame-ancestors is left out here as in the page. The
# page connects to its own site and to the learning record store that a
# cmi5 launch names, which lies elsewhere: any https one, or one on this
# machine.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "media-src 'self' blob:; img-src 'self' blob: data:; "
          "connect-src 'self' https: http://127.0.0.1:* http://localhost:*; "
          "object-src 'none'; base-uri 'none'")


class Handler(http.server.SimpleHTTPRequestHandler):
    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower()) or super().guess_type(path)

    def end_headers(self):
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Content-Security-Policy", POLICY)
        super().end_headers()

    def send_packed(self, path):
        taken = {e.split(";")[0].strip().lower() for e in self.headers.get("Accept-Encoding", "").split(",")}
        for suffix, coding in PACKED:
            if coding in taken and os.path.isfile(path + suffix):
                f = open(path + suffix, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", coding)
                self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
                self.end_headers()
                return f
        return None

    def send_head(self):
        wanted = self.headers.get("Range")
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not wanted and os.path.isfile(path):
            packed = self.send_packed(path)
            if packed:
                return packed
        if not wanted or not os.path.isfile(path):
            return super().send_head()
        size = os.path.getsize(path)
        m = re.fullmatch(r"bytes=(\d*)-(\d*)", wanted.strip())
        if not m or (not m.group(1) and not m.group(2)):
            self.send_error(416, "Bad range")
            return None
        if m.group(1):
            first = int(m.group(1))
            last = int(m.group(2)) if m.group(2) else size - 1
        else:
            first = max(0, size - int(m.group(2)))
            last = size - 1
        last = min(last, size - 1)
        if first > last or first >= size:
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        f = open(path, "rb")
        f.seek(first)
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", f"bytes {first}-{last}/{size}")
        self.send_header("Content-Length", str(last - first + 1))
        self.end_headers()
        self._range_left = last - first + 1
        return f

    def copyfile(self, source, outputfile):
        left = getattr(self, "_range_left", None)
        if left is None:
            return super().copyfile(source, outputfile)
        self._range_left = None
        while left > 0:
            chunk = source.read(min(65536, left))
            if not chunk:
                break
            outputfile.write(chunk)
            left -= len(chunk)

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a page mid-download is no fault of the site.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("folder", nargs="?", default=os.path.join(root, "build-web", "site"))
    ap.add_argument("--port", type=int, default=0)
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.folder, "index.html")):
        print(f"serve_web: no site in {a.folder}; build it with tools/build_web.sh", file=sys.stderr)
        return 2
    os.chdir(a.folder)
    server = Server(("127.0.0.1", a.port), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
