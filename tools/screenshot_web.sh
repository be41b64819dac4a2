#!/bin/sh
# Saves a picture of the page as it looks in use: headless Chromium opens
# the built page from its file, a short text goes into the input box, tone
# marks and readable text are chosen, a search by first letters marks its
# matches, and the page is captured into a PNG (docs/screenshot-web.png by
# default).
#
#   tools/screenshot_web.sh [OUTPUT.png]
#
# MIVORA_WEB_PAGE names the folder of the built page (default
# build-wasm/web, then build/wasm/web; tools/build_wasm.sh makes it). Needs
# chromium, chromium-driver and python3-selenium.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/docs/screenshot-web.png"}
page=${MIVORA_WEB_PAGE:-}
if [ -z "$page" ]; then
  for candidate in "$root/build-wasm/web" "$root/build/wasm/web"; do
    if [ -f "$candidate/index.html" ]; then page=$candidate; break; fi
  done
fi
if [ -z "$page" ] || [ ! -f "$page/index.html" ]; then
  echo "screenshot_web.sh: build the page first (tools/build_wasm.sh) or name its folder in MIVORA_WEB_PAGE" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
/usr/bin/python3 - "$root/tools" "$page" "$out" <<'PY'
import sys
import time
from pathlib import Path

sys.path.insert(0, sys.argv[1])
from chromium import chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

page, out = Path(sys.argv[2]).resolve(), sys.argv[3]
with chromium(width=1000, height=1180) as driver:
    driver.get(page.as_uri() + "/index.html")
    for _ in range(200):
        if driver.execute_script("return document.documentElement.dataset.ready === 'true'"):
            break
        time.sleep(0.05)
    else:
        sys.exit("screenshot_web.sh: the page did not start")
    driver.find_element(By.ID, "input").send_keys(
        "汉字转拼音，Hello 世界！\n银行行长在重庆。\n這個會議很重要。\n北京大学的会计一个人去西安。"
    )
    Select(driver.find_element(By.ID, "style")).select_by_value("marks")
    Select(driver.find_element(By.ID, "layout")).select_by_value("text")
    driver.find_element(By.ID, "joinWords").click()
    driver.find_element(By.ID, "toneSandhi").click()
    driver.find_element(By.ID, "search").send_keys("zhongqing")
    driver.find_element(By.ID, "search").send_keys("\n")
    driver.execute_script("document.activeElement.blur()")
    driver.save_screenshot(out)
print(out)
PY
