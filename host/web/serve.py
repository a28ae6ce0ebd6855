#!/usr/bin/env python3
"""Serves the built page (build/web/web) on 127.0.0.1, as any static web host would.

    python3 host/web/serve.py [FOLDER] [--port N]

Nothing the page needs is special: three files beside index.html (spotdiff.js, spotdiff.wasm,
spotdiff.data), with WebAssembly sent as application/wasm. No cross-origin isolation headers are
needed: the page starts no threads.
"""
import argparse
import functools
import http.server
import os
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


def start(folder, port=0):
    """A server on 127.0.0.1 in a thread of its own; its address is server.server_address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser()
    ap.add_argument("folder", nargs="?", default=os.path.join(root, "build", "web", "web"))
    ap.add_argument("--port", type=int, default=8080)
    a = ap.parse_args()
    server = start(a.folder, a.port)
    print(f"The game is at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops the server)",
          flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
