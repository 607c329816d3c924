#!/usr/bin/python3
# The browser build in headless Chromium: serves the site on this machine, plays it through
# DevTools (keys, touch, a gamepad stand-in) and reads the game's screen back from the canvas,
# comparing it with screens composed from the game's own pictures (tests/e2e/screen_check.py)
# and with the end of a SMALL match the desktop build plays (tests/web/small-match-end.bmp,
# written by the match tests). Also measures the site's size, the idle processor time and the
# time to the first frame.
#
#   browser_test.py SITE_DIR SINGLE_FILE_HTML OUTPUT_DIR [site|desktop|phone...]
#
# Runs every group of checks, or those named. Needs Debian's python3-selenium: run it with
# /usr/bin/python3. Prints PASS or FAIL for each check; keeps a screenshot of each failed one
# in OUTPUT_DIR, with phone.png (the phone page in a match). Exits 1 when any check failed.
import base64
import functools
import gzip
import http.server
import os
import struct
import sys
import threading
import time
import traceback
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
SITE_FILES = {"index.html", "index.js", "index.wasm"}
SITE_BUDGET = 500000
IDLE_SECONDS = 10
IDLE_BUDGET = 0.05  # of one core
IDLE_WAKE_MS = 150
STALL_SECONDS = 3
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


def expectScreen(driver, name, seconds=3):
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
    then lets go: one input step, since the next step comes 76 ms after this one. Returns the
    time from the press to the change, in ms."""
    before, pressedAt = driver.execute_script(
        "return [window.quadrille.framesShown, performance.now()]")
    press(driver, names, True)
    took = inPage(driver, CHANGE_SCRIPT, before, 3000, pressedAt)
    press(driver, names, False)
    expect(took is not None, "nothing changed on screen in 3 s with %s held" % "+".join(names))
    inPage(driver, STILL_SCRIPT, QUIET_FRAMES, 5000)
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
    driver.set_script_timeout(30)
    return driver


def addPageScript(driver, source):
    return driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                  {"source": source})["identifier"]


def load(driver, url):
    started = time.monotonic()
    driver.get(url)
    expectScreen(driver, "title:0", 10)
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
        expect(inPage(driver, STEP_SCRIPT, keys, QUIET_FRAMES, 3000) is not None,
               "no still screen within 3 s of %s held for one step (action %d)" % (
                   "+".join(keys), actions))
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
            10, lambda: "Play again did not reload the page into a fresh game")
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
            verdict = expectScreen(driver, screen, 5)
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
            got = waitUntil(lambda: scaleOf(driver)[0] == wanted and scaleOf(driver), 3,
                            lambda: "scale %s, not %d" % (scaleOf(driver)[0], wanted))
            scrolled = noScroll(driver)
            expect(scrolled == [0, 0, 0], "the page scrolled or is too wide: %s" % scrolled)
            return "window %dx%d (inner %dx%d): scale %g, canvas %gx%g" % (
                width, height, got[5], got[6], got[0], got[3], got[4])
        run.check("fit-%dx%d" % (width, height), refit)

    def wholeMatch():
        load(driver, url)
        started = time.monotonic()
        shot, actions = playSmallMatch(driver)
        played = time.monotonic() - started
        bannerAt = time.monotonic()
        # The banner holds 5 s; the title's marker is back on SMALL.
        expectScreen(driver, "title:0", 10)
        held = time.monotonic() - bannerAt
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
    def wakes():
        load(driver, url)
        took = []
        for key in ["ArrowDown", "ArrowUp"] * 2:
            time.sleep(0.8)
            took.append(oneStep(devtoolsKeys, driver, [key]))
        text = "the idle title's marker moved %s ms after each key" % ", ".join(
            "%.0f" % t for t in took)
        expect(max(took) <= IDLE_WAKE_MS, text + ": above %d ms" % IDLE_WAKE_MS)
        return text + "; " + expectScreen(driver, "title:0")
    run.check("idle-wakes-on-key", wakes)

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
                  3, lambda: "the page was not shown again")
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
        print("usage: browser_test.py SITE_DIR SINGLE_FILE_HTML OUTPUT_DIR [site|desktop|phone...]")
        return 2
    site, single, out = argv[1:4]
    groups = {"site": lambda run, url: siteCheck(run), "desktop": desktopChecks,
              "phone": phoneChecks}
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
