#!/usr/bin/python3
"""Plays the browser build in headless Chromium and checks what a player would see and keep.

    tests/web/browser_check.py BUILD_DIR [--shots DIR]

Serves BUILD_DIR (the page scripts/web builds) on 127.0.0.1, drives Chromium through its
debugging protocol and checks, in order:
  1. the title comes up and looks right (a few pixels of a page screenshot);
  2. level 1 replays its stored solution through the page hook and is won;
  3. after a reload of the page every preference saved by then is still there.
Exits 0 when all hold; otherwise prints what failed and exits 1.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import serve as webserve  # noqa: E402

WIDTH, HEIGHT = 1280, 720

# Title screen points that hold still and no cloud crosses (sky, a grave's cross, the Play and
# More buttons, the ground, the music button) and their colours in the desktop build; the
# browser's drawing may differ a little.
TITLE_PIXELS = [
    ((20, 20), (23, 17, 57)),
    ((234, 520), (30, 23, 67)),
    ((540, 410), (63, 154, 42)),
    ((560, 515), (63, 154, 42)),
    ((100, 650), (42, 32, 88)),
    ((85, 75), (92, 194, 60)),
]
PIXEL_TOLERANCE = 24


class Failure(Exception):
    pass


def serve(directory, port=0):
    """The page's own server (web/serve.py: compressed copies, cache headers), started."""
    server = webserve.server(directory, port)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """One headless Chromium with one page, driven over the debugging protocol."""

    def __init__(self, profile):
        exe = shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise Failure("chromium is not installed (scripts/setup-web installs it)")
        args = [exe, "--headless", "--no-first-run", "--no-default-browser-check",
                f"--user-data-dir={profile}", "--remote-debugging-port=0", "--remote-allow-origins=*",
                f"--window-size={WIDTH},{HEIGHT}", "--hide-scrollbars", "--mute-audio",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=no-user-gesture-required", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.time() > deadline or self.proc.poll() is not None:
                raise Failure("chromium did not start its debugging port")
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p.get("type") == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        # The page's own size, whatever the browser's window decorations take.
        self.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("method") == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"])
                self.console.append(text)
            elif msg.get("method") == "Runtime.exceptionThrown":
                self.console.append("exception: " + msg["params"]["exceptionDetails"].get("text", ""))
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise Failure(f"{method}: {msg['error']}")
                return msg.get("result", {})

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in r:
            return None
        return r["result"].get("value")

    def wait_for(self, expression, what, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.eval(expression)
            if value:
                return value
            time.sleep(0.25)
        raise Failure(f"timed out after {timeout} s waiting for {what}")

    def open(self, url):
        self.call("Page.navigate", url=url)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()


def pixel(png, x, y):
    out = subprocess.run(["convert", png, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                          f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return tuple(int(round(float(v))) for v in out.split(","))


def check_title(png):
    wrong = []
    for (x, y), want in TITLE_PIXELS:
        got = pixel(png, x, y)
        if max(abs(a - b) for a, b in zip(got, want)) > PIXEL_TOLERANCE:
            wrong.append(f"({x},{y}) is {got}, expected about {want}")
    if wrong:
        raise Failure("the title does not look right in " + png + ": " + "; ".join(wrong))


REPORT = "Module.shamble && Module.shamble.report()"


def scene_is(name):
    return f"(() => {{ const r = {REPORT}; return r && r.scene === '{name}'; }})()"


def run(build_dir, shots):
    server = serve(build_dir)
    base = f"http://127.0.0.1:{server.server_address[1]}/shamble.html?timer-frames"
    profile = tempfile.mkdtemp(prefix="shamble-browser-")
    browser = Browser(profile)
    try:
        browser.open(base)
        browser.wait_for(scene_is("MainMenu"), "the title scene", 90)
        time.sleep(2.5)  # the title's buttons settle
        title_png = os.path.join(shots, "web-title.png")
        browser.screenshot(title_png)
        check_title(title_png)
        print(f"browser: title shown and checked ({title_png})")

        if not browser.eval("Module.shamble.playSolution('level1')"):
            raise Failure("the page hook refused to start level1")
        report = browser.wait_for(
            f"(() => {{ const r = {REPORT}; return r && r.scene === 'level1' && r.game && r.game.isWin && r; }})()",
            "level 1 to be won", 120)
        time.sleep(3)  # the win panel comes up
        browser.screenshot(os.path.join(shots, "web-level1-won.png"))
        won = report["prefs"].get("levelPassed", 0)
        if won < 1:
            raise Failure(f"level 1 was won but levelPassed is {won}")
        browser.wait_for("Module.shamble.saved()", "the preferences to reach browser storage", 30)
        # The win writes several keys in one frame: copies to storage overlap, the last must land.
        saved = browser.eval(REPORT)["prefs"]
        print(f"browser: level 1 won by its stored solution (levelPassed {won})")

        browser.open(base)
        report = browser.wait_for(f"(() => {{ const r = {REPORT}; return r && r.scene && r; }})()",
                                  "the page after the reload", 90)
        lost = {k: v for k, v in saved.items() if report["prefs"].get(k) != v}
        if lost:
            raise Failure(f"after the reload these preferences are not as saved: {lost} "
                          f"(the page has {report['prefs']})")
        errors = [line["text"] for line in report["log"] if line["level"] == "error"]
        if errors:
            raise Failure("the reloaded page logged errors: " + "; ".join(errors))
        print("browser: the win is kept after a reload")
    except Failure:
        if browser.console:
            print("browser console:\n  " + "\n  ".join(browser.console[-30:]), file=sys.stderr)
        raise
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build_dir")
    ap.add_argument("--shots", default=tempfile.gettempdir(), help="folder for the page screenshots")
    a = ap.parse_args()
    if not os.path.exists(os.path.join(a.build_dir, "shamble.html")):
        print(f"browser: no shamble.html in {a.build_dir}: build it with scripts/web --build-only", file=sys.stderr)
        return 1
    os.makedirs(a.shots, exist_ok=True)
    try:
        run(a.build_dir, a.shots)
    except Failure as e:
        print(f"browser: FAILED: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
