"""The page in a real browser: headless Chromium loads it from a file and
from a static server, text is typed and pasted, options are switched by
keyboard and mouse, and the output box is read; a query typed into the
search box marks its matches in the input box. Also measures a paste of
1 MB and a key typed after it, and prints both."""

import functools
import http.server
import json
import os
import sys
import threading
import time
from pathlib import Path

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from chromium import chromium  # noqa: E402


def page_folder():
    folder = os.environ.get("MIVORA_WEB_PAGE")
    if not folder:
        pytest.fail("MIVORA_WEB_PAGE names no page: run the tests through CTest")
    return Path(folder)


def wait_for(driver, script, timeout=10.0):
    """Waits until script (a JavaScript expression) is true; the seconds it took."""
    started = time.perf_counter()
    while time.perf_counter() - started < timeout:
        if driver.execute_script("return " + script):
            return time.perf_counter() - started
        time.sleep(0.01)
    raise AssertionError(f"still false after {timeout} s: {script}")


OUTPUT = "document.getElementById('output').textContent"


def output(driver):
    return driver.execute_script("return " + OUTPUT)


def typed(driver, text):
    """Types text at the end of the input box and waits for its pinyin."""
    before = output(driver)
    driver.find_element(By.ID, "input").send_keys(text)
    wait_for(driver, OUTPUT + f" !== {before!r}")
    return output(driver)


@pytest.fixture(scope="module")
def browser(tmp_path_factory):
    downloads = tmp_path_factory.mktemp("downloads")
    with chromium(downloads=downloads) as driver:
        driver.downloads = downloads
        yield driver


def package_folder():
    folder = os.environ.get("MIVORA_JS_PACKAGE")
    if not folder:
        pytest.fail("MIVORA_JS_PACKAGE names no package: run the tests through CTest")
    return Path(folder)


def serve(folder):
    """A static server of folder on the loopback address; its base URL."""

    class Quiet(http.server.SimpleHTTPRequestHandler):
        # The package's core is an ES module, which browsers load only
        # with a JavaScript type.
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".mjs": "text/javascript"}

        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=httpd.serve_forever, daemon=True)
    thread.start()
    return httpd, f"http://127.0.0.1:{httpd.server_address[1]}/"


@pytest.fixture(scope="module")
def server():
    httpd, base = serve(page_folder())
    yield base
    httpd.shutdown()


@pytest.fixture(params=["file", "server"])
def page(request, browser, server):
    """The page, freshly loaded from a file or from the static server."""
    base = (page_folder().resolve().as_uri() + "/") if request.param == "file" else server
    browser.get(base + "index.html")
    wait_for(browser, "document.documentElement.dataset.ready === 'true'")
    browser.base = base
    return browser


def test_converts_as_one_types(page):
    assert typed(page, "汉字转拼音") == "han zi zhuan pin yin"
    assert typed(page, "\n银行") == "han zi zhuan pin yin\nyin hang"
    page.find_element(By.ID, "input").send_keys(Keys.BACKSPACE * 3)
    wait_for(page, OUTPUT + " === 'han zi zhuan pin yin'")


def test_options_switch_by_keyboard_and_mouse(page):
    typed(page, "银行 行走，重庆？")
    assert output(page) == "yin hang xing zou  chong qing"
    # Phrase mode is on at first; Space on the focused box turns it off.
    page.execute_script("document.getElementById('phrases').focus()")
    page.switch_to.active_element.send_keys(Keys.SPACE)
    wait_for(page, OUTPUT + " === 'yin hang hang zou  zhong qing'")
    page.find_element(By.ID, "initials").click()
    wait_for(page, OUTPUT + " === 'y h h z  z q'")
    page.find_element(By.ID, "keep").click()
    wait_for(page, OUTPUT + " === 'y h  h z , z q ?'")
    page.find_element(By.ID, "maxLen").send_keys("4")
    wait_for(page, OUTPUT + " === 'y h'")
    page.find_element(By.ID, "maxLen").send_keys(Keys.BACKSPACE)
    wait_for(page, OUTPUT + " === 'y h  h z , z q ?'")


def test_style_layout_and_the_options_of_readable_text(page):
    typed(page, "你好，Hello 世界！一个西安")
    assert output(page) == "ni hao  Helloshi jie  yi ge xi an"
    Select(page.find_element(By.ID, "style")).select_by_value("marks")
    wait_for(page, OUTPUT + " === 'nǐ hǎo  Helloshì jiè  yī gè xī ān'")
    # The keyboard chooses too: the layout box takes arrow keys.
    page.execute_script("document.getElementById('layout').focus()")
    page.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
    wait_for(page, OUTPUT + " === 'nǐ hǎo, Hello shì jiè! yī gè xī ān'")
    page.find_element(By.ID, "joinWords").click()
    wait_for(page, OUTPUT + " === \"nǐhǎo, Hello shìjiè! yīgè xī'ān\"")
    page.find_element(By.ID, "toneSandhi").click()
    wait_for(page, OUTPUT + " === \"nǐhǎo, Hello shìjiè! yígè xī'ān\"")
    page.find_element(By.ID, "separator").send_keys("_")
    wait_for(page, OUTPUT + " === \"nǐhǎo, Hello shìjiè! yígè_xī'ān\"")
    # A slug takes the separator, and none of the options it has no use for.
    Select(page.find_element(By.ID, "layout")).select_by_value("slug")
    wait_for(page, OUTPUT + " === 'nǐhǎo_hello_shìjiè_yīgè_xīān'")
    assert page.execute_script(
        "return ['keep', 'markUnknown', 'initials', 'allReadings', 'toneSandhi', 'maxLen']"
        ".every(id => document.getElementById(id).disabled)"
    )
    page.find_element(By.ID, "separator").send_keys(Keys.BACKSPACE)
    Select(page.find_element(By.ID, "style")).select_by_value("plain")
    wait_for(page, OUTPUT + " === 'nihao-hello-shijie-yige-xian'")
    # Tone sandhi needs tones, joined words need words, the separator a
    # layout of readable text: their boxes turn off.
    Select(page.find_element(By.ID, "layout")).select_by_value("pinyin")
    assert page.find_element(By.ID, "toneSandhi").get_attribute("disabled")
    assert page.find_element(By.ID, "separator").get_attribute("disabled")
    page.find_element(By.ID, "phrases").click()
    assert page.find_element(By.ID, "joinWords").get_attribute("disabled")
    wait_for(page, OUTPUT + " === 'ni hao  Helloshi jie  yi ge xi an'")


def test_every_reading(page):
    typed(page, "重庆")
    page.find_element(By.ID, "allReadings").click()
    wait_for(page, OUTPUT + " === 'chong/zhong qing'")


MARKED = "[...document.querySelectorAll('#marks mark')].map(m => m.textContent)"
SEARCH_STATUS = "document.getElementById('searchStatus').textContent"


def test_search_marks_the_matches_in_the_input(page):
    typed(page, "胡长治\n北京大学\n会计\n重庆 北京东")
    box = page.find_element(By.ID, "search")
    box.send_keys("bj")
    wait_for(page, f"{SEARCH_STATUS} === '2 matches.'")
    assert page.execute_script("return " + MARKED) == ["北京", "北京"]
    # Enter goes to a match: marked as the current one and selected in the
    # input box; Shift+Enter goes back, from the first to the last.
    box.send_keys(Keys.ENTER)
    wait_for(page, f"{SEARCH_STATUS} === 'Match 1 of 2.'")
    box.send_keys(Keys.ENTER)
    wait_for(page, f"{SEARCH_STATUS} === 'Match 2 of 2.'")
    current = "document.querySelector('#marks mark.current')"
    assert page.execute_script(
        f"const i = document.getElementById('input'); return [{current}.textContent,"
        " i.value.slice(i.selectionStart, i.selectionEnd), i.selectionStart]"
    ) == ["北京", "北京", 15]
    box.send_keys(Keys.SHIFT, Keys.ENTER)
    wait_for(page, f"{SEARCH_STATUS} === 'Match 1 of 2.'")
    # Each query finds what it should; the marks follow the text as it
    # changes.
    for query, found in [("hcz", ["胡长治"]), ("kuaiji", ["会计"]), ("huiji", ["会计"]),
                         ("zhongqing", ["重庆"]), ("beijingd", ["北京大", "北京东"])]:
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(query)
        expected = json.dumps(found, ensure_ascii=False, separators=(",", ":"))
        wait_for(page, f"JSON.stringify({MARKED}) === {expected!r}")
    page.find_element(By.ID, "input").send_keys("\n北京大")
    wait_for(page, f"JSON.stringify({MARKED}) === '[\"北京大\",\"北京东\",\"北京大\"]'")
    # A query that is no pinyin says why, and marks nothing.
    box.send_keys(Keys.CONTROL, "a")
    box.send_keys("xq9")
    wait_for(page, f"{SEARCH_STATUS} === \"query is not pinyin: 'xq9'.\"")
    assert box.get_attribute("aria-invalid") == "true"
    assert page.execute_script("return " + MARKED) == []
    box.send_keys(Keys.ESCAPE)
    wait_for(page, f"{SEARCH_STATUS} === ''")
    assert box.get_attribute("value") == ""
    assert box.get_attribute("aria-invalid") is None


def test_the_marks_lie_under_their_characters(page):
    # The copy of the text behind the input box wraps and scrolls as the box
    # does: once Enter has scrolled the box to a match far down a long
    # wrapped text, the copy has scrolled as far, and the match's mark lies
    # inside the box, in view.
    line = "这是一行很长的中文文本，" * 8
    text = (line + "\n") * 40 + "北京大学"
    page.execute_script(
        "const i = document.getElementById('input'); i.value = arguments[0];"
        " i.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}))",
        text,
    )
    box = page.find_element(By.ID, "search")
    box.send_keys("bjdx")
    box.send_keys(Keys.ENTER)
    wait_for(page, f"{SEARCH_STATUS} === 'Match 1 of 1.'")
    inside, scrolled = page.execute_script(
        """const i = document.getElementById('input'), m = document.querySelector('#marks mark.current');
           const box = i.getBoundingClientRect(), mark = m.getBoundingClientRect();
           return [mark.top >= box.top && mark.bottom <= box.bottom,
                   i.scrollTop === document.getElementById('marks').scrollTop && i.scrollTop > 0];"""
    )
    assert inside and scrolled


def test_a_long_text_is_searched_without_marks(page):
    # Beyond 64 Ki characters the matches are counted, not marked (the copy
    # would cost a second of layout on every key); Enter still selects each
    # and scrolls the input box to it, and the focus stays in the search box.
    text = "汉字转拼音，Hello 2024\n" * 4000 + "北京大学\n"
    page.execute_script(
        "const i = document.getElementById('input'); i.value = arguments[0];"
        " i.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}))",
        text,
    )
    box = page.find_element(By.ID, "search")
    box.send_keys("bjdx")
    wait_for(page, f"{SEARCH_STATUS} === '1 match; not marked in a text this long.'")
    assert page.execute_script("return " + MARKED) == []
    box.send_keys(Keys.ENTER)
    wait_for(page, f"{SEARCH_STATUS} === 'Match 1 of 1; not marked in a text this long.'")
    assert page.execute_script(
        "const i = document.getElementById('input');"
        " return [i.selectionStart, i.selectionEnd, i.scrollTop > 0, document.activeElement.id]"
    ) == [len(text) - 5, len(text) - 1, True, "search"]


WORD_STATUS = "document.getElementById('wordListStatus').textContent"


def test_a_word_list_typed_or_loaded_changes_the_output(page, tmp_path):
    typed(page, "行 银行 银行行长")
    assert output(page) == "xing yin hang yin hang hang zhang"
    words = page.find_element(By.ID, "wordList")
    words.send_keys("行 hang\n银行行长 yin2 hang2 xing2 zhang3")
    wait_for(page, OUTPUT + " === 'hang yin hang yin hang xing zhang'")
    assert page.execute_script("return " + WORD_STATUS) == "2 words of your own in use."
    # A list implies phrase mode, so words written together stay on offer.
    page.find_element(By.ID, "phrases").click()
    assert page.find_element(By.ID, "joinWords").get_attribute("disabled") is None
    wait_for(page, OUTPUT + " === 'hang yin hang yin hang xing zhang'")
    page.find_element(By.ID, "clearWords").click()
    wait_for(page, OUTPUT + " === 'hang yin hang yin hang hang zhang'")
    assert page.execute_script("return " + WORD_STATUS) == ""
    # A file loaded is read in the page, and its errors name it.
    listed = tmp_path / "mine.txt"
    listed.write_text("# mine\n行 heng2\n", encoding="utf-8")
    page.find_element(By.ID, "wordFile").send_keys(str(listed))
    # The built-in 行长 beats the one-character entry by length.
    wait_for(page, OUTPUT + " === 'heng yin hang yin hang hang zhang'")
    assert page.find_element(By.ID, "wordList").get_attribute("value") == "# mine\n行 heng2\n"
    words.send_keys("词语 ci")
    wait_for(page, f"{WORD_STATUS}.startsWith('mine.txt:3: 1 syllable for 2 characters')")


def test_a_bad_line_shows_its_error_beside_the_list(page):
    typed(page, "行")
    words = page.find_element(By.ID, "wordList")
    words.send_keys("行 hang\n词语 ci yx")
    wait_for(page, f"{WORD_STATUS}.startsWith('word list:2: unknown syllable \"yx\"')")
    # Told to a screen reader (a status the box names as its description,
    # the box marked invalid); the output goes on without the list.
    assert words.get_attribute("aria-invalid") == "true"
    assert "wordListStatus" in words.get_attribute("aria-describedby").split()
    assert page.find_element(By.ID, "wordListStatus").get_attribute("role") == "status"
    assert output(page) == "xing"
    words.send_keys(Keys.BACKSPACE * 2 + "yu")
    wait_for(page, f"{WORD_STATUS} === '2 words of your own in use.'")
    assert words.get_attribute("aria-invalid") is None
    wait_for(page, OUTPUT + " === 'hang'")


def test_names_read_as_names(page):
    typed(page, "单雄信\n尉迟恭\n解缙")
    assert output(page) == "dan xiong xin\nwei chi gong\njie jin"
    page.find_element(By.ID, "names").click()
    wait_for(page, OUTPUT + " === 'shan xiong xin\\nyu chi gong\\nxie jin'")
    Select(page.find_element(By.ID, "layout")).select_by_value("slug")
    wait_for(page, OUTPUT + " === 'shan-xiong-xin\\nyu-chi-gong\\nxie-jin'")
    page.find_element(By.ID, "names").send_keys(Keys.SPACE)
    wait_for(page, OUTPUT + " === 'dan-xiong-xin\\nwei-chi-gong\\njie-jin'")


def test_characters_without_reading_and_outside_gbk(page):
    page.find_element(By.ID, "markUnknown").click()
    assert typed(page, "汉😀字。") == "han ? zi ?"


def test_every_control_has_a_name_and_is_reached_by_tab(page):
    unnamed = page.execute_script(
        """return [...document.querySelectorAll('input, textarea, button, select')]
             .concat([document.getElementById('output')])
             .filter(e => !(e.labels && e.labels.length) && !e.getAttribute('aria-labelledby')
                          && !(e.tagName === 'BUTTON' && e.textContent.trim()))
             .map(e => e.id)"""
    )
    assert unnamed == []
    page.execute_script("document.activeElement.blur()")
    reached = []
    body = page.find_element(By.TAG_NAME, "body")
    body.send_keys(Keys.TAB)
    for _ in range(30):
        reached.append(page.switch_to.active_element.get_attribute("id"))
        # Keys sent to a file box name files: Tab goes to the page.
        ActionChains(page).send_keys(Keys.TAB).perform()
    for control in ("input", "output", "search", "nextMatch", "classical", "style", "layout",
                    "phrases", "joinWords", "allReadings", "initials", "markUnknown", "keep", "maxLen",
                    "names", "wordList", "wordFile", "clearWords"):
        assert control in reached


def test_copy_and_download_give_the_pinyin(page):
    typed(page, "汉字\n拼音\n")
    page.find_element(By.ID, "copy").click()
    wait_for(page, "document.getElementById('status').textContent === 'Pinyin copied.'")
    target = page.downloads / "pinyin.txt"
    target.unlink(missing_ok=True)
    page.find_element(By.ID, "download").click()
    deadline = time.time() + 10
    while not (target.exists() and target.read_bytes()) and time.time() < deadline:
        time.sleep(0.05)
    assert target.read_text(encoding="utf-8") == "han zi\npin yin\n"


def test_loads_nothing_from_elsewhere(page):
    typed(page, "汉")
    names = page.execute_script(
        "return performance.getEntriesByType('resource').map(e => e.name)"
    )
    assert all(name.startswith(page.base) for name in names), names
    assert page.get_log("browser") == []


def test_fits_a_phone_screen(browser, server):
    browser.set_window_size(390, 844)
    try:
        browser.get(server + "index.html")
        wait_for(browser, "document.documentElement.dataset.ready === 'true'")
        assert browser.execute_script(
            "return document.documentElement.scrollWidth <= document.documentElement.clientWidth"
        )
        assert typed(browser, "手机") == "shou ji"
    finally:
        browser.set_window_size(1100, 800)


def test_the_package_loads_as_an_es_module(browser):
    # The package as a bundler-free page imports it: the .wasm fetched from
    # beside the module.
    httpd, base = serve(package_folder())
    try:
        browser.get(base + "package.json")
        got = browser.execute_async_script(
            """const done = arguments[arguments.length - 1];
               Promise.all([import(arguments[0] + "index.js"), import(arguments[0] + "no-phrases.js")])
                 .then(([whole, small]) => done([whole.toPinyin("银行 行走\\n重庆", { phrases: true }),
                                                 small.toPinyin("银行 行走"),
                                                 whole.syllables("A座，①号")]),
                       (error) => done(String(error)));""",
            base,
        )
    finally:
        httpd.shutdown()
    assert got == ["yin hang xing zou\nchong qing", "yin hang hang zou", ["zuo", None, "1", "hao"]]


def test_a_paste_of_a_megabyte_and_a_key_after_it(page):
    line = "汉字转拼音，Hello 2024\n"
    count = 1_000_000 // len(line.encode())  # lines of 29 bytes of UTF-8
    pinyin = "han zi zhuan pin yin  Hello2024\n" * count
    # A real paste, Ctrl+V from the clipboard: Chromium inserts the text
    # whole (typed in through the DevTools protocol, 100 KB took 30 s).
    page.execute_cdp_cmd(
        "Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]}
    )
    written = page.execute_async_script(
        """const done = arguments[arguments.length - 1];
           navigator.clipboard.writeText(arguments[0]).then(() => done("written"), (e) => done(String(e)));""",
        line * count,
    )
    assert written == "written"
    # Times in the page: the key's event, the text in the box (its input
    # event), the pinyin in the output box (a change seen there), and the
    # first frame painted after that (a task queued from
    # requestAnimationFrame runs once that frame is done).
    page.execute_script(
        """window.times = {};
           const box = document.getElementById("input");
           box.addEventListener("keydown", (e) => { times.key ??= e.timeStamp; });
           box.addEventListener("input", () => { times.input = performance.now(); });
           new MutationObserver(() => {
             if (times.changed !== undefined) return;
             times.changed = performance.now();
             requestAnimationFrame(() => setTimeout(() => { times.shown = performance.now(); }));
           }).observe(document.getElementById("output"),
                      { childList: true, subtree: true, characterData: true });"""
    )
    box = page.find_element(By.ID, "input")
    box.click()
    box.send_keys(Keys.CONTROL, "v")
    wait_for(page, "window.times.shown !== undefined")
    paste = page.execute_script("return times")
    assert output(page) == pinyin
    status = page.find_element(By.ID, "status").text
    page.execute_script("window.times = {}")
    box.send_keys("汉")
    wait_for(page, "window.times.shown !== undefined")
    key = page.execute_script("return times")
    assert output(page).endswith("\nhan")
    print(
        f"\npage ({page.base.split(':')[0]}): a paste of 1 MB showed its pinyin"
        f" {paste['shown'] - paste['key']:.0f} ms after Ctrl+V"
        f" (Chromium's paste into the box {paste['input'] - paste['key']:.0f} ms, then"
        f" conversion, layout and paint {paste['shown'] - paste['input']:.0f} ms; the page: {status});"
        f" a key typed after it showed in {key['shown'] - key['key']:.0f} ms"
        f" ({key['shown'] - key['input']:.0f} ms after its input event)"
    )
    # The times are reported, not checked: a test that a busy machine can
    # fail by being busy says nothing of the page. The targets (a paste of
    # 1 MB shown within 2 s, a key within 1 s) are read off this line.
