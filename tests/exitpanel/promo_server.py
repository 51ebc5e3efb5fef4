#!/usr/bin/env python3
"""A promotion server for the exit panel's tests, on 127.0.0.1 only.

The first path segment names what each slot gets, one scenario for all three or three separated by commas:
http://127.0.0.1:PORT/good,404,stall/drive/1.jpg is slot 1 of "good". The port is printed on the first line of
standard output. Every request path is appended to the --log file. The server ends when its parent ends.

Scenarios (for a slot's text and picture alike unless said):
  good       the bundled sample
  slow       the bundled sample after a pause
  stall      announces 10240 bytes, sends 1536 and then nothing more
  404, 500   that status
  slow404    a 404 after a pause
  flaky      500 for the first request of a path, the bundled sample after that
  truncated  announces more bytes than it sends, then closes
  huge       3 MB, chunked (no length announced)
  empty      an empty body
  notjpeg    picture: a PNG signature and HTML; text: the sample
  giant      picture: a JPEG header claiming 60000 x 60000 pixels; text: the sample
  markup     text: markup with scripts, links and other tags; picture: the sample
  badaddr    text: addresses that are not http(s) or carry shell characters; picture: the sample
  long       text: a web address of LONG_ADDRESS_LENGTH characters, longer than a slot shows; picture: the sample
"""

import argparse
import http.server
import os
import socket
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "..", "assets", "promo", "drive")
PAUSE_SECONDS = 0.6

MARKUP = {
    1: '<script>window.location="https://evil.example/steal"</script><img src=x onerror="alert(1)">',
    2: '<a href="javascript:alert(1)">https://play.google.com/store/apps/details?id=ok.two</a>',
    # Allowed markup around a real address: shown styled (the size held to the reader's limit) and opened.
    3: '<font color="#C0392B" size="400"><b>https://play.google.com/store/apps/details?id=ok.three</b></font>',
}
BAD_ADDRESSES = {
    1: "javascript:alert(document.cookie)",
    2: "file:///etc/passwd",
    3: "https://example.com/$(touch /tmp/pwned);`id`|rm -rf ~",
}

LONG_ADDRESS_LENGTH = 400


def long_address(slot):
    start = "https://play.google.com/store/apps/details?id=long.%d&referrer=" % slot
    return (start + "0123456789abcdef" * LONG_ADDRESS_LENGTH)[:LONG_ADDRESS_LENGTH]


def sample(slot, ext):
    with open(os.path.join(SAMPLES, "%d.%s" % (slot, ext)), "rb") as f:
        return f.read()


def giant_jpeg(data):
    """The sample with its frame header claiming 60000 x 60000 pixels."""
    out = bytearray(data)
    i = 2
    while i + 9 < len(out):
        if out[i] != 0xFF:
            break
        marker = out[i + 1]
        length = (out[i + 2] << 8) | out[i + 3]
        if marker in (0xC0, 0xC1, 0xC2):
            out[i + 5:i + 7] = (60000).to_bytes(2, "big")
            out[i + 7:i + 9] = (60000).to_bytes(2, "big")
            return bytes(out)
        i += 2 + length
    raise ValueError("no frame header in the sample")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    counts = {}
    counts_lock = threading.Lock()

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(self.server.log_path, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        with Handler.counts_lock:
            Handler.counts[self.path] = Handler.counts.get(self.path, 0) + 1
            count = Handler.counts[self.path]
        parts = self.path.split("/")
        # ['', scenarios, 'drive', 'N.ext']
        if len(parts) != 4 or parts[2] != "drive" or parts[3] not in ("1.txt", "2.txt", "3.txt", "1.jpg", "2.jpg", "3.jpg"):
            return self.status(404)
        slot = int(parts[3][0])
        ext = parts[3][2:]
        scenarios = parts[1].split(",")
        scenario = scenarios[0] if len(scenarios) == 1 else scenarios[slot - 1] if len(scenarios) == 3 else ""
        self.serve(scenario, slot, ext, count)

    def serve(self, scenario, slot, ext, count):
        body = sample(slot, ext)
        picture = ext == "jpg"
        if scenario == "good":
            return self.send_body(body)
        if scenario == "slow":
            time.sleep(PAUSE_SECONDS)
            return self.send_body(body)
        if scenario in ("404", "500"):
            return self.status(int(scenario))
        if scenario == "slow404":
            time.sleep(PAUSE_SECONDS)
            return self.status(404)
        if scenario == "flaky":
            return self.status(500) if count == 1 else self.send_body(body)
        if scenario == "stall":
            return self.stall()
        if scenario == "truncated":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body) + 5000))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return None
        if scenario == "huge":
            return self.huge()
        if scenario == "empty":
            return self.send_body(b"")
        if scenario == "notjpeg":
            return self.send_body(b"\x89PNG\r\n\x1a\n<html><body>not a picture</body></html>" if picture else body)
        if scenario == "giant":
            return self.send_body(giant_jpeg(body) if picture else body)
        if scenario == "markup":
            return self.send_body(body if picture else MARKUP[slot].encode("utf-8"))
        if scenario == "badaddr":
            return self.send_body(body if picture else BAD_ADDRESSES[slot].encode("utf-8"))
        if scenario == "long":
            return self.send_body(body if picture else long_address(slot).encode("utf-8"))
        return self.status(404)

    def status(self, code):
        message = b"no such promotion\n" if code == 404 else b"server trouble\n"
        self.send_response(code)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(message)))
        self.end_headers()
        self.wfile.write(message)

    def send_body(self, body):
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def stall(self):
        self.send_response(200)
        self.send_header("Content-Length", "10240")
        self.end_headers()
        self.wfile.write(b"\xff" * 1536)
        self.wfile.flush()
        self.close_connection = True
        # Holds the connection open, sending nothing, until the client goes away (or a minute passes).
        self.connection.settimeout(0.1)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            try:
                if self.connection.recv(1) == b"":
                    return
            except socket.timeout:
                continue
            except OSError:
                return

    def huge(self):
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        chunk = b"<b>x</b>" * 8192  # 64 KiB
        try:
            for _ in range(48):  # 3 MiB
                self.wfile.write(b"%x\r\n" % len(chunk) + chunk + b"\r\n")
            self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass  # the client gave up, as it should
        self.close_connection = True


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that gives up (as the app does on size limits and when a panel goes) is no error here.
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)


def watch_parent(parent):
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--log", required=True, help="file that receives every request path")
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.log_path = args.log
    open(args.log, "w").close()
    threading.Thread(target=watch_parent, args=(os.getppid(),), daemon=True).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
