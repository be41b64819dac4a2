// Compares the readings of a converter with those of pinyin-pro, character
// by character, over every maximal run of Han characters of the corpora, in
// both readings modes (the table's, and words with -p): toneless, and toned
// with the converter's numbers style (-s numbers) against pinyin-pro's
// toneType "num" with its tone sandhi off. Prints agreement and coverage per
// corpus and pooled, toneless and toned side by side, and the characters
// that disagree most. compare_readings.sh prepares the corpora and runs it.
//
// Usage: node readings.mjs MODULES-FOLDER SOURCES NAME:SCRIPT:FILE... -- CONVERTER [ARG]...
//   SCRIPT is simplified or traditional; the reference gets traditional text
//   in simplified form (OpenCC tw2s, character by character). A converter
//   without the numbers style (it exits with status 2 on -s numbers) is
//   compared toneless only.
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

const TOP = 30;
const HAN_RUN = /\p{Unified_Ideograph}+/gu;
const NO_READING = "";

const separator = process.argv.indexOf("--");
if (separator < 0 || separator + 1 >= process.argv.length) {
  console.error("usage: node readings.mjs MODULES SOURCES NAME:SCRIPT:FILE... -- CONVERTER [ARG]...");
  process.exit(2);
}
const [modules, sources, ...corpusArgs] = process.argv.slice(2, separator);
const converter = process.argv.slice(separator + 1);
const require = createRequire(resolve(modules, "node_modules") + "/");
const { pinyin } = require("pinyin-pro");
const peerVersion = require("pinyin-pro/package.json").version;

// Modes of the comparison: the arguments added to the converter's own.
const MODES = [
  { name: "table", args: [] },
  { name: "phrases (-p)", args: ["-p"] },
];
const NUMBERS_STYLE = ["-s", "numbers"];
const USAGE_ERROR = 2;

function run(command, args, input, { mayRefuse = false } = {}) {
  const result = spawnSync(command, args, { input, encoding: "utf8", maxBuffer: 1 << 30 });
  if (result.error) throw result.error;
  if (mayRefuse && result.status === USAGE_ERROR) return null;
  if (result.status !== 0) {
    throw new Error(`${command} ${args.join(" ")}: exit status ${result.status}\n${result.stderr}`);
  }
  return result.stdout;
}

// Every maximal run of Han characters, as arrays of characters.
function hanRuns(text) {
  return Array.from(text.matchAll(HAN_RUN), (match) => Array.from(match[0]));
}

// The converter's reading of each character of each run. Each run goes on a
// line of its own between two zeros: the converter joins the first zero to
// the first syllable and spaces the last zero, so that the line reads
// "0s1 s2 ... sN 0" and a character without reading (an empty syllable, or
// "?" with --mark-unknown) keeps its place even at either end of the run,
// where the converter would otherwise trim the blank away.
function converterReadings(runs, args) {
  const input = runs.map((characters) => `0${characters.join("")}0\n`).join("");
  const lines = run(converter[0], [...converter.slice(1), ...args], input).split("\n");
  return runs.map((characters, index) => {
    const words = lines[index].split(" ");
    if (!words[0].startsWith("0") || words.at(-1) !== "0" || words.length !== characters.length + 1) {
      throw new Error(`run ${index + 1}: ${characters.length} characters gave ${JSON.stringify(lines[index])}`);
    }
    words[0] = words[0].slice(1);
    return words.slice(0, -1).map((word) => (word === "?" ? NO_READING : word));
  });
}

// Our spelling: u-umlaut as v in lv and nv and as u elsewhere (lue, nue,
// ju, xu, yu), then the tone digit if any, the neutral tone as 5 (pinyin-pro
// writes 0). A peer's answer that is no syllable (the character itself, for
// one it cannot read) is no reading.
function ourSpelling(reading) {
  const [, letters, digit] = /^(.*?)([0-9]?)$/u.exec(reading);
  const tone = digit === "0" ? "5" : digit;
  if (letters === "lü" || letters === "nü") return letters[0] + "v" + tone;
  const spelled = letters.replaceAll("ü", "u");
  return /^[a-z]+$/.test(spelled) ? spelled + tone : NO_READING;
}

// OpenCC's simplified form of every character of the runs, one by one.
function simplifiedCharacters(runs) {
  const characters = [...new Set(runs.flat())];
  const simplified = run("opencc", ["-c", "tw2s"], characters.join("\n") + "\n").split("\n");
  const map = new Map();
  characters.forEach((character, index) => {
    const form = simplified[index];
    if (Array.from(form).length !== 1) {
      throw new Error(`OpenCC turns ${character} into ${JSON.stringify(form)}, not one character`);
    }
    map.set(character, form);
  });
  return map;
}

// pinyin-pro's reading of every character, toneless or with tone numbers
// (its tone sandhi of 一 and 不 off: we write citation tones).
function referenceReadings(runs, script, toned) {
  const simplified = script === "traditional" ? simplifiedCharacters(runs) : null;
  const options = toned
    ? { toneType: "num", type: "array", toneSandhi: false }
    : { toneType: "none", type: "array" };
  return runs.map((characters) => {
    const text = simplified ? characters.map((c) => simplified.get(c)).join("") : characters.join("");
    const readings = pinyin(text, options);
    if (readings.length !== characters.length) {
      throw new Error(`pinyin-pro gave ${readings.length} readings for ${characters.length} characters: ${text}`);
    }
    return readings.map(ourSpelling);
  });
}

class Tally {
  constructor(name) {
    this.name = name;
    this.characters = 0;
    this.agreeing = 0;
    this.ourCovered = 0;
    this.peerCovered = 0;
    this.byCharacter = new Map(); // character -> {seen, differing, pairs}
  }

  add(character, ours, reference) {
    this.characters += 1;
    this.ourCovered += ours !== NO_READING;
    this.peerCovered += reference !== NO_READING;
    let entry = this.byCharacter.get(character);
    if (!entry) this.byCharacter.set(character, (entry = { seen: 0, differing: 0, pairs: new Map() }));
    entry.seen += 1;
    if (ours === reference) {
      this.agreeing += 1;
      return;
    }
    entry.differing += 1;
    const pair = `${ours || "-"} ${reference || "-"}`;
    entry.pairs.set(pair, (entry.pairs.get(pair) ?? 0) + 1);
  }

  merge(other) {
    this.characters += other.characters;
    this.agreeing += other.agreeing;
    this.ourCovered += other.ourCovered;
    this.peerCovered += other.peerCovered;
    for (const [character, theirs] of other.byCharacter) {
      const entry = this.byCharacter.get(character) ?? { seen: 0, differing: 0, pairs: new Map() };
      entry.seen += theirs.seen;
      entry.differing += theirs.differing;
      for (const [pair, count] of theirs.pairs) entry.pairs.set(pair, (entry.pairs.get(pair) ?? 0) + count);
      this.byCharacter.set(character, entry);
    }
  }
}

const percent = (part, whole) => (whole ? ((100 * part) / whole).toFixed(2) : "-");
const cell = (text, width) => String(text).padStart(width);

// One line per corpus: Han characters, then per mode toneless and toned
// agreement (and our coverage), side by side.
function printFigures(results) {
  const corpora = results[0].toneless.map((tally) => tally.name);
  let head = `${"corpus".padEnd(22)}${cell("Han chars", 10)}`;
  for (const result of results) head += `  ${result.mode.padEnd(30)}`;
  console.log(head);
  let sub = " ".repeat(32);
  for (const result of results) sub += `  ${cell("toneless", 9)}${cell("toned", 9)}${cell("coverage", 10)}  `;
  console.log(sub);
  corpora.forEach((name, index) => {
    let line = `${name.padEnd(22)}${cell(results[0].toneless[index].characters, 10)}`;
    for (const result of results) {
      const toneless = result.toneless[index];
      const toned = result.toned?.[index];
      line += `  ${cell(percent(toneless.agreeing, toneless.characters) + " %", 9)}` +
        `${cell(toned ? percent(toned.agreeing, toned.characters) + " %" : "-", 9)}` +
        `${cell(percent(toneless.ourCovered, toneless.characters) + " %", 10)}  `;
    }
    console.log(line);
  });
  const peer = results[0].toneless.at(-1);
  console.log(`\npinyin-pro's coverage, pooled: ${percent(peer.peerCovered, peer.characters)} %`);
}

// The characters with most disagreements, each with its most frequent pair
// of readings (ours, the reference's), its disagreements and occurrences.
function printTop(tally, title) {
  console.log(`\n${title}: the ${TOP} characters with most disagreements`);
  console.log("  char  ours    reference  count  of all");
  const worst = [...tally.byCharacter].filter(([, entry]) => entry.differing > 0)
    .sort(([a, x], [b, y]) => y.differing - x.differing || (a < b ? -1 : 1)).slice(0, TOP);
  for (const [character, entry] of worst) {
    const [pair] = [...entry.pairs].sort((x, y) => y[1] - x[1])[0];
    const [ours, reference] = pair.split(" ");
    console.log(`  ${character}    ${ours.padEnd(8)}${reference.padEnd(11)}` +
      `${String(entry.differing).padStart(5)}${String(entry.seen).padStart(8)}`);
  }
}

// The tallies of every corpus and the pooled one, for the converter's
// readings OURS and the reference's REFERENCES, by corpus.
function tallies(corpora, ours, references) {
  const result = corpora.map(({ name, runs }, c) => {
    const tally = new Tally(name);
    runs.forEach((characters, r) =>
      characters.forEach((character, i) => tally.add(character, ours[c][r][i], references[c][r][i])));
    return tally;
  });
  const pooled = new Tally("pooled");
  for (const tally of result) pooled.merge(tally);
  return [...result, pooled];
}

const corpora = corpusArgs.map((corpusArg) => {
  const [name, script, file] = corpusArg.split(":");
  const runs = hanRuns(readFileSync(file, "utf8"));
  return {
    name, runs,
    toneless: referenceReadings(runs, script, false),
    toned: referenceReadings(runs, script, true),
  };
});
// A converter without the style stops at its options, before it reads its
// input: ask it once, with no input to write.
const hasNumbers = run(converter[0], [...converter.slice(1), ...NUMBERS_STYLE], "", { mayRefuse: true }) !== null;
const results = MODES.map((mode) => {
  const toneless = corpora.map(({ runs }) => converterReadings(runs, mode.args));
  const toned = hasNumbers ? corpora.map(({ runs }) => converterReadings(runs, [...mode.args, ...NUMBERS_STYLE])) : null;
  return {
    mode: mode.name,
    toneless: tallies(corpora, toneless, corpora.map((corpus) => corpus.toneless)),
    toned: toned && tallies(corpora, toned, corpora.map((corpus) => corpus.toned)),
  };
});

console.log(`Readings of: ${converter.join(" ")}, in the modes: ${MODES.map((m) => m.name).join(", ")}`);
console.log(`Reference: pinyin-pro ${peerVersion}, one syllable per character; toned: toneType num,`);
console.log("  tone sandhi off, the neutral tone as 5");
console.log(`Corpora from: ${sources}`);
console.log("Coverage: share of Han characters that get any reading.");
if (!hasNumbers) {
  console.log(`The converter has no numbers style (${NUMBERS_STYLE.join(" ")} is a usage error): toneless only.`);
}
console.log("");
printFigures(results);
for (const result of results) {
  printTop(result.toneless.at(-1), `${result.mode}, toneless, pooled`);
  if (result.toned) printTop(result.toned.at(-1), `${result.mode}, toned, pooled`);
}
