// The page's behaviour: converts the input box into the output box as one
// types or pastes, with the options of the form, and marks in the input box
// what the search box finds. A classic script, as a page opened from a file
// may not load ES modules; MivoraPinyin, the promise of the package's
// functions, comes from mivora-pinyin.js.
(function () {
  "use strict";

  // Texts up to this many UTF-16 units convert on every key at once; a
  // longer one converts once the keys pause for a moment, so that typing
  // into a large text stays smooth. A paste or a drop converts at once.
  const AT_ONCE_UNITS = 64 * 1024;
  const PAUSE_MS = 120;

  // The output box holds the pinyin in pieces of at most this many lines,
  // and of about this many characters where a line is longer (cut after a
  // space, where the box may wrap the line anyway). Chromium lays out only
  // the pieces in view (content-visibility), and a conversion replaces only
  // the pieces that changed: in one box of 1 MB each key cost half a second
  // of layout.
  const PIECE_LINES = 200;
  const PIECE_UNITS = 16 * 1024;

  // Marks beyond this many are not drawn (the status says how many there
  // are): each is an element in the copy of the text. A text longer than
  // AT_ONCE_UNITS gets no marks at all: Chromium lays out the copy of a
  // text of 1 MB in a second or more, on every search and every key. Its
  // matches are counted, and Enter selects each in the input box.
  const MARKS_DRAWN = 2000;

  const byId = (id) => document.getElementById(id);
  const input = byId("input");
  const output = byId("output");
  const status = byId("status");
  const copy = byId("copy");
  const download = byId("download");
  const flags = ["phrases", "joinWords", "allReadings", "toneSandhi", "initials", "markUnknown", "keep", "names"];
  const style = byId("style");
  const layout = byId("layout");
  const separator = byId("separator");
  const maxLen = byId("maxLen");
  const search = byId("search");
  const classical = byId("classical");
  const marks = byId("marks");
  const searchStatus = byId("searchStatus");
  const wordList = byId("wordList");
  const wordFile = byId("wordFile");
  const wordListStatus = byId("wordListStatus");

  let api = null;
  let timer = 0;
  let pinyin = "";

  // The user's word list as read from its box: a Words, or null while the
  // box is empty or holds a line that cannot be read (its error is shown
  // beside the box, and the output goes on without the list). Its errors
  // name it by the file it was loaded from.
  let words = null;
  let wordListName = "word list";
  let wordTimer = 0;

  // The styles that write tones, where 一 and 不 may change theirs.
  const TONED = ["marks", "numbers", "zhuyin"];

  // Each control that an option of another makes meaningless is turned
  // off while it is: the options given are always a valid combination.
  function updateControls() {
    const slug = layout.value === "slug";
    // The user's words and names read as phrase mode reads.
    const phrases = byId("phrases").checked || words !== null || byId("names").checked;
    byId("joinWords").disabled = !phrases;
    byId("toneSandhi").disabled = slug || !TONED.includes(style.value);
    separator.disabled = layout.value === "pinyin";
    separator.placeholder = slug ? "-" : "space";
    for (const name of ["allReadings", "initials", "markUnknown", "keep"]) byId(name).disabled = slug;
    maxLen.disabled = slug;
  }

  // The options of the form, for toPinyin or, in the slug layout, slug.
  function options() {
    const chosen = { style: style.value };
    for (const name of flags) {
      const box = byId(name);
      if (!box.disabled) chosen[name] = box.checked;
    }
    if (!separator.disabled && separator.value !== "") chosen.separator = separator.value;
    if (words) chosen.words = words;
    if (layout.value === "slug") return chosen;
    chosen.keepText = layout.value === "text";
    const cut = maxLen.value.trim();
    chosen.maxLen = cut === "" || !maxLen.validity.valid ? null : Number(cut);
    return chosen;
  }

  // The pieces of text, in order; joined they are text.
  function pieces(text) {
    const cut = [];
    let from = 0;
    while (from < text.length) {
      let to = from;
      for (let line = 0; line < PIECE_LINES && to < text.length; ++line) {
        const end = text.indexOf("\n", to);
        to = end < 0 ? text.length : end + 1;
        if (to - from > PIECE_UNITS) break;
      }
      if (to - from > PIECE_UNITS) {
        const space = text.indexOf(" ", from + PIECE_UNITS);
        to = space < 0 || space >= to ? to : space + 1;
      }
      cut.push(text.slice(from, to));
      from = to;
    }
    return cut;
  }

  function show(text) {
    const wanted = pieces(text);
    const shown = output.children;
    for (let index = 0; index < wanted.length; ++index) {
      let piece = shown[index];
      if (!piece) {
        piece = document.createElement("div");
        output.append(piece);
      }
      if (piece.textContent !== wanted[index]) {
        piece.textContent = wanted[index];
        // Until a piece is first laid out, its height is guessed from its
        // lines, so that the scroll bar is about right.
        const lines = wanted[index].split("\n").length;
        piece.style.containIntrinsicSize = `auto ${lines * 1.25}em`;
      }
    }
    while (shown.length > wanted.length) output.lastChild.remove();
  }

  function convert() {
    clearTimeout(timer);
    timer = 0;
    if (!api) return;
    const text = input.value;
    const started = performance.now();
    try {
      pinyin = layout.value === "slug" ? api.slug(text, options()) : api.toPinyin(text, options());
    } catch (error) {
      status.textContent = error.message;
      return;
    }
    show(pinyin);
    const ms = Math.round(performance.now() - started);
    const lines = text === "" ? 0 : text.split("\n").length - (text.endsWith("\n") ? 1 : 0);
    status.textContent = text === ""
      ? "Type or paste Chinese text above."
      : `${text.length.toLocaleString("en")} characters, ${lines.toLocaleString("en")} line${lines === 1 ? "" : "s"}, converted in ${ms} ms.`;
    copy.disabled = download.disabled = pinyin === "";
    find();
  }

  // The search: the spans that the query matches in the input, and the one
  // that Enter went to last (-1 for none yet).
  let spans = [];
  let current = -1;

  function find() {
    const query = search.value;
    spans = [];
    current = -1;
    search.removeAttribute("aria-invalid");
    if (api && query.trim() !== "") {
      try {
        spans = api.match(input.value, query, { classical: classical.checked });
      } catch (error) {
        search.setAttribute("aria-invalid", "true");
        searchStatus.textContent = error.message.replace(/^match\(\): /, "") + ".";
        drawMarks();
        return;
      }
    }
    drawMarks();
    tellMatches();
  }

  function tellMatches() {
    const count = spans.length;
    if (search.value.trim() === "") searchStatus.textContent = "";
    else if (count === 0) searchStatus.textContent = "No match.";
    else {
      const drawn = !marked()
        ? "; not marked in a text this long"
        : count > MARKS_DRAWN ? `; the first ${MARKS_DRAWN.toLocaleString("en")} marked` : "";
      searchStatus.textContent = current >= 0
        ? `Match ${(current + 1).toLocaleString("en")} of ${count.toLocaleString("en")}${drawn}.`
        : `${count.toLocaleString("en")} match${count === 1 ? "" : "es"}${drawn}.`;
    }
  }

  // The copy of the input's text behind the input box, with a mark for
  // each match; nothing when there is none to show, so that a large text
  // is laid out only once.
  function marked() {
    return input.value.length <= AT_ONCE_UNITS;
  }

  function drawMarks() {
    if (spans.length === 0 || !marked()) {
      marks.replaceChildren();
      return;
    }
    const text = input.value;
    const fragment = document.createDocumentFragment();
    let at = 0;
    const drawn = Math.min(spans.length, MARKS_DRAWN);
    for (let index = 0; index < drawn; ++index) {
      const [start, end] = spans[index];
      fragment.append(text.slice(at, start));
      const mark = document.createElement("mark");
      mark.textContent = text.slice(start, end);
      if (index === current) mark.className = "current";
      fragment.append(mark);
      at = end;
    }
    // A box lays out one more line after a last line feed.
    fragment.append(text.slice(at) + "\n");
    marks.replaceChildren(fragment);
    followScroll();
  }

  function followScroll() {
    marks.scrollTop = input.scrollTop;
    marks.scrollLeft = input.scrollLeft;
  }

  // Goes to the next (step 1) or previous (-1) match: marks it as the
  // current one, scrolls the input box to it and selects it there.
  function go(step) {
    if (spans.length === 0) return;
    const count = marked() ? Math.min(spans.length, MARKS_DRAWN) : spans.length;
    current = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
    const [start, end] = spans[current];
    if (marked()) {
      input.setSelectionRange(start, end);
      const shown = marks.getElementsByTagName("mark");
      for (let index = 0; index < shown.length; ++index)
        shown[index].className = index === current ? "current" : "";
      input.scrollTop = Math.max(0, shown[current].offsetTop - input.clientHeight / 3);
      followScroll();
    } else {
      // The input box scrolls to a selection made while it has the focus;
      // the focus goes back to the search box, for the next Enter.
      const searching = document.activeElement === search;
      input.focus();
      input.setSelectionRange(start, end);
      if (searching) search.focus();
    }
    tellMatches();
  }

  input.addEventListener("input", (event) => {
    const whole = /^insertFrom(Paste|Drop)/.test(event.inputType || "");
    if (whole || input.value.length <= AT_ONCE_UNITS) return convert();
    clearTimeout(timer);
    timer = setTimeout(convert, PAUSE_MS);
  });
  input.addEventListener("scroll", followScroll);

  // Reads the word list of its box, tells what it read or why it cannot,
  // and converts with it.
  function readWords() {
    clearTimeout(wordTimer);
    wordTimer = 0;
    if (!api) return;
    const text = wordList.value;
    words = null;
    wordListStatus.classList.remove("fault");
    wordList.removeAttribute("aria-invalid");
    if (text.trim() === "") {
      wordListStatus.textContent = "";
    } else {
      try {
        words = api.Words.fromText(text, wordListName);
        const count = words.size;
        wordListStatus.textContent = `${count.toLocaleString("en")} word${count === 1 ? "" : "s"} of your own in use.`;
      } catch (error) {
        wordList.setAttribute("aria-invalid", "true");
        wordListStatus.classList.add("fault");
        wordListStatus.textContent = error.message + " (the list is not used until this is mended)";
      }
    }
    updateControls();
    convert();
  }

  // A long list is read once the keys pause, as a long text converts.
  wordList.addEventListener("input", (event) => {
    const whole = /^insertFrom(Paste|Drop)/.test(event.inputType || "");
    if (whole || wordList.value.length <= AT_ONCE_UNITS) return readWords();
    clearTimeout(wordTimer);
    wordTimer = setTimeout(readWords, PAUSE_MS);
  });
  wordFile.addEventListener("change", async () => {
    const file = wordFile.files[0];
    if (!file) return;
    try {
      // Read whole in the page, as UTF-8: a list that is no UTF-8 shows
      // U+FFFD, which the reader refuses with its line.
      wordList.value = await file.text();
      wordListName = file.name;
    } catch (error) {
      wordListStatus.classList.add("fault");
      wordListStatus.textContent = `${file.name} could not be read: ${error.message}`;
      return;
    }
    wordFile.value = "";
    readWords();
  });
  byId("clearWords").addEventListener("click", () => {
    wordList.value = "";
    wordListName = "word list";
    readWords();
    wordList.focus();
  });
  for (const control of [...flags.map(byId), style, layout]) {
    control.addEventListener("change", () => {
      updateControls();
      convert();
    });
  }
  separator.addEventListener("input", convert);
  maxLen.addEventListener("input", convert);
  search.addEventListener("input", find);
  classical.addEventListener("change", find);
  search.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      go(event.shiftKey ? -1 : 1);
    } else if (event.key === "Escape" && search.value !== "") {
      event.preventDefault();
      search.value = "";
      find();
    }
  });
  byId("nextMatch").addEventListener("click", () => go(1));
  byId("previousMatch").addEventListener("click", () => go(-1));

  // Ctrl+A (Cmd+A) in the output box selects the pinyin, not the page.
  output.addEventListener("keydown", (event) => {
    if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "a") {
      event.preventDefault();
      getSelection().selectAllChildren(output);
    }
  });

  copy.addEventListener("click", async () => {
    try {
      await navigator.clipboard.writeText(pinyin);
    } catch {
      // No clipboard API where the page is not a secure context: the old
      // command copies a selection of the whole pinyin there.
      getSelection().selectAllChildren(output);
      document.execCommand("copy");
    }
    status.textContent = "Pinyin copied.";
  });

  download.addEventListener("click", () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([pinyin], { type: "text/plain;charset=utf-8" }));
    link.download = "pinyin.txt";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  copy.disabled = download.disabled = true;
  updateControls();
  MivoraPinyin.then(
    (loaded) => {
      api = loaded;
      // A list left in its box (the browser keeps a form's values on a
      // reload) is read with the text.
      if (wordList.value.trim() !== "") readWords();
      else convert();
      document.documentElement.dataset.ready = "true";
    },
    (error) => {
      status.textContent = "The converter could not start: " + error;
    },
  );
})();
