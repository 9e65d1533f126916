#!/usr/bin/python3
"""Finishes the page after the program is linked: the build's version and file sizes in the page
(its loader's progress bar), the icons and web app manifest, the offline worker, and a gzip and a
brotli copy beside every file that compresses.

    web/package.py BUILD_DIR SOURCE_DIR

Run by the web preset's build after each link of shamble.html. Needs rsvg-convert, convert
(ImageMagick) and brotli (scripts/setup-web installs them).
"""
import base64
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# What the page loads, in the order its loader starts them. Their names carry the build's
# version as a query, so a new build is never mixed with an old one's files.
PROGRAM = ["shamble.js", "shamble.wasm", "shamble.data"]
ICON_SIZES = [48, 180, 192, 512]
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".ico", ".json")


def run(*cmd):
    try:
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except FileNotFoundError:
        sys.exit(f"web/package.py: {cmd[0]} is not installed (scripts/setup-web installs it)")
    except subprocess.CalledProcessError as e:
        sys.exit(f"web/package.py: {' '.join(cmd)} failed: {e.stderr.decode(errors='replace').strip()}")


def version_of(build):
    h = hashlib.sha256()
    for name in PROGRAM:
        with open(os.path.join(build, name), "rb") as f:
            h.update(f.read())
    return h.hexdigest()[:12]


def icons(build, source):
    out = os.path.join(build, "icons")
    os.makedirs(out, exist_ok=True)
    svg = os.path.join(source, "assets", "icons", "shamble.svg")
    shutil.copyfile(svg, os.path.join(out, "shamble.svg"))
    for n in ICON_SIZES:
        run("rsvg-convert", "-w", str(n), "-h", str(n), "-o", os.path.join(out, f"shamble-{n}.png"), svg)
    small = []
    for n in (16, 32):
        p = os.path.join(out, f".favicon-{n}.png")
        run("rsvg-convert", "-w", str(n), "-h", str(n), "-o", p, svg)
        small.append(p)
    run("convert", *small, os.path.join(out, "shamble-48.png"), os.path.join(build, "favicon.ico"))
    for p in small:
        os.remove(p)


def manifest(build):
    m = {
        "name": "Shamble",
        "short_name": "Shamble",
        "description": "A physics puzzle game: tap blocks away and lead the zombies to the brain.",
        "start_url": "shamble.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "any",
        "background_color": "#0b1020",
        "theme_color": "#0b1020",
        "icons": [{"src": f"icons/shamble-{n}.png", "sizes": f"{n}x{n}", "type": "image/png"} for n in (192, 512)]
        + [{"src": "icons/shamble.svg", "sizes": "any", "type": "image/svg+xml"}],
    }
    with open(os.path.join(build, "manifest.webmanifest"), "w") as f:
        json.dump(m, f, indent=1)


def page(build, version, sizes):
    path = os.path.join(build, "shamble.html")
    with open(path) as f:
        html = f.read()
    marker = "/*SHAMBLE_BUILD*/"
    if marker not in html:
        sys.exit("web/package.py: shamble.html has no build marker (is it made from web/shell.html?)")
    info = json.dumps({"version": version, "files": sizes}, separators=(",", ":"))
    html = html.replace(marker, f"var shambleBuild = {info};")
    # The loading screen's picture comes with the page: it is the first thing painted, before
    # any of the program's bytes, even on a slow line.
    with open(os.path.join(build, "icons", "shamble.svg"), "rb") as f:
        inline = "data:image/svg+xml;base64," + base64.b64encode(f.read()).decode()
    html = html.replace('<img src="icons/shamble.svg" alt="">', f'<img src="{inline}" alt="">')
    with open(path, "w") as f:
        f.write(html)


def worker(build, source, version):
    cached = ["shamble.html"] + [f"{n}?v={version}" for n in PROGRAM]
    cached += ["manifest.webmanifest", "favicon.ico", "icons/shamble.svg", "shamble-prover.js"]
    cached += [f"icons/shamble-{n}.png" for n in ICON_SIZES]
    with open(os.path.join(source, "web", "sw.js")) as f:
        js = f.read()
    js = js.replace("/*VERSION*/", json.dumps(version)).replace("/*FILES*/", json.dumps(cached))
    with open(os.path.join(build, "sw.js"), "w") as f:
        f.write(js)


def compress(build):
    names = ["shamble.html", "sw.js", "favicon.ico", "manifest.webmanifest", "shamble-prover.js"] + PROGRAM
    names += [os.path.join("icons", "shamble.svg")]
    for name in names:
        src = os.path.join(build, name)
        if not name.endswith(COMPRESSED):
            continue
        with open(src, "rb") as f:
            data = f.read()
        # A fixed time stamp: the same build gives the same bytes.
        with open(src + ".gz", "wb") as f:
            f.write(gzip.compress(data, compresslevel=9, mtime=0))
        run("brotli", "-f", "-q", "11", "-o", src + ".br", src)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, source = sys.argv[1], sys.argv[2]
    for name in PROGRAM + ["shamble.html"]:
        if not os.path.exists(os.path.join(build, name)):
            sys.exit(f"web/package.py: {name} is missing in {build}")
    version = version_of(build)
    sizes = {n: os.path.getsize(os.path.join(build, n)) for n in PROGRAM}
    icons(build, source)
    manifest(build)
    page(build, version, sizes)
    worker(build, source, version)
    compress(build)


if __name__ == "__main__":
    main()
