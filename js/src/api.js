// The functions of the package over one instance of the WebAssembly core:
// arguments checked here, text turned into UTF-8 in the core's memory, the
// pinyin read back. Shared by the ES module (index.js) and the page's
// classic script, which tools/build_wasm.sh makes of this file by dropping
// the word "export" at the start of its lines: so no imports here, and an
// export only as the first word of a line.

// A text longer than this many UTF-16 units is converted in blocks of it,
// so that neither its whole UTF-8 nor its whole pinyin sits in the core's
// memory at once: 256 Ki units are at most 768 KiB of UTF-8.
const BLOCK_UNITS = 1 << 18;

// The name of a value's type, for messages: Python names its types there
// (str, NoneType, list), JavaScript's are these.
function typeName(value) {
  if (value === null) return "null";
  if (typeof value !== "object") return typeof value;
  return Object.getPrototypeOf(value)?.constructor?.name ?? "Object";
}

function wrongType(fn, name, expected, value, hint = "") {
  return new TypeError(
    `${fn}(): ${name} must be ${expected}, not ${typeName(value)}${hint}`,
  );
}

// Option checks: each gives the number that the option's slot in the
// core's settings takes, or throws.
function flag(fn, name, value) {
  if (value === undefined) return 0;
  if (typeof value !== "boolean") throw wrongType(fn, name, "a boolean", value);
  return value ? 1 : 0;
}

// A cut in bytes of pinyin per line; undefined, null and Infinity cut
// nothing (the core's slot takes -1 for that).
function cut(fn, name, value) {
  if (value === undefined || value === null || value === Infinity) return -1;
  if (typeof value !== "number")
    throw wrongType(fn, name, "a number or null", value);
  if (!Number.isInteger(value) || value < 0)
    throw new RangeError(
      `${fn}(): ${name} must be an integer of 0 or more, Infinity or null, not ${value}`,
    );
  return value;
}

// Every option, the functions that take it, its check, and (needs) the part
// of the core that a build may leave out without it. The core's own
// table (js/binding/Binding.cpp) gives the same names the meaning; the two
// meet by name when the core is loaded. Still to come, one row each:
// style (the tone styles; a RangeError names the valid ones), keepText,
// separator, toneSandhi, joinWords, words, names; allReadings for
// syllables.
const OPTIONS = {
  phrases: { in: ["toPinyin", "syllables"], check: flag, needs: "the phrase table" },
  initials: { in: ["toPinyin", "syllables"], check: flag },
  markUnknown: { in: ["toPinyin"], check: flag },
  keep: { in: ["toPinyin"], check: flag },
  maxLen: { in: ["toPinyin"], check: cut },
};

function optionsOf(fn) {
  return Object.keys(OPTIONS).filter((name) => OPTIONS[name].in.includes(fn));
}

export function bindApi(core) {
  const slots = new Map();
  for (let slot = 0; slot < core._mp_option_count(); ++slot)
    slots.set(readCString(core, core._mp_option_name(slot)), slot);
  for (const name of slots.keys())
    if (!(name in OPTIONS))
      throw new Error(`the core's option ${name} is missing from the package's table`);
  const settings = core._mp_settings();
  const outputView = core._mp_output();
  const inputBytes = 3 * BLOCK_UNITS;
  const input = core._mp_alloc(inputBytes);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // Views of the core's memory, made anew when it has grown (its buffer is
  // then another).
  let memory = null;
  let values, outputWords, inputView;
  function views() {
    if (memory !== core.HEAPU8.buffer) {
      memory = core.HEAPU8.buffer;
      values = new Float64Array(memory, settings, slots.size);
      outputWords = new Uint32Array(memory, outputView, 2);
      inputView = new Uint8Array(memory, input, inputBytes);
    }
  }

  // For each function, the options it takes and, for every slot, how the
  // slot gets its value: from the call's option, or the default of an
  // option the function does not take.
  const plans = {};
  for (const fn of ["toPinyin", "syllables"]) {
    const takes = new Set(optionsOf(fn));
    const rows = [];
    for (const name of takes)
      rows.push({ name, check: OPTIONS[name].check, slot: slots.get(name) ?? -1,
                  fallback: OPTIONS[name].check(fn, name, undefined) });
    const defaults = [];
    for (const [name, slot] of slots)
      if (!takes.has(name)) defaults.push([slot, OPTIONS[name].check(fn, name, undefined)]);
    plans[fn] = { takes, list: [...takes].join(", "), rows, defaults };
  }

  // Checks the options of a call and writes every slot.
  function setOptions(fn, options) {
    const plan = plans[fn];
    if (options !== undefined) {
      if (options === null || typeof options !== "object" || Array.isArray(options))
        throw wrongType(fn, "options", "an object", options);
      for (const name in options)
        if (!plan.takes.has(name) && Object.hasOwn(options, name))
          throw new RangeError(`${fn}(): unknown option "${name}"; ${fn} takes ${plan.list}`);
    }
    views();
    for (const row of plan.rows) {
      const value = row.check(fn, row.name, options === undefined ? undefined : options[row.name]);
      if (row.slot >= 0) values[row.slot] = value;
      else if (value !== row.fallback)
        // A core built without a part (mivora-pinyin/no-phrases) takes its
        // option only at its default.
        throw new RangeError(
          `${fn}(): ${row.name} needs ${OPTIONS[row.name].needs}, which this build leaves out; import "mivora-pinyin" for it`,
        );
    }
    for (const [slot, value] of plan.defaults) values[slot] = value;
  }

  function checkText(fn, text) {
    if (typeof text === "string") return;
    const bytes = ArrayBuffer.isView(text) || text instanceof ArrayBuffer;
    throw wrongType(
      fn,
      "text",
      "a string",
      text,
      bytes ? " (decode the bytes first, with TextDecoder)" : "",
    );
  }

  // Writes text[from, to) as UTF-8 at input; gives its length in bytes. A
  // lone surrogate becomes U+FFFD, a character that GBK lacks, so it is a
  // character without reading.
  function encode(text, from, to) {
    views();
    const part = from === 0 && to === text.length ? text : text.substring(from, to);
    return encoder.encodeInto(part, inputView).written;
  }

  function output() {
    views();
    return decoder.decode(new Uint8Array(memory, outputWords[0], outputWords[1]));
  }

  // Where the block that starts at from ends: BLOCK_UNITS on, or earlier
  // so that a surrogate pair stays whole.
  function blockEnd(text, from) {
    let to = Math.min(text.length, from + BLOCK_UNITS);
    if (to < text.length) {
      const unit = text.charCodeAt(to - 1);
      if (unit >= 0xd800 && unit <= 0xdbff) --to;
    }
    return to;
  }

  // The pinyin of text exactly as the filter `pinyin` writes it, except
  // that the last line ends with a line feed only when the text does.
  function toPinyin(text, options) {
    checkText("toPinyin", text);
    setOptions("toPinyin", options);
    if (text.length <= BLOCK_UNITS) {
      core._mp_lines_whole(input, encode(text, 0, text.length));
      return output();
    }
    const pieces = [];
    core._mp_lines_begin();
    try {
      for (let from = 0; from < text.length; ) {
        const to = blockEnd(text, from);
        core._mp_lines_feed(input, encode(text, from, to));
        pieces.push(output());
        from = to;
      }
      core._mp_lines_finish();
      pieces.push(output());
    } finally {
      core._mp_lines_end();
    }
    return pieces.join("");
  }

  // One entry per character that is a double-byte character in GBK terms:
  // its reading, or null where it has none.
  function syllables(text, options) {
    checkText("syllables", text);
    setOptions("syllables", options);
    // The whole text at once: the entries are as many as its characters
    // anyway, and words must be seen whole.
    const bytes = encoder.encode(text);
    const at = core._mp_alloc(Math.max(bytes.length, 1));
    let entries;
    try {
      core.HEAPU8.set(bytes, at);
      core._mp_syllables(at, bytes.length);
      entries = output();
    } finally {
      core._mp_free(at);
    }
    const list = entries.split(" ");
    list.pop(); // each entry ends with a space
    return list.map((entry) => entry || null);
  }

  // slug(text, {separator}), match(text, query) and Words come with the
  // text layout, the matcher and the user's word lists, beside these.
  return { toPinyin, syllables };
}

function readCString(core, at) {
  let end = at;
  while (core.HEAPU8[end] !== 0) ++end;
  return new TextDecoder().decode(core.HEAPU8.subarray(at, end));
}
