#!/usr/bin/python3
"""Takes the screenshots of the browser front-end in docs/: the summary in a
desktop-sized chromium and a price entry on a phone-sized one (chromium's
mobile emulation, with touch), both on the sample folder.

    /usr/bin/python3 docs/web_screenshots.py BUILD_DIR
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402


def take(folder, keys, out, width, height, phone):
    program = bt.Program(folder)
    profile = tempfile.mkdtemp(dir=bt.BUILD, prefix="chromium-")
    browser = bt.start_browser(profile, width, height, phone=phone)
    try:
        browser.get(program.url)
        time.sleep(1)
        actions = bt.ActionChains(browser)
        for token in bt.key_tokens(keys):
            actions.send_keys(bt.NAMED.get(token, token))
        actions.perform()
        time.sleep(2)
        browser.save_screenshot(out)
    finally:
        browser.quit()
        program.stop()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    bt.BUILD = os.path.abspath(sys.argv[1])
    docs = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory(dir=bt.BUILD) as work:
        folder = bt.sample_folder(os.path.join(work, "data"))
        take(folder, "C2<Enter>FUNDS<Enter>", os.path.join(docs, "web-desktop.png"), 1280, 900,
             False)
        take(folder, "C1<Enter>FUNDS<Enter>24.5", os.path.join(docs, "web-phone.png"), 390, 844,
             True)


if __name__ == "__main__":
    main()
