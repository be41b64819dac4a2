// The functions of the package over one instance of the WebAssembly core:
// arguments checked here, text turned into UTF-8 in the core's memory, the
// result read back. Shared by the ES module (index.js) and the page's
// classic script, which tools/build_wasm.sh makes of this file by dropping
// the word "export" at the start of its lines: so no imports here, and an
// export only as the first word of a line.

// A text longer than this many UTF-16 units is converted in blocks of it,
// so that neither its whole UTF-8 nor its whole result sits in the core's
// memory at once: 256 Ki units are at most 768 KiB of UTF-8.
const BLOCK_UNITS = 1 << 18;

// The pinyin of a long text is taken from the core in pieces of about this
// many bytes: a few large pieces decode and join faster than one per
// block, and the core holds no more than this of it.
const TAKE_BYTES = 8 << 20;

// The compiled queries of match kept for the next calls, by query text: a
// program searches with a few queries, many times.
const KEPT_QUERIES = 64;

// The word lists that a core keeps in its memory, by their Words (or their
// combination), for the next calls: a list takes some 1.5 MB there however
// few its words (the phrase table's trie, copied with the list's words laid
// over it), so a core keeps those of the last few calls only and reads
// another again from its text when a call names it.
const KEPT_LISTS = 4;

// The combinations of lists (words: [a, b]) that a core knows by number.
const KEPT_COMBINATIONS = 64;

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

// A text argument: a string, or a TypeError that says how to make one of
// bytes.
function checkText(fn, name, text) {
  if (typeof text === "string") return;
  const bytes = ArrayBuffer.isView(text) || text instanceof ArrayBuffer;
  throw wrongType(fn, name, "a string", text, bytes ? " (decode the bytes first, with TextDecoder)" : "");
}

// The text and number of each Words, which a core reads the list from
// whenever it does not keep it: a Words holds no memory of a core, so it
// needs no freeing, and serves every core loaded (the package's and that of
// mivora-pinyin/no-phrases).
const WORD_LISTS = new WeakMap();
let wordListsMade = 0;

// The core that reads each list as it is made, so that a list that cannot be
// read fails there: the first one loaded. It keeps the list for the calls.
let firstReader = null;

const MAKING = Symbol("making a Words");

/** The user's own words, read from the text of a word list (one entry a
 * line: the word, blanks, a syllable for each character); made once and
 * never changed, given to the conversions as their option words. */
export class Words {
  // The core's reader names the list readAs in its errors, and so does
  // every core that reads the list again.
  constructor(making, text, name, readAs = name) {
    if (making !== MAKING)
      throw new TypeError("Words: make a word list with Words.fromText or Words.fromEntries");
    const number = ++wordListsMade;
    this.name = name;
    this.size = firstReader(text, readAs, number);
    WORD_LISTS.set(this, { text, number, readAs });
    Object.freeze(this);
  }

  /** The list of text, which its errors name name. */
  static fromText(text, name = "<text>") {
    checkText("Words.fromText", "text", text);
    checkText("Words.fromText", "name", name);
    return new Words(MAKING, text, name);
  }

  /** The list of the entries of an object ({"词语": "ci yu"}), a Map or
   * any iterable of [word, syllables] pairs, the syllables a string or an
   * array of strings; its errors name the entry by its word, as the other
   * faces do ('Words.fromEntries(): "行": 2 syllables for 1 character'). */
  static fromEntries(entries) {
    const fn = "Words.fromEntries";
    if (entries === null || typeof entries !== "object")
      throw wrongType(fn, "entries", "an object, a Map or an iterable of [word, syllables] pairs", entries);
    const refuse = (word, reason) => new RangeError(`${fn}(): ${JSON.stringify(word)}: ${reason}`);
    // The entries are written as the lines of a list, for the core's reader
    // to check as it checks a file. The first line is empty, so that a word
    // that starts with U+FEFF is not taken for a byte order mark.
    const words = [];
    let text = "";
    for (const entry of Symbol.iterator in entries ? entries : Object.entries(entries)) {
      if (!Array.isArray(entry) || entry.length !== 2)
        throw wrongType(fn, "an entry", "a [word, syllables] pair", entry);
      const [word, given] = entry;
      if (typeof word !== "string") throw wrongType(fn, "a word", "a string", word);
      const syllables = typeof given === "string" ? given.split(FORMAT_BLANKS).filter((one) => one !== "") : given;
      if (!Array.isArray(syllables) || !syllables.every((one) => typeof one === "string"))
        throw wrongType(fn, `the syllables of ${JSON.stringify(word)}`, "a string or an array of strings", given);
      // What the list's format reads as its own (the blanks that end a
      // word, a line break, #) would make the line say something else.
      if (word === "") throw refuse(word, "an empty word");
      const cut = FORMAT_CHARACTER.exec(word);
      if (cut) throw refuse(word, `${JSON.stringify(cut[0])} is no Chinese character of GBK`);
      const odd = syllables.find((one) => FORMAT_CHARACTER.test(one));
      if (odd !== undefined) throw refuse(word, `unknown syllable ${JSON.stringify(odd)}`);
      text += "\n" + word + " " + syllables.join(" ");
      words.push(word);
    }
    try {
      return new Words(MAKING, text, "<entries>", "");
    } catch (error) {
      const fault = error instanceof RangeError && /^:(\d+): ([^]*)$/.exec(error.message);
      if (!fault) throw error;
      throw refuse(words[Number(fault[1]) - 2], fault[2]);
    }
  }
}

// The characters that the format of a word list reads as its own: the
// blanks between a word and its syllables, line breaks, and # that starts a
// comment.
const FORMAT_CHARACTER = /[ \t\r\n\v\f#]/;
const FORMAT_BLANKS = /[ \t\r\n\v\f]+/;

// The Words of the option words: none for undefined, null and [].
function wordListsOf(fn, name, value) {
  if (value === undefined || value === null) return [];
  if (WORD_LISTS.has(value)) return [value];
  if (!Array.isArray(value))
    throw wrongType(fn, name, "a Words or an array of them", value,
      typeof value === "string" ? " (make one with Words.fromText)" : "");
  value.forEach((list, index) => {
    if (!WORD_LISTS.has(list)) throw wrongType(fn, `${name}[${index}]`, "a Words", list);
  });
  return value;
}

// Option checks: each gives the number that the option's slot in the
// core's settings takes for the value, or throws; undefined is the
// option's default. The core (what bindApi knows of it) gives the names of
// the styles.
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

// A style by name: its number, the core's order of styles.
function style(fn, name, value, core) {
  if (value === undefined) return 0;
  if (typeof value !== "string") throw wrongType(fn, name, "a string", value);
  const number = core.styles.indexOf(value);
  if (number < 0)
    throw new RangeError(
      `${fn}(): unknown style: "${value}" (use ${core.styles.join(", ")})`,
    );
  return number;
}

// The user's word lists: a number that names the list, or the lists taken
// together, as long as the core knows it (0 for none); the core reads the
// list of that number when the options are applied.
function words(fn, name, value, core) {
  return core.listNumber(wordListsOf(fn, name, value));
}

// The separator of the layouts (toPinyin's keepText, slug): its length in
// bytes of UTF-8; the text goes to the core beside the slots. The default
// is a space, and slug's "-".
function separator(fn, name, value) {
  if (value === undefined) return 1;
  if (typeof value !== "string") throw wrongType(fn, name, "a string", value);
  return utf8Length(value);
}

function defaultSeparator(fn) {
  return fn === "slug" ? "-" : " ";
}

// Every option, the functions that take it, its check, and (needs) the part
// of the core that a build may leave out without it. The core's own table
// (js/binding/Binding.cpp) gives the same names the meaning; the two meet
// by name when the core is loaded, and an option that the core has and
// this table lacks stops the load. The rules of options taken together are
// checkCombinations' below.
const OPTIONS = {
  style: { in: ["toPinyin", "syllables", "slug"], check: style },
  phrases: { in: ["toPinyin", "syllables", "slug"], check: flag, needs: "the phrase table" },
  keepText: { in: ["toPinyin"], check: flag },
  separator: { in: ["toPinyin", "slug"], check: separator },
  initials: { in: ["toPinyin", "syllables"], check: flag },
  markUnknown: { in: ["toPinyin"], check: flag },
  keep: { in: ["toPinyin"], check: flag },
  maxLen: { in: ["toPinyin"], check: cut },
  toneSandhi: { in: ["toPinyin"], check: flag },
  joinWords: { in: ["toPinyin", "slug"], check: flag },
  allReadings: { in: ["toPinyin", "syllables"], check: flag },
  classical: { in: ["toPinyin", "syllables", "match"], check: flag },
  // The user's words (a Words or an array of them, the later winning) and
  // names read as names; both are read as phrase mode reads.
  words: { in: ["toPinyin", "syllables", "slug"], check: words },
  names: { in: ["toPinyin", "syllables", "slug"], check: flag },
  // The layout of slug: set by that function, taken by none as an option.
  slug: { in: [], check: flag },
};

const NAMES = Object.keys(OPTIONS);
// The place of each option in a row of values, by name.
const AT = Object.fromEntries(NAMES.map((name, index) => [name, index]));

const FUNCTIONS = ["toPinyin", "syllables", "slug", "match"];

// What a function sets beyond its options: slug its layout.
const FIXED = { slug: { slug: 1 } };

// The combinations of options that make no sense, each with its reason: the
// filter's rules, in the package's names. value holds the values of the
// options by AT, given whether the call named the separator.
function checkCombinations(fn, value, separatorGiven, core) {
  if (value[AT.toneSandhi] && !core.tones[value[AT.style]])
    throw new RangeError(
      `${fn}(): toneSandhi changes tones: use it with a style that writes them (${core.styles.filter((_, number) => core.tones[number]).join(", ")})`,
    );
  if (value[AT.joinWords] && !value[AT.phrases])
    throw new RangeError(`${fn}(): joinWords needs phrases: words are found in phrase mode`);
  if (fn === "toPinyin" && separatorGiven && !value[AT.keepText])
    throw new RangeError(`${fn}(): separator is the separator of keepText and slug`);
  if (fn === "slug" && value[AT.separator] === 0)
    throw new RangeError(`${fn}(): slug needs a separator: separator is empty`);
  if (value[AT.separator] > core.separatorRoom)
    throw new RangeError(`${fn}(): separator is longer than ${core.separatorRoom} bytes`);
}

// The bytes of text in UTF-8, as encodeInto writes it (a lone surrogate
// as U+FFFD).
function utf8Length(text) {
  let bytes = 0;
  for (let at = 0; at < text.length; ++at) {
    const unit = text.charCodeAt(at);
    if (unit < 0x80) bytes += 1;
    else if (unit < 0x800) bytes += 2;
    else if (unit < 0xd800 || unit > 0xdbff || (text.charCodeAt(at + 1) & 0xfc00) !== 0xdc00) bytes += 3;
    else (bytes += 4), ++at;
  }
  return bytes;
}

export function bindApi(core) {
  const slots = new Map();
  for (let slot = 0; slot < core._mp_option_count(); ++slot)
    slots.set(readCString(core, core._mp_option_name(slot)), slot);
  for (const name of slots.keys())
    if (!(name in OPTIONS))
      throw new Error(`the core's option ${name} is missing from the package's table`);
  const known = { styles: [], tones: [], separatorRoom: core._mp_separator_room() };
  for (let number = 0; number < core._mp_style_count(); ++number) {
    known.styles.push(readCString(core, core._mp_style_name(number)));
    known.tones.push(core._mp_style_writes_tones(number));
  }
  const settings = core._mp_settings();
  const separatorBytes = core._mp_separator();
  const outputView = core._mp_output();
  const inputBytes = 3 * BLOCK_UNITS;
  const input = core._mp_alloc(inputBytes);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // Views of the core's memory, made anew when it has grown (its buffer is
  // then another, and the old one detached, so that the views over it have
  // no bytes): memory grows only in a call into the core, and every such
  // call is followed by views() before the views are used again.
  let memory = null;
  let values, outputWords, inputView, separatorView;
  function views() {
    if (memory === null || inputView.byteLength === 0) {
      memory = core.HEAPU8.buffer;
      values = new Float64Array(memory, settings, slots.size);
      outputWords = new Uint32Array(memory, outputView, 2);
      inputView = new Uint8Array(memory, input, inputBytes);
      separatorView = new Uint8Array(memory, separatorBytes, known.separatorRoom);
    }
  }

  views();

  // The word lists kept in the core's memory: their handles by the number
  // of their Words, or of their combination, the oldest use first.
  const lists = new Map();

  function keepList(number, handle) {
    lists.set(number, handle);
    if (lists.size > KEPT_LISTS) {
      const [oldest, old] = lists.entries().next().value;
      lists.delete(oldest);
      core._mp_words_free(old);
    }
  }

  // Reads the list of text into the core: its handle, or a RangeError with
  // the core's message (name:line: fault).
  function readList(text, name) {
    const room = 3 * (text.length + name.length) + 1;
    const at = core._mp_alloc(room);
    views();
    if (!at) throw new RangeError("the word list is too long for the core's memory");
    try {
      const bytes = new Uint8Array(memory, at, room);
      const size = encoder.encodeInto(text, bytes).written;
      const nameSize = encoder.encodeInto(name, bytes.subarray(size)).written;
      const handle = core._mp_words_new(at, size, nameSize);
      if (!handle) throw new RangeError(output());
      return handle;
    } finally {
      core._mp_free(at);
      views();
    }
  }

  firstReader ??= (text, name, number) => {
    const handle = readList(text, name);
    keepList(number, handle);
    return core._mp_words_size(handle);
  };

  // The numbers of the combinations of lists, by the numbers of their
  // Words; negative, so that they are never those of a Words.
  const combinations = new Map();
  let combinationsMade = 0;

  known.listNumber = (chosen) => {
    if (chosen.length === 0) return 0;
    if (chosen.length === 1) return WORD_LISTS.get(chosen[0]).number;
    const key = chosen.map((list) => WORD_LISTS.get(list).number).join(",");
    let number = combinations.get(key);
    if (number === undefined) {
      number = -++combinationsMade;
      if (combinations.size >= KEPT_COMBINATIONS) combinations.delete(combinations.keys().next().value);
    } else {
      combinations.delete(key);
    }
    combinations.set(key, number);
    return number;
  };

  // The handle of the list numbered number, whose Words are chosen: kept,
  // or read again from their texts (the lists of a combination joined, the
  // later's entries winning).
  function listHandle(number, chosen) {
    let handle = lists.get(number);
    if (handle !== undefined) {
      lists.delete(number);
      lists.set(number, handle);
      return handle;
    }
    if (chosen.length === 1) {
      handle = readList(WORD_LISTS.get(chosen[0]).text, WORD_LISTS.get(chosen[0]).readAs);
    } else {
      // Each part as kept, else read for the join alone.
      const parts = chosen.map((list) => lists.get(WORD_LISTS.get(list).number));
      const read = [];
      const at = core._mp_alloc(4 * chosen.length);
      try {
        chosen.forEach((list, index) => {
          if (parts[index] === undefined) read.push((parts[index] = readList(WORD_LISTS.get(list).text, WORD_LISTS.get(list).readAs)));
        });
        views();
        new Uint32Array(memory, at, chosen.length).set(parts);
        handle = core._mp_words_join(at, chosen.length);
      } finally {
        core._mp_free(at);
        for (const part of read) core._mp_words_free(part);
        views();
      }
    }
    keepList(number, handle);
    return handle;
  }

  // The core's conversion of a text in one block, called once here so that
  // what is kept is the WebAssembly function itself (Emscripten's export is
  // a wrapper that replaces itself by it on its first call): a call of
  // toPinyin on a short line then neither looks it up among the module's
  // many properties nor goes through the wrapper.
  core._mp_apply_settings();
  core._mp_convert(input, 0);
  const convertWhole = core._mp_convert;

  // The core's slot of each option (by AT), or -1 where a build leaves it
  // out.
  const slotOf = NAMES.map((name) => slots.get(name) ?? -1);

  // For each function, the options it takes (their checks, by AT) and the
  // values of a call without options: each option's default, or what the
  // function fixes.
  const plans = {};
  for (const fn of FUNCTIONS) {
    const takes = NAMES.filter((name) => OPTIONS[name].in.includes(fn));
    const defaults = new Float64Array(NAMES.length);
    NAMES.forEach((name, at) => {
      defaults[at] = FIXED[fn]?.[name] ?? OPTIONS[name].check(fn, name, undefined, known);
    });
    plans[fn] = {
      rows: new Map(takes.map((name) => [name, { at: AT[name], check: OPTIONS[name].check }])),
      list: takes.join(", "),
      defaults,
    };
  }

  // The values of the last call's options, by AT, its separator and its
  // word lists.
  const value = new Float64Array(NAMES.length);
  let separatorChosen = " ";
  let listsChosen = [];

  // The last options read without fault: the function, and the names and
  // values that the call named, in order. A call that names the same ones
  // (a call per line of a file, say) needs no checks: its values, in value,
  // and the core's options are those of the last call.
  let lastFn = null;
  const lastNames = [];
  const lastGiven = [];

  function sameAsLast(fn, options) {
    if (fn !== lastFn) return false;
    if (options === undefined) return lastNames.length === 0;
    if (options === null || typeof options !== "object") return false;
    let count = 0;
    for (const name in options) {
      if (count === lastNames.length || name !== lastNames[count] || options[name] !== lastGiven[count])
        return false;
      if (!Object.hasOwn(options, name)) return false;
      ++count;
    }
    return count === lastNames.length;
  }

  // Checks a call's options, one by one and together, into value. Only the
  // options that the call names are looked at: a call names one or two.
  function readOptions(fn, options) {
    if (sameAsLast(fn, options)) return;
    lastFn = null;
    readNewOptions(fn, options);
    lastFn = fn;
    lastNames.length = lastGiven.length = 0;
    if (options !== undefined)
      for (const name in options)
        if (Object.hasOwn(options, name)) {
          lastNames.push(name);
          lastGiven.push(options[name]);
        }
  }

  function readNewOptions(fn, options) {
    const plan = plans[fn];
    value.set(plan.defaults);
    separatorChosen = defaultSeparator(fn);
    listsChosen = [];
    if (options === undefined) return;
    if (options === null || typeof options !== "object" || Array.isArray(options))
      throw wrongType(fn, "options", "an object", options);
    let separatorGiven = false;
    for (const name in options) {
      if (!Object.hasOwn(options, name)) continue;
      const row = plan.rows.get(name);
      if (row === undefined)
        throw new RangeError(`${fn}(): unknown option "${name}"; ${fn} takes ${plan.list}`);
      const given = options[name];
      if (given === undefined) continue;
      const at = row.at;
      value[at] = row.check(fn, name, given, known);
      if (slotOf[at] < 0 && value[at] !== plan.defaults[at])
        // A core built without a part (mivora-pinyin/no-phrases) takes its
        // option only at its default.
        throw new RangeError(
          `${fn}(): ${name} needs ${OPTIONS[name].needs}, which this build leaves out; import "mivora-pinyin" for it`,
        );
      if (at === AT.separator) {
        separatorChosen = given;
        separatorGiven = true;
      }
      if (at === AT.words) listsChosen = wordListsOf(fn, name, given);
    }
    // The user's words and names are read as phrase mode reads, whatever
    // phrases says: as the filter's -d and -N, and the other faces.
    if (value[AT.words] !== 0 || value[AT.names] !== 0) value[AT.phrases] = 1;
    checkCombinations(fn, value, separatorGiven, known);
  }

  // The settings that the core applied last: a call whose options give the
  // same values (most calls, such as one per line of a file) leaves the
  // core's options value as it is.
  const applied = new Float64Array(NAMES.length).fill(NaN);
  let appliedSeparator = null;

  function configure(fn, options) {
    if (sameAsLast(fn, options)) return;
    readOptions(fn, options);
    let changed = separatorChosen !== appliedSeparator;
    for (let at = 0; at < value.length; ++at) changed ||= value[at] !== applied[at];
    if (!changed) return;
    // The list of the words, read again if the core no longer keeps it;
    // the slot takes its handle.
    const list = value[AT.words] === 0 ? 0 : listHandle(value[AT.words], listsChosen);
    applied.set(value);
    appliedSeparator = separatorChosen;
    views();
    for (let at = 0; at < value.length; ++at)
      if (slotOf[at] >= 0) values[slotOf[at]] = at === AT.words ? list : value[at];
    encoder.encodeInto(appliedSeparator, separatorView);
    core._mp_apply_settings();
    views();
  }

  // Writes text[from, to) as UTF-8 at input; gives its length in bytes. A
  // lone surrogate becomes U+FFFD, a character that GBK lacks, so it is a
  // character without reading.
  function encode(text, from, to) {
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

  // toPinyin and slug under the options configured: the filter's output for
  // the text, except that the last line ends with a line feed only when the
  // text does.
  function convert(text) {
    // A text of no characters gives nothing, whatever the options.
    if (text.length === 0) return "";
    if (text.length <= BLOCK_UNITS) {
      convertWhole(input, encode(text, 0, text.length));
      return output();
    }
    const pieces = [];
    // Han text gives about two bytes of pinyin for a character, ASCII one.
    core._mp_convert_begin(Math.min(TAKE_BYTES, 2 * text.length) + BLOCK_UNITS);
    views();
    try {
      for (let from = 0; from < text.length; ) {
        const to = blockEnd(text, from);
        const gathered = core._mp_convert_feed(input, encode(text, from, to));
        views();
        if (gathered >= TAKE_BYTES) {
          core._mp_convert_take();
          pieces.push(output());
        }
        from = to;
      }
      core._mp_convert_finish();
      pieces.push(output());
    } finally {
      core._mp_convert_end();
    }
    return pieces.join("");
  }

  function toPinyin(text, options) {
    checkText("toPinyin", "text", text);
    configure("toPinyin", options);
    return convert(text);
  }

  function slug(text, options) {
    checkText("slug", "text", text);
    configure("slug", options);
    return convert(text);
  }

  // Runs work(at, size) on the whole text as UTF-8 in the core's memory:
  // at input when it fits, else in memory of its own for the call.
  function withWholeText(text, work) {
    if (text.length <= BLOCK_UNITS) return work(input, encode(text, 0, text.length));
    const room = 3 * text.length;
    const at = core._mp_alloc(room);
    views();
    if (!at) throw new RangeError("the text is too long for the core's memory");
    try {
      return work(at, encoder.encodeInto(text, new Uint8Array(memory, at, room)).written);
    } finally {
      core._mp_free(at);
    }
  }

  // One entry per character that is a double-byte character in GBK terms:
  // its text in the style, or with allReadings the list of its readings;
  // null where it has none.
  function syllables(text, options) {
    checkText("syllables", "text", text);
    configure("syllables", options);
    const every = value[AT.allReadings] || value[AT.classical];
    // The whole text at once: the entries are as many as its characters
    // anyway, and words must be seen whole.
    const entries = withWholeText(text, (at, size) => {
      core._mp_syllables(at, size);
      return output();
    });
    const list = entries.split(" ");
    list.pop(); // each entry ends with a space
    return list.map((entry) => (entry === "?" ? null : every ? entry.split("/") : entry));
  }

  // Compiled queries by their text, the oldest use first.
  const queries = new Map();

  function compiled(query, classical) {
    const key = (classical ? "c" : "m") + query;
    let kept = queries.get(key);
    if (kept) {
      queries.delete(key);
    } else {
      const handle = withWholeText(query, (at, size) => core._mp_query_new(at, size, classical));
      views();
      kept = { handle, error: core._mp_query_error(handle) };
      if (queries.size >= KEPT_QUERIES) {
        const [oldest, { handle: old }] = queries.entries().next().value;
        queries.delete(oldest);
        core._mp_query_free(old);
      }
    }
    queries.set(key, kept);
    return kept;
  }

  // Why a query cannot be searched with, in pinyin-grep's words
  // (TQueryError's numbers).
  function queryProblem(error, query) {
    const named = `'${query}'`;
    if (error === 1) return `empty query: ${named}`;
    if (error === 4)
      return `query longer than ${core._mp_query_max_length()} letters and characters: ${named}`;
    return `query is not pinyin: ${named}`;
  }

  // The spans of text that query matches, as [start, end] pairs of UTF-16
  // indices: leftmost first, each as long as it can be, none overlapping.
  function match(text, query, options) {
    checkText("match", "text", text);
    checkText("match", "query", query);
    readOptions("match", options);
    const { handle, error } = compiled(query, value[AT.classical] === 1);
    if (error !== 0) throw new RangeError(`match(): ${queryProblem(error, query)}`);
    core._mp_match_begin(handle);
    views();
    let indices;
    try {
      for (let from = 0; from < text.length; ) {
        const to = blockEnd(text, from);
        core._mp_match_feed(input, encode(text, from, to));
        views();
        from = to;
      }
      core._mp_match_finish();
      views();
      indices = new Uint32Array(memory, outputWords[0], outputWords[1] / 4);
      const spans = new Array(indices.length / 2);
      for (let span = 0; span < spans.length; ++span)
        spans[span] = [indices[2 * span], indices[2 * span + 1]];
      return spans;
    } finally {
      core._mp_match_end();
    }
  }

  return { toPinyin, syllables, slug, match, Words };
}

function readCString(core, at) {
  let end = at;
  while (core.HEAPU8[end] !== 0) ++end;
  return new TextDecoder().decode(core.HEAPU8.subarray(at, end));
}
