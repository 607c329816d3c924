#!/usr/bin/python3
# The browser build in headless Chromium: serves the site on this machine, plays it through
# DevTools (keys, touch, a gamepad stand-in) and reads the game's screen back from the canvas,
# comparing it with screens composed from the game's own pictures (tests/e2e/screen_check.py)
# and with the end of a SMALL match the desktop build plays (tests/web/small-match-end.bmp,
# written by the match tests). Taps on the touch buttons as short as a phone player's. The site
# as an app on a host of the test's own: Chromium's verdict on installing it, play with the
# host stopped, a rebuilt site on the next visit. The Computer control: switched with the mouse,
# keys and touch, the choice remembered, and the computer's answer to the player's first line
# that of the computer chosen (QUADRILLE_FIRST_ANSWER names the game's own first_answer, run by
# Node at QUADRILLE_NODE, which says what each computer answers). Also measures the site's size,
# the idle processor time and the time to the first frame.
#
#   browser_test.py SITE_DIR SINGLE_FILE_HTML OUTPUT_DIR
#                   [site|desktop|phone|taps|app|handheld|computer...]
#
# Runs every group of checks, or those named. Needs Debian's python3-selenium: run it with
# /usr/bin/python3. Prints PASS or FAIL for each check; keeps a screenshot of each failed one
# in OUTPUT_DIR, with phone.png and phone-landscape.png (the phone page upright and held sideways
# in a match, the browser page's pictures in docs/). Exits 1 when any check failed.
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import urllib.request
import zlib
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import screen_check as sc  # noqa: E402
import small_match as sm  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.options import Options  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

ASSETS = sc.Assets(os.path.join(HERE, "..", "..", "src", "assets"))
REFERENCE = os.path.join(HERE, "small-match-end.bmp")
SITE_FILES = {"index.html", "index.js", "index.wasm", "manifest.webmanifest", "service-worker.js",
              "icon-192.png", "icon-512.png", "icon-maskable-192.png", "icon-maskable-512.png"}
SITE_APP_SCRIPT = os.path.join(HERE, "..", "..", "cmake", "web", "site-app.cmake")
WEB_SOURCES = os.path.join(HERE, "..", "..", "src", "platform", "web")
SITE_BUDGET = 500000
IDLE_SECONDS = 10
IDLE_BUDGET = 0.05  # of one core
IDLE_WAKE_MS = 150
STALL_SECONDS = 3
# How long a wait for what the page shows or says may take before the check fails: far longer
# than it takes on an idle machine (well under a second), for a machine busy with other work.
PATIENCE = 20  # seconds
PATIENCE_MS = PATIENCE * 1000
CHROME_FLAGS = ["--headless=new", "--no-sandbox", "--force-color-profile=srgb",
                "--force-device-scale-factor=1"]


class CheckFailed(Exception):
    pass


def expect(ok, message):
    if not ok:
        raise CheckFailed(message)


# --- The site, served on this machine for the length of the test. ------------------------------
class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


# --- Pictures: the canvas, screenshots (PNG), the reference BMP. -------------------------------
def decodePng(data):
    """Width, height, bytes a pixel and the unfiltered rows of an 8-bit RGB or RGBA PNG."""
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", "the screenshot is not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            expect(depth == 8 and colour in (2, 6) and not interlace, "unexpected PNG format")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prior = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prior[i]
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                c = prior[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prior = line
    return w, h, bpp, rows


# The canvas's pixels, as RGBA or (`packed`) as the game's 16-bit values, little-endian; base64.
READ_CANVAS = """
const packed = arguments[0];
let data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 240).data;
if (packed) {
  const words = new Uint16Array(data.length / 4);
  for (let i = 0; i < words.length; i++) {
    const r = data[4 * i], g = data[4 * i + 1], b = data[4 * i + 2];
    words[i] = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
  }
  data = new Uint8Array(words.buffer);
}
let text = '';
for (let i = 0; i < data.length; i += 32768) {
  text += String.fromCharCode.apply(null, data.subarray(i, i + 32768));
}
return btoa(text);
"""


def canvasRgba(driver):
    return base64.b64decode(driver.execute_script(READ_CANVAS, False))


def canvasPicture(driver):
    words = array("H", base64.b64decode(driver.execute_script(READ_CANVAS, True)))
    if sys.byteorder != "little":
        words.byteswap()
    return sc.Picture(320, 240, list(words))


def screenshotPng(driver, clip=None):
    args = {"format": "png"}
    if clip:
        args["clip"] = dict(clip, scale=1)
    return base64.b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", args)["data"])


# --- Waiting inside the page, one animation frame at a time. -----------------------------------
# Each script gets its arguments and `done`; `frames` is the game's count of frames drawn.
WAIT_SCRIPT = """
const args = Array.from(arguments), done = args.pop();
const page = () => window.quadrille || {framesShown: 0};
const start = performance.now();
%s
"""

# Presses keys (synthetic events on window), waits until the game draws a frame, lets go of
# them, then waits until the screen has been still for some animation frames. Returns the time
# of the last frame drawn, or null when nothing was drawn in time.
STEP_SCRIPT = WAIT_SCRIPT % """
const [keys, quiet, timeout] = args;
const send = (type) => keys.forEach(code => window.dispatchEvent(new KeyboardEvent(type,
    {code: code, key: code === 'Space' ? ' ' : code, bubbles: true, cancelable: true})));
const before = page().framesShown;
send('keydown');
let pressed = true, seen = before, changedAt = start, still = 0;
(function tick() {
  const now = performance.now(), frames = page().framesShown;
  if (frames !== seen) { seen = frames; changedAt = now; still = 0; } else { still++; }
  if (pressed && frames !== before) { send('keyup'); pressed = false; }
  if (!pressed && still >= quiet) { done(changedAt); return; }
  if (now - start > timeout) { if (pressed) send('keyup'); done(null); return; }
  requestAnimationFrame(tick);
})();
"""

# Waits until the page shows a frame other than number `before`, or ends the game; returns the
# time since `since` (performance.now() in the page), or null.
CHANGE_SCRIPT = WAIT_SCRIPT % """
const [before, timeout, since] = args;
(function tick() {
  if (page().framesShown !== before || !document.getElementById('ended').hidden) {
    done(performance.now() - since); return;
  }
  if (performance.now() - start > timeout) { done(false); return; }
  requestAnimationFrame(tick);
})();
"""

# Sets up one input step of `kind` ('keys', 'touch' or 'pad') for `names`: window.testStep
# records the frame shown once the page has seen every key or finger of it go down (a pad's
# buttons are read by the game itself, at once), so that the step's frame is one drawn after
# the whole press: a key that came first may make a frame of its own (Space alone marks the
# dot). Keeps, in window.testPointers, the finger that last went down on each touch button.
# Returns [frames shown, performance.now()].
STEP_SETUP_SCRIPT = """
const [kind, names] = arguments;
if (!window.testStep) {
  window.testPointers = {};
  const seen = name => {
    const step = window.testStep;
    if (step.want.includes(name)) step.seen[name] = true;
    if (step.from === undefined && step.want.every(n => step.seen[n])) {
      step.from = window.quadrille.framesShown;
    }
  };
  window.addEventListener('keydown', e => {
    if (window.testStep.kind === 'keys') seen(e.code);
  }, true);
  window.addEventListener('pointerdown', e => {
    const button = e.target.closest ? e.target.closest('button') : null;
    if (!button) return;
    window.testPointers[button.getAttribute('aria-label')] = e.pointerId;
    if (window.testStep.kind === 'touch') seen(button.getAttribute('aria-label'));
  }, true);
}
const frames = window.quadrille.framesShown;
window.testStep = {kind: kind, want: names, seen: {},
                   from: kind === 'keys' || kind === 'touch' ? undefined : frames};
return [frames, performance.now()];
"""

# Waits until the page shows a frame drawn after the whole press that STEP_SETUP_SCRIPT set up,
# or ends the game, and then lets go at once of what `release` names: keys (their codes), the
# stand-in pad's buttons (their numbers) or touch buttons (their names). Returns the time since
# `since`, or null.
ONE_STEP_SCRIPT = WAIT_SCRIPT % """
const [timeout, since, release] = args;
function letGo() {
  (release.keys || []).forEach(code => window.dispatchEvent(new KeyboardEvent('keyup',
      {code: code, key: code === 'Space' ? ' ' : code, bubbles: true, cancelable: true})));
  (release.pad || []).forEach(i => { window.testPad.buttons[i] = 0; });
  (release.touch || []).forEach(name => {
    const button = document.querySelector('#touch button[aria-label="' + name + '"]');
    const id = window.testPointers[name];
    if (button && id !== undefined) {
      button.dispatchEvent(new PointerEvent('pointerup', {pointerId: id, bubbles: true}));
    }
  });
}
(function tick() {
  const from = window.testStep.from;
  if ((from !== undefined && page().framesShown !== from) ||
      !document.getElementById('ended').hidden) {
    letGo(); done(performance.now() - since); return;
  }
  if (performance.now() - start > timeout) { done(null); return; }
  requestAnimationFrame(tick);
})();
"""

# Waits until no frame has been drawn for `quiet` animation frames.
STILL_SCRIPT = WAIT_SCRIPT % """
const [quiet, timeout] = args;
let seen = -1, still = 0;
(function tick() {
  const frames = page().framesShown;
  if (frames !== seen) { seen = frames; still = 0; } else { still++; }
  if (still >= quiet) { done(true); return; }
  if (performance.now() - start > timeout) { done(false); return; }
  requestAnimationFrame(tick);
})();
"""

QUIET_FRAMES = 4  # the computer's replies come one an animation frame


def inPage(driver, script, *args):
    return driver.execute_async_script(script, *args)


def framesShown(driver):
    return driver.execute_script("return window.quadrille ? window.quadrille.framesShown : 0")


def waitUntil(what, seconds, describeLast):
    """Calls `what` until it returns a true value; fails after `seconds` with describeLast()."""
    deadline = time.monotonic() + seconds
    while True:
        value = what()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(describeLast())
        time.sleep(0.03)


# --- Screens. ---------------------------------------------------------------------------------
def shows(driver, name):
    """Whether the canvas shows the screen screen_check knows as `name`, and its verdict."""
    shot = canvasPicture(driver)
    if name.startswith("title:"):
        return sc.checkTitle(ASSETS, shot, int(name[6:]))
    if name == "match10-start":
        return sc.checkMatchStart(ASSETS, shot)
    return sc.checkMatchLine(ASSETS, shot)


def endedShown(driver):
    shown = driver.execute_script(
        "const e = document.getElementById('ended'), c = document.getElementById('screen');"
        "return !e.hidden && c.hidden && document.getElementById('ended-text').textContent;")
    if shown == "The game has ended.":
        return True, "the ended panel says: " + shown
    return False, "no ended panel with 'The game has ended.' (got %r)" % shown


def expectScreen(driver, name, seconds=PATIENCE):
    verdict = [None]

    def attempt():
        ok, verdict[0] = endedShown(driver) if name == "ended" else shows(driver, name)
        return ok
    waitUntil(attempt, seconds, lambda: verdict[0])
    return verdict[0]


# --- Input through DevTools: keys, touch and a stand-in gamepad. --------------------------------
KEY_CODES = {"ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40, "Space": 32,
             "Escape": 27}


def devtoolsKeys(driver, codes, down):
    for code in codes if down else reversed(codes):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "rawKeyDown" if down else "keyUp", "code": code,
            "key": " " if code == "Space" else code,
            "windowsVirtualKeyCode": KEY_CODES[code], "nativeVirtualKeyCode": KEY_CODES[code]})


def touchButtons(driver, names, down):
    points = []
    for i, name in enumerate(names if down else []):
        rect = driver.execute_script(
            "const r = document.querySelector('#touch button[aria-label=\"' + arguments[0] +"
            " '\"]').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];",
            name)
        points.append({"x": rect[0], "y": rect[1], "id": i})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                           {"type": "touchStart" if down else "touchEnd", "touchPoints": points})


PAD_BUTTON = {"Down": 13, "Action": 0}


def padButtons(driver, names, down):
    for name in names:
        driver.execute_script("window.testPad.buttons[arguments[0]] = arguments[1];",
                              PAD_BUTTON[name], 1 if down else 0)


def oneStep(press, driver, names):
    """Holds `names` with `press` (keys, touch or pad) until the game draws a frame or ends,
    then lets go: one input step, since the next step comes 76 ms after this one. The page lets
    go itself as soon as it shows the change (a key up, the pad's button, the finger lifted),
    however late a busy machine would bring the release sent from here, which follows. Returns
    the time from the press to the change, in ms."""
    kind, release = "other", {}
    if press is devtoolsKeys:
        kind, release = "keys", {"keys": names}
    elif press is padButtons:
        kind, release = "pad", {"pad": [PAD_BUTTON[name] for name in names]}
    elif press is touchButtons:
        kind, release = "touch", {"touch": names}
    pressedAt = driver.execute_script(STEP_SETUP_SCRIPT, kind, names)[1]
    press(driver, names, True)
    took = inPage(driver, ONE_STEP_SCRIPT, PATIENCE_MS, pressedAt, release)
    press(driver, names, False)
    expect(took is not None, "nothing changed on screen in %d s with %s held" % (
        PATIENCE, "+".join(names)))
    inPage(driver, STILL_SCRIPT, QUIET_FRAMES, PATIENCE_MS)
    return took


def noScroll(driver):
    return driver.execute_script(
        "const d = document.documentElement; return [window.scrollX, window.scrollY,"
        " d.scrollWidth - d.clientWidth];")


# --- The browser. -----------------------------------------------------------------------------
# Records when the game first drew on the canvas (ms from the start of navigation).
FIRST_FRAME_SCRIPT = """
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function () {
  if (window.firstFrameAt === undefined) window.firstFrameAt = performance.now();
  return put.apply(this, arguments);
};
"""

# A standard-mapping gamepad whose buttons the test sets in window.testPad.
PAD_SCRIPT = """
window.testPad = {connected: %s, buttons: new Array(17).fill(0), axes: [0, 0, 0, 0]};
navigator.getGamepads = function () {
  const pad = window.testPad;
  if (!pad.connected) return [null, null, null, null];
  return [{id: 'Test pad', index: 0, connected: true, mapping: 'standard',
           timestamp: performance.now(), axes: pad.axes.slice(),
           buttons: pad.buttons.map(v => ({pressed: v > 0.5, touched: v > 0, value: v}))},
          null, null, null];
};
"""


def startBrowser(width, height):
    options = Options()
    for flag in CHROME_FLAGS + ["--window-size=%d,%d" % (width, height)]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(PATIENCE + 30)  # longer than any wait in the page
    return driver


def addPageScript(driver, source):
    return driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                  {"source": source})["identifier"]


def load(driver, url):
    started = time.monotonic()
    driver.get(url)
    expectScreen(driver, "title:0")
    return time.monotonic() - started


def scaleOf(driver):
    return driver.execute_script(
        "const c = document.getElementById('screen'), r = c.getBoundingClientRect();"
        "return [Number(c.dataset.scale), r.x, r.y, r.width, r.height, window.innerWidth,"
        " window.innerHeight];")


def playSmallMatch(driver):
    """Plays SMALL as the match test's scripted human does, one input step an action, each
    decided on a still screen; returns the canvas at the banner and the number of actions."""
    reference = sm.readBmp24(REFERENCE)
    reader = sm.BoardReader(ASSETS, 8)

    def act(keys):
        expect(inPage(driver, STEP_SCRIPT, keys, QUIET_FRAMES, PATIENCE_MS) is not None,
               "no still screen within %d s of %s held for one step (action %d)" % (
                   PATIENCE, "+".join(keys), actions))
    actions = 0
    act(["Space"])
    while True:
        shot = canvasPicture(driver)
        if shot.pixels == reference.pixels:
            return shot, actions
        try:
            drawn, (cx, cy) = reader.read(shot.pixels)
            line = sm.chooseLine(drawn, reader.margin)
            expect(line is not None and actions < 2000, "no line left to draw")
        except (CheckFailed, sm.BoardError) as e:
            raise CheckFailed("after %d actions (%s) the screen is not the desktop build's last "
                              "frame: %s" % (actions, e, sm.differenceText(reference, shot)))
        act(sm.heldToward(line, cx, cy))
        actions += 1


# --- The checks. ------------------------------------------------------------------------------
class Run:
    def __init__(self, site, single, out):
        self.site, self.single, self.out = site, single, out
        self.driver = None
        self.failures = 0

    def check(self, name, body):
        """Runs one check: body() returns what to print; CheckFailed (or any error) fails it
        and keeps a screenshot."""
        started = time.monotonic()
        try:
            message = body()
            print("PASS: %s: %s (%.1f s)" % (name, message, time.monotonic() - started))
            return True
        except Exception as e:  # noqa: BLE001 - any error fails the check, not the run
            self.failures += 1
            reason = str(e) if isinstance(e, CheckFailed) else traceback.format_exc()
            print("FAIL: %s: %s" % (name, reason.strip()))
            if self.driver is not None:
                path = os.path.join(self.out, "failed-%s.png" % name)
                try:
                    open(path, "wb").write(screenshotPng(self.driver))
                    print("    screenshot: " + path)
                except Exception:  # noqa: BLE001
                    pass
            return False
        finally:
            sys.stdout.flush()


# Counts the page's requests for an animation frame in window.animationFrameWaits.
COUNT_FRAME_WAITS_SCRIPT = """
window.animationFrameWaits = 0;
const request = window.requestAnimationFrame;
window.requestAnimationFrame = function () {
  window.animationFrameWaits++;
  return request.apply(window, arguments);
};
"""
IDLE_COUNT_SECONDS = 2
IDLE_FRAME_WAITS = 3  # a pass waiting for every refresh would make about 120
STOPPED_SECONDS = 0.6  # about eight input steps


def framesAndWaits(driver):
    return driver.execute_script(
        "return [window.quadrille.framesShown, window.animationFrameWaits]")


def idleDrawsNothing(driver, url):
    """The idle title draws nothing and waits for no animation frame; a key then still moves
    the marker."""
    script = addPageScript(driver, COUNT_FRAME_WAITS_SCRIPT)
    try:
        load(driver, url)
        expect(inPage(driver, STILL_SCRIPT, QUIET_FRAMES, PATIENCE_MS),
               "the title never kept still")
        frames, waits = framesAndWaits(driver)
        time.sleep(IDLE_COUNT_SECONDS)
        framesAfter, waitsAfter = framesAndWaits(driver)
        text = "in %d s on the idle title: %d frames drawn, %d animation-frame waits" % (
            IDLE_COUNT_SECONDS, framesAfter - frames, waitsAfter - waits)
        expect(framesAfter == frames and waitsAfter - waits <= IDLE_FRAME_WAITS,
               text + ": above 0 frames or %d waits" % IDLE_FRAME_WAITS)
        oneStep(devtoolsKeys, driver, ["ArrowDown"])
        return text + "; then Down: " + expectScreen(driver, "title:1")
    finally:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                               {"identifier": script})


def largeMatch(driver, url):
    """A fresh page, into a LARGE match by keys, the widest board: the cursor has room to run
    before it stops at an edge. Returns the cursor's dot."""
    load(driver, url)
    for keys in (["ArrowDown"], ["ArrowDown"], ["Space"]):
        expect(inPage(driver, STEP_SCRIPT, keys, QUIET_FRAMES, PATIENCE_MS) is not None,
               "no still screen within %d s of %s" % (PATIENCE, keys[0]))
    drawn, dot = sm.BoardReader(ASSETS, 12).read(canvasPicture(driver).pixels)
    expect(not drawn, "the LARGE match starts with lines drawn: %s" % sorted(drawn))
    return dot


def cursorStopsLeft(driver, what):
    """After `what`, which lets go of Left: the cursor takes at most the one step already under
    way (not running on to the board's edge), then draws nothing more for STOPPED_SECONDS.
    Returns where it was when let go and where it stopped."""
    inPage(driver, WAIT_SCRIPT % "requestAnimationFrame(() => done(true));")
    letGo = sm.BoardReader(ASSETS, 12).read(canvasPicture(driver).pixels)[1]
    expect(inPage(driver, STILL_SCRIPT, QUIET_FRAMES, PATIENCE_MS),
           "the cursor still ran %d s after %s" % (PATIENCE, what))
    frames = framesShown(driver)
    time.sleep(STOPPED_SECONDS)
    drawn = framesShown(driver) - frames
    stopped = sm.BoardReader(ASSETS, 12).read(canvasPicture(driver).pixels)[1]
    expect(drawn == 0 and letGo[0] - stopped[0] <= 1 and letGo[1] == stopped[1],
           "after %s the cursor ran on from dot %d,%d to %d,%d (%d frames in the last %.1f s)"
           % ((what,) + letGo + stopped + (drawn, STOPPED_SECONDS)))
    return letGo, stopped


def keysLetGoOnBlur(driver, url):
    """Left held in a match, the page left for another tab and Left let go there: back on the
    page, the cursor stands still."""
    start = largeMatch(driver, url)
    before = framesShown(driver)
    devtoolsKeys(driver, ["ArrowLeft"], True)
    moved = inPage(driver, CHANGE_SCRIPT, before, PATIENCE_MS, 0)
    game = driver.current_window_handle
    driver.switch_to.new_window("tab")
    try:
        devtoolsKeys(driver, ["ArrowLeft"], False)
    finally:
        driver.close()
        driver.switch_to.window(game)
    expect(moved, "the cursor did not move with Left held")
    stopped = cursorStopsLeft(driver, "the page lost the focus with Left held")[1]
    return "the cursor went from dot %d,%d to %d,%d and stayed there" % (start + stopped)


def desktopChecks(run, url):
    """At 1280 x 1024: the first frame, the real-window test's screens, the scale, the whole
    match, idle time, a tab stalled in the background, the one-file page."""
    driver = run.driver = startBrowser(1280, 1024)
    addPageScript(driver, FIRST_FRAME_SCRIPT)

    def firstFrame():
        load(driver, url)
        at = driver.execute_script("return window.firstFrameAt")
        return "the title's first frame %.0f ms after navigation started" % at
    run.check("first-frame", firstFrame)

    keys = functools.partial(oneStep, devtoolsKeys)

    def playAgain(driver, names):
        driver.find_element(By.ID, "again").click()
        waitUntil(lambda: driver.execute_script(
            "const n = performance.getEntriesByType('navigation')[0];"
            "return n && n.type === 'reload' && document.getElementById('ended').hidden;"),
            PATIENCE, lambda: "Play again did not reload the page into a fresh game")
    # The real-window test's screens, typed as DevTools key events from a fresh page.
    screens = [
        ("title", None, None, "title:0"),
        ("down-to-normal", keys, ["ArrowDown"], "title:1"),
        ("match-start", keys, ["Space"], "match10-start"),
        ("human-and-computer-lines", keys, ["Space", "ArrowRight"], "match10-line"),
        ("escape-to-title", keys, ["Escape"], "title:0"),
        ("up-to-reboot", keys, ["ArrowUp"], "title:3"),
        ("reboot-ends", keys, ["Space"], "ended"),
        ("play-again", playAgain, [], "title:0"),
    ]
    # Each screen follows from the one before: the first failure ends the sequence.
    for name, press, names, screen in screens:
        def step(press=press, names=names, screen=screen):
            if press is not None:
                press(driver, names)
            verdict = expectScreen(driver, screen)
            scrolled = noScroll(driver)
            expect(scrolled == [0, 0, 0], "the page scrolled: x %d, y %d, %d px too wide"
                   % tuple(scrolled))
            return verdict + "; no scrolling"
        if not run.check("keys-" + name, step):
            break

    def sharpAt3():
        scale, x, y, w, h, _, _ = scaleOf(driver)
        expect((scale, w, h) == (3, 960, 720), "canvas scale %s, %gx%g px" % (scale, w, h))
        rgba = canvasRgba(driver)
        width, height, bpp, rows = decodePng(screenshotPng(
            driver, {"x": x, "y": y, "width": w, "height": h}))
        expect((width, height) == (960, 720), "screenshot %dx%d" % (width, height))
        for py in range(height):
            row = rows[py]
            for px in range(width):
                c = ((py // 3) * 320 + px // 3) * 4
                if row[px * bpp:px * bpp + 3] != rgba[c:c + 3]:
                    raise CheckFailed("screen pixel (%d,%d) is %s, game pixel (%d,%d) is %s" % (
                        px, py, tuple(row[px * bpp:px * bpp + 3]), px // 3, py // 3,
                        tuple(rgba[c:c + 3])))
        return "canvas 960x720 at (%g,%g); each game pixel a 3x3 square of its own colour" % (x, y)
    run.check("scale-3-sharp", sharpAt3)

    # The fit: the largest whole scale at which the page (header, canvas, footer) fits, at
    # most 4.
    for width, height, wanted in [(1920, 1080, 3), (2560, 1600, 4), (700, 600, 1),
                                  (1000, 800, 2), (1280, 1024, 3)]:
        def refit(width=width, height=height, wanted=wanted):
            driver.set_window_size(width, height)
            got = waitUntil(lambda: scaleOf(driver)[0] == wanted and scaleOf(driver), PATIENCE,
                            lambda: "scale %s, not %d" % (scaleOf(driver)[0], wanted))
            scrolled = noScroll(driver)
            expect(scrolled == [0, 0, 0], "the page scrolled or is too wide: %s" % scrolled)
            return "window %dx%d (inner %dx%d): scale %g, canvas %gx%g" % (
                width, height, got[5], got[6], got[0], got[3], got[4])
        run.check("fit-%dx%d" % (width, height), refit)

    # The banner's hold is timed by the page's own frame times: the banner's frame, the title's.
    def wholeMatch():
        load(driver, url)
        started = time.monotonic()
        driver.execute_script(FRAME_TIMES_SCRIPT)
        shot, actions = playSmallMatch(driver)
        played = time.monotonic() - started
        bannerAt = driver.execute_script("return window.frameTimes.slice(-1)[0]")
        # The banner holds 5 s; the title's marker is back on SMALL.
        expectScreen(driver, "title:0")
        held = (min(t for t in driver.execute_script("return window.frameTimes")
                    if t > bannerAt) - bannerAt) / 1000
        expect(held > 4.5, "the title came back %.1f s after the banner, not 5" % held)
        return ("%d actions in %.1f s; the banner frame equals %s pixel for pixel; the title "
                "came back after %.1f s" % (actions, played, os.path.basename(REFERENCE), held))
    run.check("whole-small-match", wholeMatch)

    def metrics():
        return {m["name"]: m["value"]
                for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}

    def idle():
        load(driver, url)
        driver.execute_cdp_cmd("Performance.enable", {})
        figures = []
        for where in ("title", "match"):
            if where == "match":
                oneStep(devtoolsKeys, driver, ["Space"])
            before = metrics()
            time.sleep(IDLE_SECONDS)
            after = metrics()
            busy = after["TaskDuration"] - before["TaskDuration"]
            share = busy / (after["Timestamp"] - before["Timestamp"])
            figures.append((where, busy, share))
        driver.execute_cdp_cmd("Performance.disable", {})
        text = "; ".join("%s: %.2f s busy in %d s (%.1f %%)" % (w, b, IDLE_SECONDS, 100 * s)
                         for w, b, s in figures)
        expect(all(s <= IDLE_BUDGET for _, _, s in figures),
               text + ": above %d %%" % (100 * IDLE_BUDGET))
        return text
    run.check("idle-cpu", idle)

    # An idle game waits for each refresh on a timer instead of an animation frame: a key must
    # still show on the canvas at once.
    # Timed in the page, from its key event to the frame drawn: on a busy machine DevTools may
    # hand the key on late.
    def wakes():
        load(driver, url)
        driver.execute_script(
            "window.keyTimes = [];"
            "window.addEventListener('keydown', () => window.keyTimes.push(performance.now()),"
            " true);")
        took = []
        for key in ["ArrowDown", "ArrowUp"] * 2:
            time.sleep(0.8)
            driver.execute_script(FRAME_TIMES_SCRIPT)
            oneStep(devtoolsKeys, driver, [key])
            keyAt = driver.execute_script("return window.keyTimes.slice(-1)[0]")
            took.append(driver.execute_script("return window.frameTimes[0]") - keyAt)
        text = "the idle title's marker moved %s ms after each key" % ", ".join(
            "%.0f" % t for t in took)
        expect(max(took) <= IDLE_WAKE_MS, text + ": above %d ms" % IDLE_WAKE_MS)
        return text + "; " + expectScreen(driver, "title:0")
    run.check("idle-wakes-on-key", wakes)
    run.check("idle-draws-nothing", lambda: idleDrawsNothing(driver, url))
    run.check("keys-let-go-on-blur", lambda: keysLetGoOnBlur(driver, url))

    # A background tab may stall the game: hidden, the page gets no animation frames, and
    # frozen, no timers either. Shown again, it plays on. Hidden and frozen here in a NORMAL
    # match, then played: down and up, and a line.
    def stalled():
        load(driver, url)
        oneStep(devtoolsKeys, driver, ["ArrowDown"])
        oneStep(devtoolsKeys, driver, ["Space"])
        expectScreen(driver, "match10-start")
        driver.minimize_window()
        try:
            driver.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "frozen"})
            time.sleep(STALL_SECONDS)
            driver.execute_cdp_cmd("Page.setWebLifecycleState", {"state": "active"})
        finally:
            driver.set_window_rect(0, 0, 1280, 1024)
        waitUntil(lambda: driver.execute_script("return document.visibilityState") == "visible",
                  PATIENCE, lambda: "the page was not shown again")
        for names in (["ArrowDown"], ["ArrowUp"], ["Space", "ArrowRight"]):
            oneStep(devtoolsKeys, driver, names)
        return "hidden and frozen %d s in a match, then: %s" % (
            STALL_SECONDS, expectScreen(driver, "match10-line"))
    run.check("stalled-tab-plays-on", stalled)

    def oneFile():
        load(driver, "file://" + os.path.abspath(run.single))
        oneStep(devtoolsKeys, driver, ["ArrowDown"])
        return expectScreen(driver, "title:1") + " (%s from disk)" % os.path.basename(run.single)
    run.check("one-file-page", oneFile)

    def gamepad(connectedAtLoad):
        def body():
            script = addPageScript(driver, PAD_SCRIPT % str(connectedAtLoad).lower())
            try:
                load(driver, url)
                if not connectedAtLoad:
                    time.sleep(1)  # the game is idle by then
                driver.execute_script("window.testPad.connected = true;")
                oneStep(padButtons, driver, ["Down"])
                expectScreen(driver, "title:1")
                oneStep(padButtons, driver, ["Action"])
                return "d-pad down moves the marker, button 0 starts a match: " + \
                    expectScreen(driver, "match10-start")
            finally:
                driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                       {"identifier": script})
        return body
    run.check("gamepad-at-load", gamepad(True))
    run.check("gamepad-after-load", gamepad(False))
    driver.quit()
    run.driver = None


def phoneChecks(run, url):
    """A 390 x 844 phone with touch: the controls, the fit, a match played by touch."""
    driver = run.driver = startBrowser(390, 844)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    touch = functools.partial(oneStep, touchButtons)

    def controls():
        load(driver, url)
        buttons = driver.find_elements(By.CSS_SELECTOR, "#touch button")
        names = [b.accessible_name for b in buttons]
        expect(sorted(names) == sorted(["Up", "Down", "Left", "Right", "Action", "Quit"]),
               "touch buttons named %s" % names)
        expect(all(b.tag_name == "button" and b.is_displayed() for b in buttons),
               "not every touch button is a visible <button>")
        scrolled = noScroll(driver)
        expect(scrolled[2] <= 0, "the page is %d px wider than the phone" % scrolled[2])
        scale = scaleOf(driver)
        return "buttons %s shown; canvas %gx%g px, no sideways scrolling" % (
            ", ".join(names), scale[3], scale[4])
    run.check("touch-controls", controls)

    for name, names, screen in [("down", ["Down"], "title:1"),
                                ("action", ["Action"], "match10-start"),
                                ("action-and-right", ["Action", "Right"], "match10-line")]:
        run.check("touch-" + name, lambda names=names, screen=screen: (
            touch(driver, names), expectScreen(driver, screen))[1])

    def phoneShot():
        path = os.path.join(run.out, "phone.png")
        open(path, "wb").write(screenshotPng(driver))
        return "the phone page in a match: " + path
    run.check("phone-screenshot", phoneShot)
    driver.quit()
    run.driver = None


def startPhone():
    """A 390 x 844 phone with touch, as a player holds it; the page logs its fingers."""
    driver = startBrowser(390, 844)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    addPageScript(driver, TOUCH_LOG_SCRIPT)
    return driver


# The page's own record of the fingers on its buttons, [type, time, button] in
# window.touchLog: when the page saw each finger go down and lift, which on a busy machine can
# be later than the test sent it, and a tap longer than the test meant.
TOUCH_LOG_SCRIPT = """
window.touchLog = [];
for (const type of ['pointerdown', 'pointerup', 'pointercancel']) {
  window.addEventListener(type, e => {
    const button = e.target.closest ? e.target.closest('button') : null;
    window.touchLog.push([type, performance.now(), button && button.getAttribute('aria-label')]);
  }, true);
}
"""


def fingerTimes(driver, name, since):
    """When the page saw a finger go down on `name` and lift, from entry `since` of its log."""
    log = driver.execute_script("return window.touchLog")[since:]
    downs = [t for kind, t, button in log if kind == "pointerdown" and button == name]
    ups = [t for kind, t, button in log if kind != "pointerdown" and button == name]
    expect(downs and ups, "the page saw no finger go down on %s and lift (%s)" % (name, log))
    return downs[0], ups[-1]


def buttonCentre(driver, name):
    x, y = driver.execute_script(
        "const r = document.querySelector('#touch button[aria-label=\"' + arguments[0] +"
        " '\"]').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2];",
        name)
    return {"x": x, "y": y}


class Touch:
    """What one finger on a button did, as the page saw it: when it went down and lifted
    (performance.now()), how long it stayed, and the times of the frames drawn from the press
    until the screen kept still after it lifted; `during` of them before it lifted, `after`
    after."""

    def __init__(self, downAt, upAt, frames):
        self.downAt, self.upAt, self.frames = downAt, upAt, frames
        self.length = upAt - downAt
        self.during = sum(1 for t in frames if t < upAt)
        self.after = len(frames) - self.during


AFTER_LIFT = 0.4  # seconds watched after a finger lifts, for a step that should not come


def touchFor(driver, name, seconds, until=None):
    """One finger on the touch button `name` for `seconds`. Then waits for `until()` (what the
    screen should show, when given), for AFTER_LIFT seconds and for a still screen, and returns
    the Touch."""
    driver.execute_script(FRAME_TIMES_SCRIPT)
    logged = len(driver.execute_script("return window.touchLog"))
    touchButtons(driver, [name], True)
    time.sleep(seconds)
    touchButtons(driver, [], False)
    lifted = time.monotonic()
    if until is not None:
        waitUntil(until, PATIENCE, lambda: "the screen did not change after a touch on %s" % name)
    time.sleep(max(0, lifted + AFTER_LIFT - time.monotonic()))
    expect(inPage(driver, STILL_SCRIPT, QUIET_FRAMES, PATIENCE_MS),
           "the screen did not keep still after a touch on %s" % name)
    downAt, upAt = fingerTimes(driver, name, logged)
    return Touch(downAt, upAt, driver.execute_script("return window.frameTimes"))


def titleMarker(driver):
    """The title entry marked on the canvas (0 SMALL ... 3 REBOOT), or None."""
    return next((m for m in range(4) if shows(driver, "title:%d" % m)[0]), None)


# Records when each frame is drawn on the page, in window.frameTimes; returns the time now.
FRAME_TIMES_SCRIPT = """
const page = window.quadrille;
let frames = page.framesShown;
window.frameTimes = [];
Object.defineProperty(page, 'framesShown', {
  configurable: true,
  get() { return frames; },
  set(value) { frames = value; window.frameTimes.push(performance.now()); },
});
return performance.now();
"""
# How long a finger stays on a direction before it counts as held and repeats (page.js).
TAP_MS = 280


def tapChecks(run, url):
    """Quick taps on the touch buttons, as short as a phone player's: each acts once."""
    driver = run.driver = startPhone()

    # The title's marker moves one entry a step, from SMALL round to REBOOT; each move is one
    # frame. A tap that a busy machine stretched to TAP_MS or more in the page (sent as 40 ms,
    # seen as 300) is a held finger there and may repeat: it is tapped again.
    def taps():
        load(driver, url)
        seen = []
        for ms in [40, 60, 80, 40, 60, 80, 120, 150, 200, 150, 200]:
            for _ in range(5):
                time.sleep(0.3)  # the game idles between taps, waiting on its timer
                marker = titleMarker(driver)
                expect(marker is not None, "the title shows no marker before a tap")
                touch = touchFor(driver, "Down", ms / 1000,
                                 until=lambda: titleMarker(driver) != marker)
                if touch.length < TAP_MS - 10:
                    break
                seen.append("%d ms (%.0f ms in the page: again)" % (ms, touch.length))
            else:
                raise CheckFailed("taps of %d ms lasted %d ms or more in the page five times "
                                  "over (%s)" % (ms, TAP_MS - 10, ", ".join(seen)))
            wanted = (marker + 1) % 4
            ok, verdict = shows(driver, "title:%d" % wanted)
            frames = len(touch.frames)
            seen.append("%d ms: %d frame(s)" % (ms, frames))
            expect(frames == 1 and ok, "a tap of %d ms on Down (%.0f ms in the page) drew %d "
                   "frame(s) (%s); it should move the marker once: %s" % (
                       ms, touch.length, frames, ", ".join(seen), verdict))
        return "each tap moved the marker once (%s)" % ", ".join(seen)
    run.check("touch-taps-act-once", taps)

    # A finger held moves once at once, then, once it counts as held (after 280 ms), repeats the
    # step at the game's pace, one a step (76 ms or a little more): 6 or 7 moves in 700 ms,
    # fewer on a busy machine, where the page's frames come late. It stops as soon as it lifts
    # (a frame may still show the step just before). Each move is one frame drawn.
    # The times are the page's own, from when it saw the finger go down.
    def hold():
        touch = touchFor(driver, "Up", 0.7)
        moves = [t - touch.downAt for t in touch.frames]
        text = "700 ms on Up (%.0f ms in the page): %d moves while held, %d after it lifted, " \
            "at %s ms" % (touch.length, touch.during, touch.after,
                          ", ".join("%.0f" % t for t in moves))
        expect(len(moves) >= 3 and touch.after <= 1, text)
        expect(moves[0] < TAP_MS, "the first move came %.0f ms after the press" % moves[0])
        expect(TAP_MS <= moves[1] <= TAP_MS + 200,
               "the first repeat came %.0f ms after the press, not soon after %d ms" % (
                   moves[1], TAP_MS))
        gaps = [b - a for a, b in zip(moves[1:], moves[2:])]
        expect(all(gap >= 70 for gap in gaps),
               "repeats %s ms apart, faster than the game's steps" % gaps)
        return text
    run.check("touch-hold-repeats", hold)

    # The game's passes keep their pace while a finger is down, when the browser holds the
    # page's timers back. Left does nothing on the title, so only the passes are seen.
    # On a busy machine the browser's animation frames come late too: the passes must keep up
    # with them, counted over the same time, whatever their pace.
    def paceKept():
        load(driver, url)
        time.sleep(0.5)
        driver.execute_script("""
            const page = window.quadrille, taken = page.inputStepsTaken;
            window.passTimes = [];
            window.animationFrameTimes = [];
            page.inputStepsTaken = function () {
              window.passTimes.push(performance.now());
              return taken.apply(this, arguments);
            };
            (function tick(t) {
              window.animationFrameTimes.push(performance.now());
              requestAnimationFrame(tick);
            })();""")
        touch = touchFor(driver, "Left", 0.3)
        end = min(touch.upAt, touch.downAt + 300)

        def longestGap(name):
            times = [touch.downAt] + [t for t in driver.execute_script("return window." + name)
                                      if touch.downAt < t < end] + [end]
            return len(times) - 2, max(b - a for a, b in zip(times, times[1:]))
        passes, gap = longestGap("passTimes")
        frames, frameGap = longestGap("animationFrameTimes")
        allowed = max(50, 1.5 * frameGap + 10)
        text = "%d passes in the first %.0f ms of a touch, at most %.0f ms apart (animation " \
            "frames: %d, at most %.0f ms apart)" % (passes, end - touch.downAt, gap, frames,
                                                     frameGap)
        expect(gap <= allowed and len(touch.frames) == 0, text + "; allowed %.0f ms" % allowed)
        return text
    run.check("touch-keeps-the-pace", paceKept)

    # Action held, then soon after a quick tap on Right: a line from the cursor's dot. Action
    # stays down in the game for as long as the finger holds it.
    # A Right that a busy machine stretched to a held finger in the page is tapped again, on a
    # fresh page.
    def actionThenTap():
        for _ in range(5):
            load(driver, url)
            touchFor(driver, "Down", 0.06, until=lambda: shows(driver, "title:1")[0])
            touchFor(driver, "Action", 0.06, until=lambda: shows(driver, "match10-start")[0])
            action, right = [buttonCentre(driver, name) for name in ("Action", "Right")]
            dispatch = functools.partial(driver.execute_cdp_cmd, "Input.dispatchTouchEvent")
            before, pressedAt, logged = driver.execute_script(
                "return [window.quadrille.framesShown, performance.now(), window.touchLog.length]")
            dispatch({"type": "touchStart", "touchPoints": [dict(action, id=0)]})
            # Action alone marks the cursor's dot: the game's first step with it held.
            expect(inPage(driver, CHANGE_SCRIPT, before, PATIENCE_MS, pressedAt) is not None,
                   "Action held did not mark the dot")
            dispatch({"type": "touchStart",
                      "touchPoints": [dict(action, id=0), dict(right, id=1)]})
            time.sleep(0.06)
            # Right's finger alone lifts (a move that leaves it out lifts nothing: Right would
            # stay down until the end, about as long as a finger counts as held).
            dispatch({"type": "touchEnd", "touchPoints": [dict(right, id=1)]})
            time.sleep(0.2)
            dispatch({"type": "touchEnd", "touchPoints": []})
            downAt, upAt = fingerTimes(driver, "Right", logged)
            if upAt - downAt < TAP_MS - 10:
                break
        else:
            raise CheckFailed("Right, tapped for 60 ms, lasted %d ms or more in the page five "
                              "times over" % (TAP_MS - 10))
        return "Action held, Right tapped for 60 ms (%.0f ms in the page) once it marked the " \
            "dot: %s" % (upAt - downAt, expectScreen(driver, "match10-line"))
    run.check("touch-action-held-right-tapped", actionThenTap)
    driver.quit()
    run.driver = None


# --- Phone pages by touch, held sideways and upright. ---------------------------------------
# The page's width and height in CSS pixels, device pixels a CSS pixel, and the size of a game
# pixel in device pixels: the largest that fits beside the buttons (sideways) or above them.
HANDHELD_SIZES = [(844, 390, 1, 1), (844, 390, 3, 4), (915, 412, 1, 1), (915, 412, 3, 5),
                  (390, 844, 1, 1), (390, 844, 3, 3), (360, 640, 1, 1), (360, 640, 3, 3)]
SMALLEST_BUTTON = 44  # CSS pixels a side, the least a fingertip hits reliably

# What a player sees of the page: its size against the window's, the canvas and each touch
# button's place, and whether the button is what a finger at its middle touches.
LAYOUT_SCRIPT = """
const box = e => { const r = e.getBoundingClientRect();
  return {x: r.left, y: r.top, right: r.right, bottom: r.bottom, w: r.width, h: r.height}; };
const d = document.documentElement, buttons = {};
document.querySelectorAll('#touch button').forEach(b => {
  const r = box(b), hit = document.elementFromPoint(r.x + r.w / 2, r.y + r.h / 2);
  r.onTop = hit !== null && b.contains(hit);
  buttons[b.getAttribute('aria-label')] = r;
});
return {width: innerWidth, height: innerHeight, ratio: devicePixelRatio,
        docWidth: d.scrollWidth, docHeight: d.scrollHeight, scrolled: [scrollX, scrollY],
        canvas: box(document.getElementById('screen')), buttons: buttons};
"""


def emulatePhone(driver, width, height, ratio):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})


def overlap(a, b):
    return a["x"] < b["right"] and b["x"] < a["right"] and a["y"] < b["bottom"] and \
        b["y"] < a["bottom"]


def expectHandheldLayout(driver, width, height, ratio, wanted):
    """The page fits the window; the canvas is `wanted` device pixels a game pixel; every touch
    button is big enough, wholly in the window and clear of the canvas and of the others, and
    sideways the pad is left of the canvas, Action and Quit right of it. Returns the layout."""
    page = driver.execute_script(LAYOUT_SCRIPT)
    expect((page["width"], page["height"], page["ratio"]) == (width, height, ratio),
           "the page is %gx%g at ratio %g" % (page["width"], page["height"], page["ratio"]))
    expect(page["docWidth"] <= width and page["docHeight"] <= height and
           page["scrolled"] == [0, 0], "the page is %dx%d in a %dx%d window, scrolled %s" % (
               page["docWidth"], page["docHeight"], width, height, page["scrolled"]))
    canvas = page["canvas"]
    across, down = canvas["w"] * ratio / 320, canvas["h"] * ratio / 240
    expect(abs(across - wanted) < 0.01 and abs(down - wanted) < 0.01,
           "the canvas is %gx%g CSS px: %.3f x %.3f device px a game pixel, not %d" % (
               canvas["w"], canvas["h"], across, down, wanted))
    buttons = page["buttons"]
    for name, b in buttons.items():
        expect(b["w"] >= SMALLEST_BUTTON and b["h"] >= SMALLEST_BUTTON,
               "%s is %gx%g" % (name, b["w"], b["h"]))
        expect(b["x"] >= 0 and b["y"] >= 0 and b["right"] <= width and b["bottom"] <= height
               and b["onTop"], "%s at %g,%g-%g,%g is not wholly in view" % (
                   name, b["x"], b["y"], b["right"], b["bottom"]))
        expect(not overlap(b, canvas), "%s overlaps the canvas" % name)
        for other, o in buttons.items():
            expect(other == name or not overlap(b, o), "%s overlaps %s" % (name, other))
    if width > height:
        for name in ("Up", "Left", "Right", "Down"):
            expect(buttons[name]["right"] <= canvas["x"], "%s is not left of the canvas" % name)
        for name in ("Action", "Quit"):
            expect(buttons[name]["x"] >= canvas["right"], "%s is not right of the canvas" % name)
    return page


def expectSharp(driver, canvas, ratio, scale):
    """Each game pixel on screen is a `scale` x `scale` square of device pixels in its own
    colour: found in a screenshot of the canvas and a pixel around it, where the page's
    background (no colour the game's 16-bit pixels can have) shows where the canvas begins."""
    rgba = canvasRgba(driver)
    width, height, bpp, rows = decodePng(screenshotPng(driver, {
        "x": canvas["x"] - 1, "y": canvas["y"] - 1, "width": canvas["w"] + 2,
        "height": canvas["h"] + 2}))
    background = bytes(rows[0][:3])
    column = (width // 2) * bpp
    inside = [y for y in range(height) if bytes(rows[y][column:column + 3]) != background]
    top, bottom = inside[0], inside[-1] + 1
    middle = rows[height // 2]
    inside = [x for x in range(width) if bytes(middle[x * bpp:x * bpp + 3]) != background]
    left, right = inside[0], inside[-1] + 1
    expect((right - left, bottom - top) == (320 * scale, 240 * scale),
           "the canvas shows as %dx%d device px, not %dx%d" % (
               right - left, bottom - top, 320 * scale, 240 * scale))
    for gy in range(240):
        line = b"".join(bytes(rgba[i:i + 3]) * scale for i in range(gy * 1280, (gy + 1) * 1280, 4))
        for py in range(gy * scale, (gy + 1) * scale):
            row = rows[top + py]
            shown = b"".join(bytes(row[x * bpp:x * bpp + 3]) for x in range(left, right)) \
                if bpp == 4 else bytes(row[left * 3:right * 3])
            if shown != line:
                px = next(x for x in range(320 * scale) if shown[3 * x:3 * x + 3] !=
                          line[3 * x:3 * x + 3])
                raise CheckFailed("device pixel (%d,%d) of the canvas is %s, game pixel (%d,%d)"
                                  " %s" % (px, py, tuple(shown[3 * px:3 * px + 3]), px // scale,
                                           gy, tuple(line[3 * px:3 * px + 3])))


def cursorDot(driver):
    return sm.BoardReader(ASSETS, 8).read(canvasPicture(driver).pixels)[1]


def touchMatch(driver, url):
    """A fresh page, played by touch into a SMALL match; returns the cursor's dot."""
    load(driver, url)
    oneStep(touchButtons, driver, ["Action"])
    drawn, dot = sm.BoardReader(ASSETS, 8).read(canvasPicture(driver).pixels)
    expect(not drawn, "the SMALL match starts with lines drawn: %s" % sorted(drawn))
    return dot


def fingerDown(driver, name):
    """Puts a finger on the touch button `name` and waits until the game has drawn a frame."""
    before = framesShown(driver)
    touchButtons(driver, [name], True)
    expect(inPage(driver, CHANGE_SCRIPT, before, PATIENCE_MS, 0),
           "nothing changed on screen in %d s with a finger on %s" % (PATIENCE, name))


def handheldChecks(run, url):
    """Phone pages with touch, sideways and upright, at 1 and 3 device pixels a CSS pixel: the
    whole game and every button in view without scrolling, the game as large as fits, play by
    touch; turning the phone, and a finger sliding off a button."""
    driver = run.driver = startBrowser(1000, 1000)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    for width, height, ratio, wanted in HANDHELD_SIZES:
        name = "handheld-%dx%d-ratio-%d" % (width, height, ratio)

        def layout(width=width, height=height, ratio=ratio, wanted=wanted):
            emulatePhone(driver, width, height, ratio)
            load(driver, url)
            canvas = expectHandheldLayout(driver, width, height, ratio, wanted)["canvas"]
            expectSharp(driver, canvas, ratio, wanted)
            return "canvas %gx%g CSS px at %g,%g, each game pixel %dx%d sharp device px; " \
                "six buttons in view, clear of it and of each other; no scrolling" % (
                    canvas["w"], canvas["h"], canvas["x"], canvas["y"], wanted, wanted)
        if not run.check(name, layout):
            continue

        # In a SMALL match the cursor goes round from the middle of the board. A touch is let go
        # of only once the game has drawn its first step, which on a busy machine may be late
        # enough for a second step: what counts is the way it went.
        def play():
            dots = [touchMatch(driver, url)]
            for direction, (dx, dy) in [("Right", (1, 0)), ("Down", (0, 1)), ("Left", (-1, 0)),
                                        ("Up", (0, -1))]:
                oneStep(touchButtons, driver, [direction])
                (x, y), (nx, ny) = dots[-1], cursorDot(driver)
                dots.append((nx, ny))
                steps = (nx - x) * dx + (ny - y) * dy
                expect(steps > 0 and (nx - x, ny - y) == (dx * steps, dy * steps),
                       "%s took the cursor from dot %d,%d to %d,%d" % (direction, x, y, nx, ny))
            return "Action starts SMALL; Right, Down, Left, Up take the cursor to " + \
                ", ".join("%d,%d" % d for d in dots)
        run.check(name + "-taps", play)

    # Turned sideways with a finger on Right in a match: the page is laid out as a handheld by
    # the next animation frame, and the cursor stops though the finger stays.
    def turning():
        emulatePhone(driver, 390, 844, 3)
        start = largeMatch(driver, url)
        fingerDown(driver, "Left")
        try:
            emulatePhone(driver, 844, 390, 3)
            inPage(driver, WAIT_SCRIPT % "requestAnimationFrame(() => done(true));")
            expectHandheldLayout(driver, 844, 390, 3, 4)
            letGo, stopped = cursorStopsLeft(driver, "the phone turned with a finger on Left")
        finally:
            touchButtons(driver, [], False)
        expect(cursorStopsLeft(driver, "the finger lifted")[1] == stopped, "the cursor moved on")
        return "laid out sideways by the next animation frame; the cursor went from dot " \
            "%d,%d to %d,%d and stayed there" % (start + stopped)
    run.check("handheld-turn-lets-go", turning)

    # A finger on Left slides off the button onto the game: the cursor stops.
    def slideOff():
        emulatePhone(driver, 390, 844, 2)
        start = largeMatch(driver, url)
        fingerDown(driver, "Left")
        try:
            canvas = driver.execute_script(LAYOUT_SCRIPT)["canvas"]
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchMove", "touchPoints": [{
                    "x": canvas["x"] + canvas["w"] / 2, "y": canvas["y"] + canvas["h"] / 2,
                    "id": 0}]})
            letGo, stopped = cursorStopsLeft(driver, "the finger slid off Left")
        finally:
            touchButtons(driver, [], False)
        expect(cursorStopsLeft(driver, "the finger lifted")[1] == stopped, "the cursor moved on")
        return "the cursor went from dot %d,%d to %d,%d and stayed there" % (start + stopped)
    run.check("touch-slide-off", slideOff)

    # The browser page's picture of the phone held sideways, the same moment as phone.png's.
    def landscapeShot():
        emulatePhone(driver, 844, 390, 2)
        load(driver, url)
        expect(inPage(driver, STEP_SCRIPT, ["ArrowDown"], QUIET_FRAMES, PATIENCE_MS) is not None,
               "no still screen within %d s of ArrowDown" % PATIENCE)
        oneStep(touchButtons, driver, ["Action"])
        oneStep(touchButtons, driver, ["Action", "Right"])
        expectScreen(driver, "match10-line")
        path = os.path.join(run.out, "phone-landscape.png")
        open(path, "wb").write(screenshotPng(driver))
        return "the phone held sideways in a match: " + path
    run.check("phone-landscape-screenshot", landscapeShot)
    driver.quit()
    run.driver = None


# --- The site as an app: installable, offline, updated. -------------------------------------
class RecordingHandler(QuietHandler):
    def __init__(self, *args, requests, **kwargs):
        self.requests = requests
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.requests.append(self.path)
        super().do_GET()


class AppHost:
    """A web host of the test's own on one port for the whole group: the site under /quadrille/
    (so the app must work below the host's root) and a page of the host outside it, away.html.
    It can be stopped, as a network gone, and started again with another build of the site.
    `requests` lists the paths asked for."""

    def __init__(self, site):
        self.root = tempfile.mkdtemp(prefix="quadrille-host-")
        open(os.path.join(self.root, "away.html"), "w").write(
            "<!doctype html><title>Elsewhere</title><p>Another page of the host.")
        self.port, self.server, self.requests = 0, None, []
        self.publish(site)
        self.start()

    def publish(self, site):
        shutil.rmtree(os.path.join(self.root, "quadrille"), ignore_errors=True)
        shutil.copytree(site, os.path.join(self.root, "quadrille"))

    def start(self):
        if self.server is not None:
            return
        handler = functools.partial(RecordingHandler, directory=self.root,
                                    requests=self.requests)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def url(self, path="quadrille/"):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.stop()
        shutil.rmtree(self.root, ignore_errors=True)


def rebuiltSite(site, folder, marker):
    """A copy of `site` with `marker` in its page, its service worker written again by the
    build's own step, as a build with that change would make it."""
    shutil.copytree(site, folder)
    page = os.path.join(folder, "index.html")
    text = open(page).read()
    expect("<title>Quadrille</title>" in text, "the site's page has no title to mark")
    open(page, "w").write(text.replace("<title>Quadrille</title>",
                                       "<title>Quadrille</title>\n" + marker, 1))
    cmake = os.environ.get("QUADRILLE_CMAKE", "cmake")
    subprocess.run([cmake, "-DSITE=" + folder, "-DWEB_DIR=" + WEB_SOURCES, "-P", SITE_APP_SCRIPT],
                   check=True, stdout=subprocess.DEVNULL)
    return folder


# The page's service worker once it controls the page, and the names of the caches of the
# host: [scriptURL or null, [cache names]].
WORKER_SCRIPT = WAIT_SCRIPT % """
const [timeout] = args;
(async function () {
  while (performance.now() - start < timeout) {
    const sw = navigator.serviceWorker;
    if (sw && sw.controller) {
      done([sw.controller.scriptURL, await caches.keys()]);
      return;
    }
    await new Promise(r => setTimeout(r, 50));
  }
  done([null, await caches.keys()]);
})();
"""

# Whether the page's service worker is active (navigator.serviceWorker.ready), and whether it
# controls the page: [active, controlled].
READY_SCRIPT = WAIT_SCRIPT % """
const [timeout] = args;
const sw = navigator.serviceWorker;
if (!sw) { done([false, false]); return; }
const timer = setTimeout(() => done([false, !!sw.controller]), timeout);
sw.ready.then(() => { clearTimeout(timer); done([true, !!sw.controller]); });
"""

# The host's caches and, per cache, the paths it keeps: {name: [paths]}.
CACHES_SCRIPT = WAIT_SCRIPT % """
(async function () {
  const all = {};
  for (const name of await caches.keys()) {
    const keys = await (await caches.open(name)).keys();
    all[name] = keys.map(r => new URL(r.url).pathname).sort();
  }
  done(all);
})();
"""


def appChecks(run, url):
    """The site as an app, on a host of its own: Chromium's verdict on the manifest and on
    installing it, play and the choice of computer with the host gone, a new build on the next
    visit, and the page from disk with no worker."""
    host = AppHost(run.site)
    driver = run.driver = startBrowser(1280, 1024)
    url = host.url()
    rebuilt = None
    try:
        def installable():
            load(driver, url)
            got = driver.execute_cdp_cmd("Page.getAppManifest", {})
            expect(got.get("url") == url + "manifest.webmanifest" and not got.get("errors"),
                   "the manifest at %s: errors %s" % (got.get("url"), got.get("errors")))
            errors = waitUntil(lambda: driver.execute_cdp_cmd(
                "Page.getInstallabilityErrors", {}), PATIENCE, lambda: "no answer")
            expect(errors.get("installabilityErrors") == [],
                   "Chromium says it cannot be installed: %s" % errors)
            manifest = json.loads(got["data"])
            fields = {k: manifest.get(k) for k in ("name", "start_url", "scope", "display")}
            expect(fields == {"name": "Quadrille", "start_url": "./", "scope": "./",
                              "display": "standalone"}, "manifest fields %s" % fields)
            icons = sorted((i["sizes"], i["purpose"]) for i in manifest["icons"])
            expect(icons == [("192x192", "any"), ("192x192", "maskable"), ("512x512", "any"),
                             ("512x512", "maskable")], "manifest icons %s" % icons)
            return "Chromium parses the manifest with no errors and finds nothing against " \
                "installing the site from %s" % url
        run.check("app-installable", installable)

        # The worker the first visit installed controls the next visit. The first visit may still
        # be loading when the worker starts, on a busy machine even this one: the worker then
        # takes over pages that have loaded, and the page is opened once more, as a player's
        # next visit.
        def offline():
            load(driver, url)
            active, controlled = inPage(driver, READY_SCRIPT, PATIENCE_MS)
            expect(active, "no service worker became active in %d s" % PATIENCE)
            if not controlled:
                load(driver, url)
            script, names = inPage(driver, WORKER_SCRIPT, PATIENCE_MS)
            expect(script == url + "service-worker.js",
                   "no service worker controls the page (caches %s)" % names)
            kept = inPage(driver, CACHES_SCRIPT)
            expect(len(kept) == 1, "caches %s" % sorted(kept))
            cache, paths = list(kept.items())[0]
            wanted = sorted(["/quadrille/"] + ["/quadrille/" + n for n in SITE_FILES
                                               if n != "service-worker.js"])
            expect(paths == wanted, "the cache %r keeps %s" % (cache, paths))
            host.stop()
            try:
                urllib.request.urlopen(url, timeout=2)
                raise CheckFailed("the host still answers")
            except OSError:
                pass
            driver.refresh()
            expectScreen(driver, "title:0")
            scale, _, _, w, h, _, _ = scaleOf(driver)
            expect((scale, w, h) == (3, 960, 720), "canvas scale %s, %gx%g px" % (scale, w, h))
            oneStep(devtoolsKeys, driver, ["ArrowDown"])
            return "with the host stopped the page loads from the cache %r at 3x, and %s" % (
                cache, expectScreen(driver, "title:1"))
        run.check("app-plays-offline", offline)

        # With the host still stopped, the Computer control loads the page again from the cache.
        def offlineChoice():
            driver.find_element(By.CSS_SELECTOR, "#computer [data-computer=strong]").click()
            verdict = expectComputer(driver, "strong", "reload")
            driver.find_element(By.CSS_SELECTOR, "#computer [data-computer=classic]").click()
            expectComputer(driver, "classic", "reload")
            return "with the host stopped, Strong and then Classic chosen, each time: " + verdict
        run.check("app-computer-offline", offlineChoice)

        # A visit while the host serves the build the player has, then a new build on the
        # host; the player leaves the page and comes back to it.
        def update():
            nonlocal rebuilt
            host.start()
            load(driver, url)
            before = inPage(driver, CACHES_SCRIPT)
            # The browser looks for a new worker after a visit; that look finds the same build.
            asked = len(host.requests)
            waitUntil(lambda: "/quadrille/service-worker.js" in host.requests[asked:], PATIENCE,
                      lambda: "the browser did not look for a new build after the visit")
            time.sleep(0.5)
            rebuilt = tempfile.mkdtemp(prefix="quadrille-rebuilt-")
            marker = '<meta name="quadrille-build" content="rebuilt">'
            host.publish(rebuiltSite(run.site, os.path.join(rebuilt, "site"), marker))
            # Leave the page for another of the host's, where the caches can be seen.
            driver.get(host.url("away.html"))
            waitUntil(lambda: (lambda now: len(now) == 1 and set(now) != set(before))(
                inPage(driver, CACHES_SCRIPT)), PATIENCE,
                lambda: "after leaving the page the caches are still %s" % sorted(
                    inPage(driver, CACHES_SCRIPT)))
            load(driver, url)
            expect(driver.execute_script(
                "return !!document.querySelector('meta[name=quadrille-build]')"),
                "the page of the old build was served")
            after = inPage(driver, CACHES_SCRIPT)
            expect(not set(before) & set(after), "old caches left: %s" % sorted(after))
            oneStep(devtoolsKeys, driver, ["ArrowDown"])
            return "the next visit is served the new page; caches %s replaced by %s; %s" % (
                sorted(before), sorted(after), expectScreen(driver, "title:1"))
        run.check("app-new-build-next-visit", update)

        def oneFile():
            load(driver, "file://" + os.path.abspath(run.single))
            state = driver.execute_script(
                "return [!!document.querySelector('link[rel=manifest]'),"
                " !!(navigator.serviceWorker && navigator.serviceWorker.controller)]")
            expect(state == [False, False], "from disk: manifest link, worker: %s" % state)
            oneStep(devtoolsKeys, driver, ["ArrowDown"])
            return "from disk: no manifest link, no worker; " + expectScreen(driver, "title:1")
        run.check("app-one-file-page-no-worker", oneFile)
    finally:
        driver.quit()
        run.driver = None
        host.close()
        if rebuilt:
            shutil.rmtree(rebuilt, ignore_errors=True)


# --- The choice of computer. --------------------------------------------------------------------
# The control's state: the computer the page gave the game, the buttons' pressed states, the
# stored choice and how the page was last loaded.
COMPUTER_STATE_SCRIPT = """
let stored;
try { stored = localStorage.getItem('quadrille.computer'); } catch (e) { stored = 'unavailable'; }
const nav = performance.getEntriesByType('navigation')[0];
return {computer: window.quadrille && window.quadrille.computer,
        pressed: Array.from(document.querySelectorAll('#computer button'), b =>
            b.textContent + '=' + b.getAttribute('aria-pressed')).join(' '),
        stored: stored, loads: nav ? nav.type : null, search: location.search};
"""
# A browser that keeps nothing for the page: local storage refuses every use.
NO_STORAGE_SCRIPT = """
Object.defineProperty(window, 'localStorage', {get() {
  throw new DOMException('The user denied storage', 'SecurityError'); }});
"""
# Where the control and its buttons are, whether each is the element under its own middle, and
# the touch buttons shown.
COMPUTER_LAYOUT_SCRIPT = """
const box = e => { const r = e.getBoundingClientRect();
  return {x: r.left, y: r.top, right: r.right, bottom: r.bottom, w: r.width, h: r.height}; };
const d = document.documentElement, buttons = {}, touch = {};
document.querySelectorAll('#computer button').forEach(b => {
  const r = box(b), hit = document.elementFromPoint(r.x + r.w / 2, r.y + r.h / 2);
  r.onTop = hit !== null && b.contains(hit);
  buttons[b.textContent] = r;
});
document.querySelectorAll('#touch button').forEach(b => {
  if (b.offsetParent !== null) touch[b.getAttribute('aria-label')] = box(b);
});
return {width: innerWidth, height: innerHeight, docWidth: d.scrollWidth,
        docHeight: d.scrollHeight, canvas: box(document.getElementById('screen')),
        footer: box(document.querySelector('footer')), buttons: buttons, touch: touch};
"""


def firstAnswers():
    """The player's first line that the game's two computers answer differently, and their
    answers, from the game's own first_answer: {"human": line, "classic": line, "strong": line},
    each line (x, y, vertical) as the board reader has them."""
    program = os.environ.get("QUADRILLE_FIRST_ANSWER")
    expect(program, "QUADRILLE_FIRST_ANSWER does not name the first_answer program")
    out = subprocess.run([os.environ.get("QUADRILLE_NODE") or "node", program], check=True,
                         stdout=subprocess.PIPE, text=True).stdout
    answers = {}
    for row in out.splitlines():
        name, kind, x, y = row.split()
        answers[name] = (int(x), int(y), 1 if kind == "v" else 0)
    return answers


def computerState(driver):
    return driver.execute_script(COMPUTER_STATE_SCRIPT)


def expectComputer(driver, computer, loads):
    """The page loaded again (`loads`: 'reload' or 'navigate') with the title on SMALL, and the
    control and the game on `computer`."""
    wanted = "Classic=%s Strong=%s" % (
        str(computer == "classic").lower(), str(computer == "strong").lower())
    waitUntil(lambda: (lambda state: state["loads"] == loads and state["computer"] == computer
                       and state["pressed"] == wanted)(computerState(driver)), PATIENCE,
              lambda: "not loaded again on %s: %s" % (computer, computerState(driver)))
    return expectScreen(driver, "title:0")


def firstAnswerOnPage(driver, line):
    """From the title with SMALL marked: starts the match, walks the cursor to `line` and draws
    it, one input step an action, and returns the computer's answer: the lines drawn besides."""
    reader = sm.BoardReader(ASSETS, 8)
    for actions in range(30):
        keys = ["Space"]
        if actions > 0:
            drawn, (cx, cy) = reader.read(canvasPicture(driver).pixels)
            if line in drawn:
                return sorted(drawn - {line})
            expect(not drawn, "lines %s drawn before the player's %s" % (sorted(drawn), line))
            keys = sm.heldToward(line, cx, cy)
        expect(inPage(driver, STEP_SCRIPT, keys, QUIET_FRAMES, PATIENCE_MS) is not None,
               "no still screen within %d s of %s held for one step" % (PATIENCE, "+".join(keys)))
    raise CheckFailed("the player's line %s was not drawn in 30 actions" % (line,))


def lineText(line):
    return "%s %d %d" % ("v" if line[2] else "h", line[0], line[1])


def expectAnswer(driver, answers, computer):
    got = firstAnswerOnPage(driver, answers["human"])
    expect(got == [answers[computer]], "the player drew %s; the %s computer answers %s, the "
           "page's game drew %s" % (lineText(answers["human"]), computer,
                                    lineText(answers[computer]), [lineText(g) for g in got]))
    return "the player drew %s, the %s computer answered %s" % (
        lineText(answers["human"]), computer, lineText(answers[computer]))


def pressKey(driver, code, key, vk, text=None):
    for kind in ("keyDown" if text else "rawKeyDown", "keyUp"):
        event = {"type": kind, "code": code, "key": key, "windowsVirtualKeyCode": vk,
                 "nativeVirtualKeyCode": vk}
        if text and kind == "keyDown":
            event["text"] = text
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)


def tabTo(driver, label):
    """Tabs from the start of the page until the Computer control's `label` button has the
    focus."""
    driver.execute_script("document.activeElement && document.activeElement.blur();")
    for _ in range(12):
        pressKey(driver, "Tab", "Tab", 9)
        if driver.execute_script("const e = document.activeElement; return e && "
                                 "e.closest('#computer') !== null && e.textContent") == label:
            return
    raise CheckFailed("Tab never brought the focus to %s" % label)


def expectComputerLayout(driver, what):
    """The control in view in the footer beside the Source and Licence links, its buttons the
    elements under their middles and clear of the canvas and of the touch buttons; the page does
    not scroll sideways."""
    page = driver.execute_script(COMPUTER_LAYOUT_SCRIPT)
    expect(page["docWidth"] <= page["width"], "%s: the page is %d px wide in %d" % (
        what, page["docWidth"], page["width"]))
    for name, b in page["buttons"].items():
        expect(b["x"] >= 0 and b["right"] <= page["width"] and b["y"] >= 0 and
               b["bottom"] <= page["docHeight"] and b["onTop"],
               "%s: %s at %g,%g-%g,%g is not wholly in the page" % (
                   what, name, b["x"], b["y"], b["right"], b["bottom"]))
        expect(not overlap(b, page["canvas"]), "%s: %s overlaps the canvas" % (what, name))
        for other, t in page["touch"].items():
            expect(not overlap(b, t), "%s: %s overlaps the touch button %s" % (what, name, other))
        footer = page["footer"]
        expect(footer["x"] <= b["x"] and b["right"] <= footer["right"] + 1 and
               footer["y"] <= b["y"] and b["bottom"] <= footer["bottom"] + 1,
               "%s: %s at %g,%g-%g,%g is outside the footer at %g,%g-%g,%g" % (
                   what, name, b["x"], b["y"], b["right"], b["bottom"], footer["x"],
                   footer["y"], footer["right"], footer["bottom"]))
    return page


def computerChecks(run, url):
    """The Computer control: its name and buttons; switched with the mouse, Enter, Space and a
    finger, each time the game starts again at the title with the computer chosen, which answers
    the player's first line as that computer does; the choice kept over a reload, on the
    one-file page, and in the address where the browser keeps no storage; its place on the
    desktop, on a phone upright and held sideways."""
    answers = firstAnswers()
    driver = run.driver = startBrowser(1280, 1024)

    def control():
        load(driver, url)
        group = driver.find_element(By.ID, "computer")
        buttons = group.find_elements(By.TAG_NAME, "button")
        got = (group.aria_role, group.accessible_name,
               [(b.accessible_name, b.get_attribute("aria-pressed")) for b in buttons])
        expect(got == ("group", "Computer", [("Classic", "true"), ("Strong", "false")]),
               "role, name and buttons %s" % (got,))
        footer = driver.find_element(By.TAG_NAME, "footer").text
        expect("Source" in footer and "Computer: Classic \u00b7 Strong" in footer,
               "the footer reads %r" % footer)
        state = computerState(driver)
        expect(state["computer"] == "classic" and state["stored"] is None,
               "a first visit: %s" % state)
        expectComputerLayout(driver, "desktop")
        return "a group named Computer in the footer (%r), Classic pressed; %s" % (
            footer, expectAnswer(driver, answers, "classic"))
    if not run.check("computer-control", control):
        driver.quit()
        run.driver = None
        return

    def switch(how, computer, press):
        def body():
            load(driver, url)
            oneStep(devtoolsKeys, driver, ["ArrowDown"])
            expectScreen(driver, "title:1")
            press()
            verdict = expectComputer(driver, computer, "reload")
            stored = computerState(driver)["stored"]
            expect(stored == computer, "the site keeps %r" % stored)
            return "%s: the page loaded again at the title (%s), kept %r; %s" % (
                how, verdict, stored, expectAnswer(driver, answers, computer))
        return body

    def click(label):
        return lambda: driver.find_element(
            By.CSS_SELECTOR, "#computer [data-computer=%s]" % label.lower()).click()
    run.check("computer-mouse-strong", switch("clicked Strong", "strong", click("Strong")))

    def remembered():
        driver.refresh()
        verdict = expectComputer(driver, "strong", "reload")
        return "after a reload: %s; %s" % (verdict, expectAnswer(driver, answers, "strong"))
    run.check("computer-remembered", remembered)

    def enter():
        tabTo(driver, "Classic")
        pressKey(driver, "Enter", "Enter", 13, "\r")
    run.check("computer-enter-classic", switch("Tab to Classic, Enter", "classic", enter))

    def space():
        tabTo(driver, "Strong")
        pressKey(driver, "Space", " ", 32, " ")
    run.check("computer-space-strong", switch("Tab to Strong, Space", "strong", space))

    def oneFile():
        page = "file://" + os.path.abspath(run.single)
        load(driver, page)
        first = computerState(driver)["computer"]
        expect(first == "classic", "from disk the page starts on %r" % first)
        click("Strong")()
        expectComputer(driver, "strong", "reload")
        driver.refresh()
        verdict = expectComputer(driver, "strong", "reload")
        return "%s from disk: Classic at first, Strong chosen and kept over a reload: %s; %s" % (
            os.path.basename(run.single), verdict, expectAnswer(driver, answers, "strong"))
    run.check("computer-one-file-page", oneFile)

    def noStorage():
        script = addPageScript(driver, NO_STORAGE_SCRIPT)
        try:
            load(driver, url)
            click("Strong")()
            verdict = expectComputer(driver, "strong", "navigate")
            state = computerState(driver)
            expect(state["search"] == "?computer=strong", "the address says %r" % state["search"])
            click("Classic")()
            expectComputer(driver, "classic", "navigate")
            return "storage refused: Strong chosen through the address (%s), %s; then Classic" \
                % (state["search"], verdict)
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                   {"identifier": script})
    run.check("computer-without-storage", noStorage)

    def desktopShot():
        load(driver, url)
        path = os.path.join(run.out, "computer-desktop.png")
        open(path, "wb").write(screenshotPng(driver))
        return "the page with the control: " + path
    run.check("computer-desktop-screenshot", desktopShot)
    driver.quit()

    # On a phone, upright and held sideways: in view, tapped with a finger.
    driver = run.driver = startBrowser(1000, 1000)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    for name, width, height, ratio in [("phone", 390, 844, 3), ("landscape", 844, 390, 3),
                                       ("landscape-ratio-1", 844, 390, 1)]:
        def phone(name=name, width=width, height=height, ratio=ratio):
            emulatePhone(driver, width, height, ratio)
            load(driver, url)
            page = expectComputerLayout(driver, name)
            path = os.path.join(run.out, "computer-%s.png" % name)
            open(path, "wb").write(screenshotPng(driver))
            target = "Strong" if computerState(driver)["computer"] == "classic" else "Classic"
            b = page["buttons"][target]
            point = {"x": b["x"] + b["w"] / 2, "y": b["y"] + b["h"] / 2, "id": 0}
            driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": "touchStart", "touchPoints": [point]})
            driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                   {"type": "touchEnd", "touchPoints": []})
            verdict = expectComputer(driver, target.lower(), "reload")
            return "%dx%d at ratio %d: the control in view (%s), a finger on %s: %s" % (
                width, height, ratio, path, target, verdict)
        run.check("computer-touch-" + name, phone)
    driver.quit()
    run.driver = None


def siteCheck(run):
    def body():
        names = set(os.listdir(run.site))
        expect(names == SITE_FILES, "the site holds %s" % sorted(names))
        sizes = {n: os.path.getsize(os.path.join(run.site, n)) for n in sorted(names)}
        packed = {n: len(gzip.compress(open(os.path.join(run.site, n), "rb").read(), 9))
                  for n in sorted(names)}
        plain, zipped = sum(sizes.values()), sum(packed.values())
        text = "%d bytes (%s), %d gzipped -9 (%s)" % (
            plain, ", ".join("%s %d" % i for i in sizes.items()), zipped,
            ", ".join("%s %d" % i for i in packed.items()))
        expect(plain <= SITE_BUDGET, text + ": above %d" % SITE_BUDGET)
        return text
    run.check("site-size", body)


def main(argv):
    if len(argv) < 4:
        print("usage: browser_test.py SITE_DIR SINGLE_FILE_HTML OUTPUT_DIR "
              "[site|desktop|phone|taps|app|handheld|computer...]")
        return 2
    site, single, out = argv[1:4]
    groups = {"site": lambda run, url: siteCheck(run), "desktop": desktopChecks,
              "phone": phoneChecks, "taps": tapChecks, "app": appChecks,
              "handheld": handheldChecks, "computer": computerChecks}
    chosen = argv[4:] or list(groups)
    os.makedirs(out, exist_ok=True)
    run = Run(site, single, out)
    server, url = serve(site)
    started = time.monotonic()
    try:
        for group in chosen:
            groups[group](run, url)
    finally:
        if run.driver is not None:
            run.driver.quit()
        server.shutdown()
        server.server_close()
    print("browser test took %.1f s" % (time.monotonic() - started))
    if run.failures:
        print("%d check(s) failed" % run.failures)
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
