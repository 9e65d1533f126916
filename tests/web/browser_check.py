#!/usr/bin/python3
"""Plays the browser build in headless Chromium and checks what a player would see and keep.

    tests/web/browser_check.py BUILD_DIR [--shots DIR]

Serves BUILD_DIR (the page scripts/web builds) with the page's own server (web/serve.py) on
127.0.0.1, drives Chromium through its debugging protocol and checks, in order:
  1. the title comes up and looks right (a few pixels of a page screenshot);
  2. level 1 replays its stored solution through the page hook and is won;
  3. after a reload of the page every preference saved by then is still there;
  F11, Alt+Enter and the title's fullscreen button each enter and leave fullscreen.
Then as a phone (390x844 at pixel ratio 3, touch, sound kept for a gesture):
  4. the canvas is the page's size times the pixel ratio from the first frame, the files came
     compressed, and no control of the title lies under the banner;
  5. the sound starts at the first touch;
  6. level 1 is won by a finger on its cracked block, and the win is there after a reload;
  7. with the network gone, a second visit still plays;
  8. a page whose browser has no IndexedDB still starts, keeps progress in memory and says so.
Exits 0 when all hold; otherwise prints what failed and exits 1.
"""
import argparse
import contextlib
import base64
import json
import os
import shutil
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
PHONE = (390, 844, 3)  # CSS pixels and pixel ratio

# Title screen points that hold still and no cloud crosses (sky, a grave's cross, the Play and
# More buttons, the ground beside the banner, the music button) and their colours in the
# desktop build; the browser's drawing may differ a little.
TITLE_PIXELS = [
    ((20, 20), (23, 17, 57)),
    ((170, 612), (30, 23, 67)),
    ((560, 372), (63, 154, 42)),
    ((560, 475), (63, 154, 42)),
    ((100, 700), (42, 32, 88)),
    ((48, 90), (92, 194, 60)),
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

    def __init__(self, profile, phone=False):
        exe = shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise Failure("chromium is not installed (scripts/setup-web installs it)")
        args = [exe, "--headless", "--no-first-run", "--no-default-browser-check",
                f"--user-data-dir={profile}", "--remote-debugging-port=0", "--remote-allow-origins=*",
                f"--window-size={WIDTH},{HEIGHT}", "--hide-scrollbars", "--mute-audio",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "about:blank"]
        if not phone:  # the phone keeps the browser's rule: no sound before the player's gesture
            args.insert(-1, "--autoplay-policy=no-user-gesture-required")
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
        if phone:
            self.call("Emulation.setDeviceMetricsOverride", width=PHONE[0], height=PHONE[1],
                      deviceScaleFactor=PHONE[2], mobile=True)
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        else:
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

    def key(self, key, code, vk, modifiers=0):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=vk,
                      modifiers=modifiers)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def touch(self, x, y):
        """A finger's tap at a point of the page, in CSS pixels from its top left."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        time.sleep(0.1)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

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


@contextlib.contextmanager
def session(build_dir, phone=False):
    """The page served on a free port and a fresh browser on it: (browser, origin). On a failure
    the console's last lines are printed."""
    server = serve(build_dir)
    profile = tempfile.mkdtemp(prefix="shamble-browser-")
    browser = Browser(profile, phone=phone)
    try:
        yield browser, f"http://127.0.0.1:{server.server_address[1]}"
    except Failure:
        if browser.console:
            print("browser console:\n  " + "\n  ".join(browser.console[-30:]), file=sys.stderr)
        raise
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


FULLSCREEN = "!!document.fullscreenElement"


def check_fullscreen(browser):
    """F11, Alt+Enter and the title's button each switch the whole page on and off."""
    def toggled(press, what):
        for want in (True, False):
            press()
            browser.wait_for(f"{FULLSCREEN} === {'true' if want else 'false'}", f"{what} to {'enter' if want else 'leave'} fullscreen", 5)

    def alt_enter():
        browser.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Alt", code="AltLeft", windowsVirtualKeyCode=18, modifiers=1)
        browser.key("Enter", "Enter", 13, modifiers=1)
        browser.call("Input.dispatchKeyEvent", type="keyUp", key="Alt", code="AltLeft", windowsVirtualKeyCode=18)

    point = browser.eval("Module.shamble.pointOf('UICanvas/btnFullscreen')")
    if not point:
        raise Failure("the title has no fullscreen button where the page may go fullscreen")
    toggled(lambda: browser.key("F11", "F11", 122), "F11")
    toggled(alt_enter, "Alt+Enter")
    toggled(lambda: browser.click(*point), "the fullscreen button")


def run(build_dir, shots):
    with session(build_dir) as (browser, origin):
        base = origin + "/shamble.html?timer-frames"
        browser.open(base)
        browser.wait_for(scene_is("MainMenu"), "the title scene", 90)
        time.sleep(2.5)  # the title's buttons settle
        title_png = os.path.join(shots, "web-title.png")
        browser.screenshot(title_png)
        check_title(title_png)
        print(f"browser: title shown and checked ({title_png})")
        check_fullscreen(browser)
        print("browser: F11, Alt+Enter and the fullscreen button each enter and leave fullscreen")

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


def overlaps(a, b):
    return min(a[0] + a[2], b[0] + b[2]) > max(a[0], b[0]) and min(a[1] + a[3], b[1] + b[3]) > max(a[1], b[1])


def phone_run(build_dir, shots):
    with session(build_dir, phone=True) as (browser, origin):
        page = origin + "/shamble.html?timer-frames"
        browser.open(page)
        browser.wait_for(scene_is("MainMenu"), "the title on the phone", 90)
        size = browser.eval("[Module.canvas.width, Module.canvas.height]")
        screen = browser.eval(REPORT)["screen"]
        want = [PHONE[0] * PHONE[2], PHONE[1] * PHONE[2]]
        if size != want or screen["size"] != want or screen["pixelsPerPoint"] != PHONE[2]:
            raise Failure(f"the phone's canvas is {size} (the game sees {screen['size']} at "
                          f"{screen['pixelsPerPoint']} a point), expected {want} at {PHONE[2]}")
        sizes = browser.eval("performance.getEntriesByType('resource').filter(e => /shamble\\.wasm/.test(e.name))"
                             ".map(e => [e.encodedBodySize, e.decodedBodySize])")
        if not sizes or not all(0 < enc < dec for enc, dec in sizes):
            raise Failure(f"the WebAssembly file did not come compressed (encoded, decoded: {sizes})")
        time.sleep(2.5)  # the banner loads
        screen = browser.eval(REPORT)["screen"]
        if not screen["banner"]:
            raise Failure("the title makes no room for the banner on the phone")
        under = [c["path"] for c in screen["controls"] if overlaps(c["rect"], screen["banner"])]
        if under:
            raise Failure("under the banner on the phone: " + ", ".join(under))
        browser.screenshot(os.path.join(shots, "web-phone-title.png"))
        print(f"browser: phone title at {size[0]}x{size[1]} from the first frame, compressed files, banner clear")

        browser.wait_for("Module.shamble.sound() !== 'none'", "the page's sound to be set up", 30)
        if browser.eval("Module.shamble.sound()") != "suspended":
            raise Failure("the page's sound ran before any gesture: the check would prove nothing")
        browser.touch(PHONE[0] / 2, PHONE[1] * 0.45)  # the sky between the logo and Play
        browser.wait_for("Module.shamble.sound() === 'running'", "the sound to start at the first touch", 10)
        print("browser: the sound started at the first touch")

        browser.open(origin + "/shamble.html?timer-frames&scene=level1")
        browser.wait_for(scene_is("level1"), "level 1 on the phone", 60)
        time.sleep(1.0)
        point = browser.eval("Module.shamble.pointOf('orangerRect')")
        if not point:
            raise Failure("level 1's cracked block is not on the screen")
        browser.touch(point[0], point[1])
        browser.wait_for(f"(() => {{ const r = {REPORT}; return r && r.game && r.game.isWin; }})()",
                         "level 1 to be won by touch", 60)
        browser.wait_for("Module.shamble.saved()", "the win to reach browser storage", 30)
        browser.open(page)
        report = browser.wait_for(f"(() => {{ const r = {REPORT}; return r && r.scene === 'MainMenu' && r; }})()",
                                  "the phone's page after the reload", 60)
        if report["prefs"].get("levelPassed", 0) < 1:
            raise Failure(f"the win by touch is lost after a reload: {report['prefs']}")
        print("browser: level 1 won by a finger on its cracked block, kept after a reload")

        browser.wait_for("navigator.serviceWorker && navigator.serviceWorker.controller !== null",
                         "the offline worker to take the page", 60)
        browser.call("Network.enable")
        browser.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        browser.open(page)
        browser.wait_for(scene_is("MainMenu"), "the title with no network", 60)
        browser.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        print("browser: a second visit plays with no network")

        browser.call("Page.addScriptToEvaluateOnNewDocument",
                     source="Object.defineProperty(window, 'indexedDB', {value: undefined});")
        browser.open(page)
        browser.wait_for(scene_is("MainMenu"), "the title without IndexedDB", 60)
        said = browser.eval("!document.getElementById('notice').hidden && document.getElementById('notice').textContent")
        if browser.eval("Module.shamble.storage()") != "memory" or not said:
            raise Failure("without IndexedDB the page does not say that progress is kept in memory only")
        print(f"browser: without IndexedDB the page starts and says: {said}")


def main(checks=None, doc=__doc__):
    """Runs the checks (default: this file's) on the build named on the command line."""
    ap = argparse.ArgumentParser(description=doc.splitlines()[0])
    ap.add_argument("build_dir")
    ap.add_argument("--shots", default=tempfile.gettempdir(), help="folder for the page screenshots")
    a = ap.parse_args()
    if not os.path.exists(os.path.join(a.build_dir, "shamble.html")):
        print(f"browser: no shamble.html in {a.build_dir}: build it with scripts/web --build-only", file=sys.stderr)
        return 1
    os.makedirs(a.shots, exist_ok=True)
    try:
        for check in checks or (run, phone_run):
            check(a.build_dir, a.shots)
    except Failure as e:
        print(f"browser: FAILED: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
