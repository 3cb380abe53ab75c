#!/usr/bin/python3
"""The browser front-end in Debian's chromium, headless, driven by
chromium-driver through Selenium: the page's canvas against the headless
snapshots of the same keys, the key bar and the text field, the program
switch, a reload, and what the server refuses.

    browser_test.py BUILD_DIR [unittest arguments, e.g. Screens]

Exits 77 (skipped) when chromium, its driver or Selenium is not installed.
"""
import base64
import http.client
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError:
    webdriver = None

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"
BUILD = None  # set from the command line

# The 16 colours of the screen, as the page draws them.
PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
COLOUR_OF_RGB = {rgb: i for i, rgb in enumerate(PALETTE)}

CHART = "C3<Enter>FUNDS<Enter><Enter>1<Enter>20<Enter>Y"


def palette_png_indices(path):
    """The colour numbers of a palette PNG as the snapshots write it
    (8 bits or fewer a pixel, not interlaced), row after row."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, width, height, depth = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert colour_type == 3 and interlace == 0 and depth <= 8, path
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    bpp = 1
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            up_left = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + pred) & 255
        per_byte = 8 // depth
        for x in range(width):
            byte = line[x // per_byte]
            shift = 8 - depth * (x % per_byte + 1)
            rows.append((byte >> shift) & ((1 << depth) - 1))
        previous = line
    return width, height, bytes(rows)


def key_tokens(script):
    """The keys of a key script: single characters and <Named> keys."""
    tokens, i = [], 0
    while i < len(script):
        if script[i] == "<":
            end = script.index(">", i)
            tokens.append(script[i:end + 1])
            i = end + 1
        else:
            tokens.append(script[i])
            i += 1
    return tokens


NAMED = {}
if webdriver:
    NAMED = {"<Enter>": Keys.ENTER, "<Esc>": Keys.ESCAPE, "<Up>": Keys.ARROW_UP,
             "<Down>": Keys.ARROW_DOWN, "<Left>": Keys.ARROW_LEFT, "<Right>": Keys.ARROW_RIGHT,
             "<PgUp>": Keys.PAGE_UP, "<PgDn>": Keys.PAGE_DOWN, "<Backspace>": Keys.BACKSPACE,
             "<Home>": Keys.HOME, "<End>": Keys.END, "<Tab>": Keys.TAB, "<Del>": Keys.DELETE}
    for n in range(1, 11):
        NAMED[f"<F{n}>"] = getattr(Keys, f"F{n}")


def sample_folder(where):
    subprocess.run([os.path.join(BUILD, "vtr_sample"), where], check=True,
                   stdout=subprocess.DEVNULL)
    return where


def snapshot(folder, keys, name, whole=False, program="vtrega4s"):
    """The picture of the headless snapshot NAME taken after `keys`, played on
    a copy of `folder`; with `whole`, also the lines of its .txt and .attr."""
    with tempfile.TemporaryDirectory(dir=BUILD) as work:
        copy = os.path.join(work, "run")
        shutil.copytree(folder, copy)
        subprocess.run([os.path.join(BUILD, program), "--headless", "--keys", "-",
                        "--screens", "snaps"], cwd=copy, input=(keys + f"<snap {name}>").encode(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        base = os.path.join(copy, "snaps", name)
        pixels = palette_png_indices(base + ".png")[2]
        if not whole:
            return pixels
        with open(base + ".txt", encoding="utf-8") as t, open(base + ".attr") as a:
            return pixels, t.read().split("\n"), a.read().split("\n")


class Program:
    """vtrega4s (or `program`) --web on the loopback address, any free port,
    in `folder`."""

    def __init__(self, folder, *extra, program="vtrega4s"):
        self.process = subprocess.Popen(
            [os.path.join(BUILD, program), "--web", "127.0.0.1:0", *extra], cwd=folder,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.url = self.process.stderr.readline().decode().strip()
        self.rest = []
        threading.Thread(target=lambda: self.rest.extend(self.process.stderr), daemon=True).start()
        assert self.url.startswith("http://127.0.0.1:"), self.url
        hostport = self.url[len("http://"):].split("/")[0]
        self.host, port = hostport.split(":")
        self.port = int(port)
        self.token = self.url.split("token=")[1]

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=20)
        self.process.stderr.close()

    def get(self, target, headers=None):
        connection = http.client.HTTPConnection(self.host, self.port, timeout=10)
        connection.request("GET", target, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response.status, dict(response.getheaders()), body


def start_browser(profile, width=1024, height=900, phone=False):
    options = webdriver.ChromeOptions()
    if phone:  # a phone's screen, with touch
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": width, "height": height, "pixelRatio": 1, "touch": True}})
    for flag in ["--headless", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-dev-shm-usage", f"--user-data-dir={profile}",
                 f"--window-size={width},{height}"]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # chromium's sandbox refuses to run as root
    options.binary_location = CHROMIUM
    return webdriver.Chrome(service=Service(DRIVER), options=options)


class PageTest(unittest.TestCase):
    browser = None

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(dir=BUILD, prefix="chromium-")
        cls.browser = start_browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        self.work = tempfile.mkdtemp(dir=BUILD, prefix="web-")
        self.folder = sample_folder(os.path.join(self.work, "data"))
        self.programs = []
        handles = self.browser.window_handles
        for extra in handles[1:]:
            self.browser.switch_to.window(extra)
            self.browser.close()
        self.browser.switch_to.window(handles[0])

    def tearDown(self):
        for program in self.programs:
            program.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def start(self, *extra, program="vtrega4s"):
        copy = os.path.join(self.work, f"run{len(self.programs)}")
        shutil.copytree(self.folder, copy)
        program = Program(copy, *extra, program=program)
        self.programs.append(program)
        return program

    def open_page(self, program):
        self.browser.get(program.url)
        self.wait_until(lambda: self.browser.execute_script("return window.vtState().haveScreen"))

    def wait_until(self, condition, seconds=15, what="the condition"):
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            if condition():
                return
            time.sleep(0.05)
        self.fail(f"{what} did not come within {seconds} s")

    def canvas(self):
        """The colour numbers of the canvas, drawn with blinking text in its
        visible phase and no line cursor, as a snapshot is."""
        return self.canvas_as_painted(True, False)

    def canvas_as_painted(self, phase, cursor):
        """The colour numbers of the canvas drawn with blinking text and the
        line cursor in the given phases."""
        data = self.browser.execute_script(
            f"window.vtPaint({str(phase).lower()}, {str(cursor).lower()});"
            "const c = document.getElementById('screen');"
            "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "let s = ''; for (let i = 0; i < d.length; i += 8192)"
            "  s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));"
            "return [c.width, c.height, btoa(s)];")
        width, height, rgba = data[0], data[1], base64.b64decode(data[2])
        self.assertEqual((width, height), (640, 350))
        out = bytearray(width * height)
        for i in range(width * height):
            rgb = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2]
            out[i] = COLOUR_OF_RGB.get(rgb, 255)
        return bytes(out)

    def assert_screen(self, expected, what):
        until = time.monotonic() + 15
        shown = self.canvas()
        while shown != expected and time.monotonic() < until:
            time.sleep(0.1)
            shown = self.canvas()
        differ = sum(1 for a, b in zip(shown, expected) if a != b)
        self.assertEqual(differ, 0, f"{what}: {differ} pixels differ from the snapshot")

    def type_keys(self, script, browser=None):
        actions = ActionChains(browser or self.browser)
        for token in key_tokens(script):
            if token.lower().startswith("<alt-"):
                actions.key_down(Keys.ALT).send_keys(token[5].lower()).key_up(Keys.ALT)
            elif token in NAMED:
                actions.send_keys(NAMED[token])
            else:
                actions.send_keys(token)
        actions.perform()

    def focus_screen(self):
        self.browser.find_element(By.ID, "screen").click()


class Screens(PageTest):
    def test_the_canvas_is_the_snapshot_of_the_same_keys(self):
        cases = [
            ("drive question", ""),
            ("main menu", "C"),
            ("quit question, blinking", "C<Enter>"),
            ("summary", "C2<Enter>FUNDS<Enter>"),
            ("chart", CHART),
            ("indicator page", CHART + "I"),
            ("line cursor", CHART + "L<Right><Right><Up>"),
            ("line cursor mark", CHART + "L<Right><Alt-B>"),
            ("price entry", "C1<Enter>FUNDS<Enter>24.5"),
        ]
        for what, keys in cases:
            with self.subTest(what):
                expected = snapshot(self.folder, keys, "s")
                program = self.start()
                self.open_page(program)
                self.focus_screen()
                self.type_keys(keys)
                self.assert_screen(expected, what)
                program.stop()

    def test_blinking_text_and_the_line_cursor_in_their_other_phase(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys("C<Enter>")
        shown, _, attr = snapshot(self.folder, "C<Enter>", "s", whole=True)
        self.assert_screen(shown, "quit question")
        # The blinking cells show their background alone; the rest stays.
        hidden = bytearray(shown)
        blinking = 0
        for row in range(25):
            for col in range(80):
                fg, bg, blink = attr[row][3 * col:3 * col + 3]
                if blink != "*":
                    continue
                blinking += 1
                for y in range(14):
                    at = (row * 14 + y) * 640 + col * 8
                    hidden[at:at + 8] = bytes([int(bg, 16)] * 8)
        self.assertGreater(blinking, 0)
        self.assertEqual(self.canvas_as_painted(False, False), bytes(hidden))

        self.type_keys("N")
        self.type_keys("1<Enter>FUNDS<Enter>24.")
        shown, text, attr = snapshot(self.folder, "C<Enter>N1<Enter>FUNDS<Enter>24.", "s",
                                     whole=True)
        self.assert_screen(shown, "price entry")
        row = next(r for r, line in enumerate(text) if "TODAY'S PRICE:" in line)
        col = text[row].index("24.") + 3  # the cell after the typed text
        fg = int(attr[row][3 * col], 16)
        cursor = bytearray(shown)
        for y in (12, 13):
            at = (row * 14 + y) * 640 + col * 8
            cursor[at:at + 8] = bytes([fg] * 8)
        self.assertEqual(self.canvas_as_painted(True, True), bytes(cursor))

    def test_the_key_bar_and_the_text_field_type(self):
        program = self.start()
        self.open_page(program)
        field = self.browser.find_element(By.ID, "typing")
        field.send_keys("c")
        bar = {b.text: b for b in self.browser.find_elements(By.CSS_SELECTOR, "#keys button")}
        for label in ["2", "Enter"]:
            bar[label].click()
        field.send_keys("FUNDX")
        field.send_keys(Keys.BACKSPACE)  # the field is empty again: a key for the program
        field.send_keys("S")
        bar["Enter"].click()
        self.assert_screen(snapshot(self.folder, "c2<Enter>FUNDS<Enter>", "s"), "summary")
        for label in ["Esc"]:
            bar[label].click()
        keys = "c2<Enter>FUNDS<Enter><Esc>"
        self.assert_screen(snapshot(self.folder, keys, "s"), "after Esc")

    def test_the_key_bar_moves_and_marks_the_line_cursor(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys(CHART + "L")
        self.assert_screen(snapshot(self.folder, CHART + "L", "s"), "line cursor")
        bar = {b.text: b for b in self.browser.find_elements(By.CSS_SELECTOR, "#keys button")}
        for label in ["\u2192", "\u2192", "\u2191", "Alt-B", "\u2190", "Alt-S"]:
            bar[label].click()
        expected = snapshot(self.folder, CHART + "L<Right><Right><Up><Alt-B><Left><Alt-S>", "s")
        self.assert_screen(expected, "marked")

    def test_the_switch_to_the_utilities_and_back(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys("C4<Enter>")
        self.assert_screen(snapshot(self.folder, "C4<Enter>", "s"), "the utilities' menu")
        self.type_keys("7<Enter>")
        self.assert_screen(snapshot(self.folder, "C4<Enter>7<Enter>", "s"), "the main menu again")

    def test_a_reload_and_a_closed_page_keep_the_program_where_it_was(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys("C1<Enter>FUNDS<Enter>24.")
        self.assert_screen(snapshot(self.folder, "C1<Enter>FUNDS<Enter>24.", "s"), "mid-entry")
        self.browser.refresh()
        self.wait_until(lambda: self.browser.execute_script("return window.vtState().haveScreen"))
        self.assert_screen(snapshot(self.folder, "C1<Enter>FUNDS<Enter>24.", "s"), "reloaded")
        self.assertTrue(self.browser.execute_script("return window.vtState().control"))
        self.browser.get("about:blank")
        time.sleep(0.5)
        self.assertIsNone(program.process.poll(), "the program ended with its page")
        self.open_page(program)
        self.focus_screen()
        self.type_keys("5<Enter>")
        keys = "C1<Enter>FUNDS<Enter>24.5<Enter>"
        self.assert_screen(snapshot(self.folder, keys, "s"), "the next fund")

    def test_a_change_sends_what_changed_and_little_more(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        received = lambda: self.browser.execute_script("return window.vtState().received")
        self.type_keys("C1<Enter>FUNDS<Enter>24")
        self.assert_screen(snapshot(self.folder, "C1<Enter>FUNDS<Enter>24", "s"), "price entry")
        before = received()
        self.type_keys("5")
        self.assert_screen(snapshot(self.folder, "C1<Enter>FUNDS<Enter>245", "s"), "typed")
        self.assertLess(received() - before, 400, "bytes for one typed digit")

        program.stop()
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys(CHART + "L")
        self.assert_screen(snapshot(self.folder, CHART + "L", "s"), "line cursor")
        before = received()
        self.type_keys("<Right>")
        self.assert_screen(snapshot(self.folder, CHART + "L<Right>", "s"), "a step")
        # The lines that moved, not the picture (350 rows of 646 bytes).
        self.assertLess(received() - before, 16384, "bytes for a step of the line cursor")

    def test_the_utility_program_serves_its_own_screen(self):
        program = self.start(program="vtrutils")
        self.open_page(program)
        self.focus_screen()
        self.type_keys("C")
        self.assert_screen(snapshot(self.folder, "C", "s", program="vtrutils"), "vtrutils")

    def test_the_strip_shows_the_notice_and_the_bell_rings(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys("A2<Enter>")
        self.assert_screen(snapshot(self.folder, "A2<Enter>", "s"), "the disk question")
        folder = os.path.join(self.work, "run0", "A")
        notice = f"drive A is the folder {folder}, which does not exist"
        self.wait_until(lambda: self.browser.find_element(By.ID, "strip").text == notice,
                        what=f"the notice {notice!r} below the screen")
        self.wait_until(lambda: self.browser.execute_script("return window.vtState().bells") > 0,
                        what="the bell")

    def test_a_signal_ends_the_program_while_it_waits_for_a_key(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal.Signals(sig).name):
                program = self.start()
                self.open_page(program)
                program.process.send_signal(sig)
                self.assertEqual(program.process.wait(timeout=10), -sig)

    def test_a_save_goes_on_when_the_page_goes_away(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        prices = [str(11 + i) for i in range(10)]
        self.type_keys("C1<Enter>FUNDS<Enter>" + "".join(p + "<Enter>" for p in prices))
        self.type_keys("Y")
        self.browser.get("about:blank")  # gone at once, the save perhaps under way
        funds = os.path.join(self.work, "run0", "C", "FUNDS")

        def last_prices():
            with open(funds, newline="") as f:
                lines = f.read().split("\r\n")
            # After the count line, each fund's name and its 130 prices.
            return [lines[1 + k * 131 + 130] for k in range(10)]

        self.wait_until(lambda: last_prices() == prices, what="the saved prices")
        self.assertIsNone(program.process.poll(), "the program ended with its page")

    def test_the_strip_shows_a_pages_dates(self):
        dates = [f"2026-12-{d:02d}" for d in (1, 2, 3, 4, 7, 8, 9, 10, 11, 14, 15)]
        prices = [10 + d % 4 for d in range(11)]
        with open(os.path.join(self.folder, "C", "FUNDS"), "w", newline="") as f:
            f.write("1,11\r\n\"ALPHA\"\r\n" + "".join(f"{p}\r\n" for p in prices))
            f.write("\x1aDATES,11\r\n" + "".join(d + "\r\n" for d in dates))
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        chart = "C3<Enter>FUNDS<Enter><Enter>1<Enter>11<Enter>Y"
        self.type_keys(chart)
        self.assert_screen(snapshot(self.folder, chart, "s"), "chart")
        strip = lambda: self.browser.find_element(By.ID, "strip").text
        self.wait_until(lambda: strip() == "2026-12-01 to 2026-12-15", what="the chart's dates")
        self.type_keys("L")
        self.wait_until(lambda: strip().startswith("day "), what="the line cursor's day")
        day, date = strip()[len("day "):].split(": ")
        self.assertEqual(date, dates[int(day) - 1])

    def test_the_main_menu_exit_ends_the_program_and_the_page_says_so(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys("C<Enter>y")
        self.assertEqual(program.process.wait(timeout=20), 0)
        self.wait_until(lambda: self.browser.execute_script("return window.vtState().ended"),
                        what="the page's word that the program ended")


class Downloads(PageTest):
    def test_the_picture_is_the_snapshot_and_the_printer_file_its_bytes(self):
        with open(os.path.join(self.folder, "LPT1.PRN"), "wb") as f:
            f.write(b"PRINTED\r\n\x0c")
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys(CHART)
        expected = snapshot(self.folder, CHART, "s")
        self.assert_screen(expected, "chart")
        status, headers, body = program.get("/picture.png?token=" + program.token)
        self.assertEqual(status, 200)
        self.assertIn("attachment", headers.get("Content-Disposition", ""))
        picture = os.path.join(self.work, "picture.png")
        with open(picture, "wb") as f:
            f.write(body)
        self.assertEqual(palette_png_indices(picture)[2], expected)
        status, _, body = program.get("/printer.txt?token=" + program.token)
        self.assertEqual((status, body), (200, b"PRINTED\r\n\x0c"))

    def test_a_printer_command_has_no_file_to_download(self):
        program = self.start("--printer", "|cat >/dev/null")
        self.assertEqual(program.get("/printer.txt?token=" + program.token)[0], 404)


def upgrade_request(program, origin, token=None):
    """The status line of a WebSocket upgrade sent by hand."""
    token = program.token if token is None else token
    with socket.create_connection((program.host, program.port), timeout=10) as s:
        s.sendall((f"GET /socket?token={token}&client=x HTTP/1.1\r\n"
                   f"Host: {program.host}:{program.port}\r\n"
                   "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                   "Sec-WebSocket-Version: 13\r\n"
                   f"Origin: {origin}\r\n\r\n").encode())
        return s.recv(4096).split(b"\r\n")[0].decode()


class Security(PageTest):
    def test_without_the_token_nothing_is_served(self):
        program = self.start()
        wrong = "0" * len(program.token)
        for target in ["/", "/?token=" + wrong, "/?token=" + program.token[:-1],
                       "/?token=" + program.token + "0", "/page.js", "/page.js?token=" + wrong,
                       "/socket?token=" + wrong, "/picture.png", "/printer.txt?token=",
                       f"/?token={program.token}&token={wrong}"]:
            with self.subTest(target):
                self.assertIn(program.get(target)[0], (403, 404))
        for target in ["/", "/page.js", "/picture.png"]:
            with self.subTest(target):
                self.assertEqual(program.get(target)[0], 403)
        for target in ["/C/FUNDS", "/../C/FUNDS", "/VTRSETUP.40", "/LPT1.PRN", "/index.html",
                       "//etc/passwd", "/page.js/"]:
            with self.subTest(target):
                self.assertEqual(program.get(target + "?token=" + program.token)[0], 404)

    def test_the_page_carries_a_policy_of_its_own_files_only(self):
        program = self.start()
        status, headers, _ = program.get("/?token=" + program.token)
        self.assertEqual(status, 200)
        policy = headers["Content-Security-Policy"]
        self.assertIn("default-src 'none'", policy)
        self.assertIn("script-src 'self'", policy)
        self.assertNotIn("unsafe", policy)
        self.assertEqual(headers["Referrer-Policy"], "no-referrer")

    def test_the_socket_wants_the_pages_own_origin(self):
        program = self.start()
        own = f"http://{program.host}:{program.port}"
        self.assertIn(" 101 ", upgrade_request(program, own))
        for origin in ["http://evil.example", f"http://{program.host}:{program.port + 1}",
                       own + ".evil.example", "null", ""]:
            with self.subTest(origin):
                self.assertIn(" 403 ", upgrade_request(program, origin))
        self.assertIn(" 403 ", upgrade_request(program, own, token="1" * 32))

    def test_an_oversized_request_is_refused(self):
        program = self.start()
        with socket.create_connection((program.host, program.port), timeout=10) as s:
            s.sendall(f"GET /?token={program.token} HTTP/1.1\r\nHost: x\r\n".encode())
            try:
                s.sendall(b"X-Filler: " + b"a" * 200000 + b"\r\n\r\n")
            except OSError:
                pass  # closed while sending: refused
            answer = s.recv(4096)
        self.assertFalse(answer.startswith(b"HTTP/1.1 200"), answer[:80])
        self.assertEqual(program.get("/?token=" + program.token)[0], 200)
        with socket.create_connection((program.host, program.port), timeout=10) as s:
            s.sendall(f"POST /?token={program.token} HTTP/1.1\r\nHost: x\r\n"
                      "Content-Length: 5\r\n\r\nhello".encode())
            self.assertFalse(s.recv(4096).startswith(b"HTTP/1.1 200"))

    def test_an_idle_connection_is_closed_and_a_connection_asks_a_bounded_number(self):
        program = self.start()
        with socket.create_connection((program.host, program.port), timeout=30) as s:
            started = time.monotonic()
            self.assertEqual(s.recv(100), b"")  # closed by the server, having heard nothing
            self.assertLess(time.monotonic() - started, 25)
        connection = http.client.HTTPConnection(program.host, program.port, timeout=10)
        said = []
        for _ in range(100):
            connection.request("GET", "/icon.svg?token=" + program.token)
            response = connection.getresponse()
            response.read()
            said.append(response.getheader("Connection", "keep-alive").lower())
        connection.close()
        self.assertEqual(said[:99], ["keep-alive"] * 99)
        self.assertEqual(said[99], "close")

    def test_a_second_page_only_looks_on_until_it_takes_control(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        self.type_keys("C")
        menu = snapshot(self.folder, "C", "s")
        self.assert_screen(menu, "main menu")
        first = self.browser.current_window_handle
        self.browser.switch_to.new_window("tab")
        self.open_page(program)
        self.assert_screen(menu, "the second page")
        self.assertFalse(self.browser.execute_script("return window.vtState().control"))
        take = self.browser.find_element(By.ID, "take")
        self.assertTrue(take.is_displayed())
        self.focus_screen()
        self.type_keys("2<Enter>FUNDS<Enter>")
        time.sleep(1)
        self.assert_screen(menu, "the second page's keys ignored")
        take.click()
        self.wait_until(lambda: self.browser.execute_script("return window.vtState().control"))
        self.focus_screen()
        self.type_keys("2<Enter>FUNDS<Enter>")
        summary = snapshot(self.folder, "C2<Enter>FUNDS<Enter>", "s")
        self.assert_screen(summary, "the second page in control")
        self.browser.switch_to.window(first)
        self.wait_until(lambda: not self.browser.execute_script("return window.vtState().control"),
                        what="the first page's word that it only looks on")
        self.assert_screen(summary, "the first page looking on")
        self.type_keys("<Esc>")
        time.sleep(1)
        self.assert_screen(summary, "the first page's keys ignored")

    def test_two_hundred_connections_at_once_leave_the_page_in_control(self):
        program = self.start()
        self.open_page(program)
        self.focus_screen()
        crowd = []
        try:
            for i in range(200):
                s = socket.create_connection((program.host, program.port), timeout=10)
                if i % 2:
                    s.sendall(b"GET /?token=")  # a request that never ends
                crowd.append(s)
            self.type_keys("C2<Enter>FUNDS<Enter>")
            self.assert_screen(snapshot(self.folder, "C2<Enter>FUNDS<Enter>", "s"), "summary")
        finally:
            for s in crowd:
                s.close()
        self.assertIsNone(program.process.poll())
        self.wait_until(lambda: program.get("/?token=" + program.token)[0] == 200,
                        what="the page served again")


def main():
    global BUILD
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    BUILD = os.path.abspath(sys.argv[1])
    if webdriver is None or not os.path.exists(CHROMIUM) or not os.path.exists(DRIVER):
        print("chromium, chromium-driver or python3-selenium is not installed", file=sys.stderr)
        return 77
    program = unittest.main(argv=[sys.argv[0], *sys.argv[2:]], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
