// Reads the shared case files of tests/data (each file's header gives its
// format): text_to_pinyin_cases.txt, the cases of the conversion routine,
// as tests/data/text_to_pinyin_cases.py reads it for Python, and the cases
// of the styles and of the layouts of readable text. Also the shared set-up
// of the package's tests: the package, the filter and pinyin-grep come from
// the build tree, named by CTest in the environment.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";

const casesFile = new URL("../data/text_to_pinyin_cases.txt", import.meta.url);
const styleCasesFile = new URL("../data/style_cases.txt", import.meta.url);
const layoutCasesFile = new URL("../data/text_layout_cases.txt", import.meta.url);

// The rows of a tab-separated case file, split into count fields, each
// with the place it comes from.
function rowsOf(file, count) {
  const name = file.pathname.split("/").pop();
  const rows = [];
  readFileSync(file, "utf8").split("\n").forEach((line, index) => {
    if (!line.trim() || line.startsWith("#")) return;
    const where = `${name}:${index + 1}`;
    const fields = line.split("\t");
    if (fields.length !== count) throw new Error(`${where}: ${fields.length} fields, not ${count}`);
    rows.push({ where, fields });
  });
  return rows;
}

// The OPTIONS field of the style and layout cases as options of the
// package: phrases, join, sandhi, initials, separator=TEXT.
function optionsOfField(field, where) {
  const options = {};
  if (field === "-") return options;
  for (const item of field.split(",")) {
    if (item === "phrases") options.phrases = true;
    else if (item === "join") options.joinWords = true;
    else if (item === "sandhi") options.toneSandhi = true;
    else if (item === "initials") options.initials = true;
    else if (item.startsWith("separator=")) options.separator = item.slice("separator=".length);
    else throw new Error(`${where}: unknown option ${item}`);
  }
  return options;
}

/** The rows of style_cases.txt: {id, options (style among them), input, expected}. */
export function readStyleCases() {
  return rowsOf(styleCasesFile, 5).map(({ where, fields: [id, style, options, input, expected] }) => ({
    id,
    options: { style, ...optionsOfField(options, where) },
    input,
    expected,
  }));
}

// \n for a line feed and \\ for a backslash, as text_layout_cases.txt
// writes them.
function unescape(field, where) {
  return field.replace(/\\(.)/g, (_, next) => {
    if (next === "n") return "\n";
    if (next === "\\") return "\\";
    throw new Error(`${where}: a backslash neither \\n nor \\\\: ${field}`);
  });
}

/** The rows of text_layout_cases.txt: {id, layout ("text" or "slug"),
 * options (style among them), input, expected}. */
export function readLayoutCases() {
  return rowsOf(layoutCasesFile, 6).map(({ where, fields: [id, layout, style, options, input, expected] }) => {
    if (layout !== "text" && layout !== "slug") throw new Error(`${where}: unknown layout ${layout}`);
    return {
      id,
      layout,
      options: { style, ...optionsOfField(options, where) },
      input: unescape(input, where),
      expected: unescape(expected, where),
    };
  });
}

function expand(field, where) {
  const expanded = field.replace(/\{([^{}]*)\}\*([0-9]+)/g, (_, text, count) =>
    text.repeat(Number(count)),
  );
  if (/[{}]/.test(expanded))
    throw new Error(`${where}: a brace outside {TEXT}*N: ${field}`);
  return expanded;
}

function bytesOfHex(field) {
  const digits = field.replace(/\s+/g, "");
  return Uint8Array.from(digits.match(/../g) ?? [], (pair) => parseInt(pair, 16));
}

function bytesOfEscaped(field, where) {
  const bytes = [];
  for (let at = 0; at < field.length; ) {
    if (field[at] !== "\\") {
      bytes.push(field.charCodeAt(at++));
    } else if (field[at + 1] === "\\") {
      bytes.push(0x5c);
      at += 2;
    } else if (/^x[0-9A-Fa-f]{2}$/.test(field.slice(at + 1, at + 4))) {
      bytes.push(parseInt(field.slice(at + 2, at + 4), 16));
      at += 4;
    } else {
      throw new Error(`${where}: a backslash neither \\xHH nor \\\\: ${field}`);
    }
  }
  return Uint8Array.from(bytes);
}

/** The rows of the case file: {id, text (GBK bytes), mode, maxLen, expected (GBK bytes)}. */
export function readCases() {
  const cases = [];
  const lines = readFileSync(casesFile, "utf8").split("\n");
  lines.forEach((line, index) => {
    if (!line.trim() || line.startsWith("#")) return;
    const where = `text_to_pinyin_cases.txt:${index + 1}`;
    const fields = line.split("\t");
    if (fields.length !== 5) throw new Error(`${where}: ${fields.length} fields, not 5`);
    const [id, hex, mode, maxLen, expected] = fields;
    cases.push({
      id,
      text: bytesOfHex(expand(hex, where)),
      mode: Number(mode),
      maxLen: Number(maxLen),
      expected: bytesOfEscaped(expand(expected, where), where),
    });
  });
  return cases;
}

/** The options of toPinyin that a mode of the three flags stands for. */
export function optionsOfMode(mode) {
  return { initials: !(mode & 1), markUnknown: Boolean(mode & 2), keep: Boolean(mode & 4) };
}

// The filter's options for the options of toPinyin, or of slug with
// slug set; wordFiles names the files of the word lists, in order, where
// toPinyin takes the lists themselves as words.
function filterArguments(options = {}) {
  const args = [];
  const flags = {
    initials: "-i", markUnknown: "-u", keep: "-k", phrases: "-p", keepText: "-t", slug: "--slug",
    toneSandhi: "--tone-sandhi", joinWords: "--join-words", allReadings: "-a", classical: "--classical",
    names: "-N",
  };
  for (const [name, value] of Object.entries(options)) {
    if (value === undefined || value === null || value === false) continue;
    if (name in flags) args.push(flags[name]);
    else if (name === "maxLen") args.push(`-n${value}`);
    else if (name === "style") args.push(`--style=${value}`);
    else if (name === "separator") args.push(`--separator=${value}`);
    else if (name === "wordFiles") args.push(...value.map((file) => `--words=${file}`));
    else throw new Error(`no filter option for ${name}`);
  }
  return args;
}

/** The filter's output for text (given as UTF-8) with the options of
 * toPinyin (and slug: true for slug's). */
export function runFilter(text, options) {
  const filter = process.env.MIVORA_PINYIN_FILTER;
  if (!filter) throw new Error("MIVORA_PINYIN_FILTER names no filter: run the tests through CTest");
  const done = spawnSync(filter, filterArguments(options), {
    input: Buffer.from(text, "utf8"),
    maxBuffer: 1 << 30,
  });
  if (done.status !== 0) throw new Error(`the filter failed: ${done.stderr}`);
  return done.stdout.toString("utf8");
}

/** What toPinyin gives where the filter gives expected: the same, less the
 * line feed that the filter adds to a last line without one. */
export function lessAddedLineFeed(text, expected) {
  return text.replace(/^\ufeff+/, "") && !text.endsWith("\n")
    ? expected.replace(/\n$/, "")
    : expected;
}

/** True when the filter takes bytes as GBK text without a fault: glibc's
 * CP936 holds every code of them, as a string can. */
export function isCp936(bytes) {
  const done = spawnSync(process.env.MIVORA_PINYIN_FILTER, ["-e", "gbk"], { input: bytes });
  return done.status === 0;
}

/** What pinyin-grep -o prints for text (given as UTF-8): the text of each
 * match, one a line. */
export function grepMatches(text, query, classical = false) {
  const grep = process.env.MIVORA_PINYIN_GREP;
  if (!grep) throw new Error("MIVORA_PINYIN_GREP names no pinyin-grep: run the tests through CTest");
  const args = ["-o", ...(classical ? ["--classical"] : []), "-e", "utf-8", "--", query];
  const done = spawnSync(grep, args, { input: Buffer.from(text, "utf8"), maxBuffer: 1 << 30 });
  if (done.status > 1) throw new Error(`pinyin-grep failed: ${done.stderr}`);
  const found = done.stdout.toString("utf8");
  return found === "" ? [] : found.replace(/\n$/, "").split("\n");
}

/** The folder of the built package (CTest names it). */
export function packageFolder() {
  const folder = process.env.MIVORA_JS_PACKAGE;
  if (!folder) throw new Error("MIVORA_JS_PACKAGE names no package: run the tests through CTest");
  return folder;
}

/** The package's module, imported from the build tree. */
export async function importPackage() {
  return import(join(packageFolder(), "index.js"));
}
