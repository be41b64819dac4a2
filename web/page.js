// The page's behaviour: converts the input box into the output box as one
// types or pastes, with the options of the form. A classic script, as a
// page opened from a file may not load ES modules; MivoraPinyin, the
// promise of the package's functions, comes from mivora-pinyin.js.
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

  const input = document.getElementById("input");
  const output = document.getElementById("output");
  const status = document.getElementById("status");
  const copy = document.getElementById("copy");
  const download = document.getElementById("download");
  const flags = ["phrases", "initials", "markUnknown", "keep"];
  const maxLen = document.getElementById("maxLen");

  let api = null;
  let timer = 0;
  let pinyin = "";

  function options() {
    const chosen = {};
    for (const name of flags) chosen[name] = document.getElementById(name).checked;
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
    pinyin = api.toPinyin(text, options());
    show(pinyin);
    const ms = Math.round(performance.now() - started);
    const lines = text === "" ? 0 : text.split("\n").length - (text.endsWith("\n") ? 1 : 0);
    status.textContent = text === ""
      ? "Type or paste Chinese text above."
      : `${text.length.toLocaleString("en")} characters, ${lines.toLocaleString("en")} line${lines === 1 ? "" : "s"}, converted in ${ms} ms.`;
    copy.disabled = download.disabled = pinyin === "";
  }

  input.addEventListener("input", (event) => {
    const whole = /^insertFrom(Paste|Drop)/.test(event.inputType || "");
    if (whole || input.value.length <= AT_ONCE_UNITS) return convert();
    clearTimeout(timer);
    timer = setTimeout(convert, PAUSE_MS);
  });
  for (const name of flags) document.getElementById(name).addEventListener("change", convert);
  maxLen.addEventListener("input", convert);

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
  MivoraPinyin.then(
    (loaded) => {
      api = loaded;
      convert();
      document.documentElement.dataset.ready = "true";
    },
    (error) => {
      status.textContent = "The converter could not start: " + error;
    },
  );
})();
