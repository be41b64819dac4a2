// Reads tests/data/text_to_pinyin_cases.txt, the cases of the conversion
// routine, as tests/data/text_to_pinyin_cases.py reads it for Python (the
// file's header gives the format), and the shared set-up of the package's
// tests: the package and the filter come from the build tree, named by
// CTest in the environment.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";

const casesFile = new URL("../data/text_to_pinyin_cases.txt", import.meta.url);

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

function filterArguments({ initials, markUnknown, keep, maxLen, phrases } = {}) {
  const args = [];
  if (initials) args.push("-i");
  if (markUnknown) args.push("-u");
  if (keep) args.push("-k");
  if (phrases) args.push("-p");
  if (maxLen !== undefined && maxLen !== null) args.push(`-n${maxLen}`);
  return args;
}

/** The filter's output for text (given as UTF-8) with the options of toPinyin. */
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
