#!/usr/bin/python3
"""Levels that travel in the browser build, as a phone's player meets them, in headless Chromium.

    tests/web/pack_check.py BUILD_DIR [--shots DIR]

Checks, in order:
  1. a level pack handed to the page (the page's upload and a drop on the canvas hand files over
     alike) is taken in, and every level is proven in the page's proof worker before it plays:
     two proven with their score and stars, one listed as not proven with why;
  2. after a reload of the page the pack and its proofs are still there;
  3. "Export all as a pack" in My levels, tapped with a finger, downloads a pack file that holds
     the player's level.
Exits 0 when all hold; otherwise prints what failed and exits 1.
"""
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_check as bc  # noqa: E402 (the browser, the server and the report helpers)

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "editor", "fixtures")
REPORT = "Module.shamble && Module.shamble.report()"


def pack_text():
    levels = []
    for name in ("wall.level", "tall.level", "no_win.level"):
        with open(os.path.join(FIXTURES, name)) as f:
            levels.append({"file": name, "level": json.load(f)})
    return json.dumps({"levelPack": 1, "title": "Walls", "author": "Ana", "levels": levels})


def packs(browser):
    text = browser.eval(f"JSON.stringify(({REPORT} || {{}}).packs || null)")
    return json.loads(text) if text else None


def check_proofs(p):
    got = [(l["file"], l["proof"]) for l in p[0]["levels"]]
    want = [("wall.level", "proven"), ("tall.level", "proven"), ("no_win.level", "not proven")]
    if got != want:
        raise bc.Failure(f"the pack's proofs are {got}, expected {want}")
    if not p[0]["levels"][2]["why"]:
        raise bc.Failure("the level that is not proven does not say why")


def tap(browser, path, what):
    point = browser.wait_for(f"Module.shamble.pointOf({json.dumps(path)})", what, 20)
    browser.touch(point[0], point[1])
    time.sleep(0.6)


def run(build_dir, shots):
    server = bc.serve(build_dir)
    base = f"http://127.0.0.1:{server.server_address[1]}/shamble.html?scene=LevelMenu&timer-frames"
    profile = tempfile.mkdtemp(prefix="shamble-packs-")
    downloads = tempfile.mkdtemp(prefix="shamble-downloads-")
    browser = bc.Browser(profile, phone=True)
    finished = False
    try:
        browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        browser.open(base)
        browser.wait_for(bc.scene_is("LevelMenu"), "level select", 90)
        browser.wait_for("!!Module.shambleTakeFiles", "the page's file handling", 30)
        browser.eval(f"Module.shambleTakeFiles([new File([{json.dumps(pack_text())}], 'walls.levelpack')])")
        browser.wait_for(f"(() => {{ const r = {REPORT}; return r && r.packs && r.packs.length && "
                         "r.packs[0].levels.every(l => l.proof !== 'waiting'); })()", "the pack's proofs", 300)
        check_proofs(packs(browser))
        browser.screenshot(os.path.join(shots, "web-packs.png"))
        print("browser: a pack handed to the page is taken in and each level proven in the proof worker")

        browser.wait_for("Module.shamble.saved()", "the pack to reach browser storage", 30)
        browser.open(base)
        browser.wait_for(bc.scene_is("LevelMenu"), "level select after the reload", 90)
        check_proofs(browser.wait_for(f"(() => {{ const r = {REPORT}; return r && r.packs && r.packs.length && r.packs; }})()",
                                      "the pack after the reload", 30))
        print("browser: the pack and its proofs are kept after a reload")

        # A level of the player's own, then My levels' export by finger.
        with open(os.path.join(FIXTURES, "wall.level")) as f:
            level = f.read()
        browser.eval("FS.mkdirTree ? FS.mkdirTree('/prefs/levels') : 0; "
                     f"FS.writeFile('/prefs/levels/wall.level', {json.dumps(level)}); true")
        tap(browser, "Canvas/btnMyLevels", "the My levels button")
        tap(browser, "Canvas/myLevels/panel/btnMyLevelsExport", "the export button")
        deadline = time.time() + 20
        target = os.path.join(downloads, "my-levels.levelpack")
        while not os.path.exists(target) and time.time() < deadline:
            time.sleep(0.25)
        if not os.path.exists(target):
            browser.screenshot(os.path.join(shots, "web-my-levels-export.png"))
            raise bc.Failure("no my-levels.levelpack was downloaded (see web-my-levels-export.png)")
        with open(target) as f:
            exported = json.load(f)
        if [l["file"] for l in exported.get("levels", [])] != ["wall.level"]:
            raise bc.Failure(f"the downloaded pack holds {exported.get('levels')}")
        browser.screenshot(os.path.join(shots, "web-my-levels-export.png"))
        print("browser: My levels' export downloads a pack of the player's levels")
        finished = True
    finally:
        if not finished and browser.console:
            print("browser console:\n  " + "\n  ".join(browser.console[-30:]), file=sys.stderr)
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(downloads, ignore_errors=True)


def main():
    return bc.main([run], __doc__)


if __name__ == "__main__":
    sys.exit(main())
