// Compares the readings of a converter with those of pinyin-pro, character
// by character, over every maximal run of Han characters of the corpora, and
// prints agreement, coverage and the characters that disagree most, per
// corpus and pooled. compare_readings.sh prepares the corpora and runs it.
//
// Usage: node readings.mjs MODULES-FOLDER SOURCES NAME:SCRIPT:FILE... -- CONVERTER [ARG]...
//   SCRIPT is simplified or traditional; the reference gets traditional text
//   in simplified form (OpenCC tw2s, character by character).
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

function run(command, args, input) {
  const result = spawnSync(command, args, { input, encoding: "utf8", maxBuffer: 1 << 30 });
  if (result.error) throw result.error;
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
function converterReadings(runs) {
  const input = runs.map((characters) => `0${characters.join("")}0\n`).join("");
  const lines = run(converter[0], converter.slice(1), input).split("\n");
  return runs.map((characters, index) => {
    const words = lines[index].split(" ");
    if (!words[0].startsWith("0") || words.at(-1) !== "0" || words.length !== characters.length + 1) {
      throw new Error(`run ${index + 1}: ${characters.length} characters gave ${JSON.stringify(lines[index])}`);
    }
    words[0] = words[0].slice(1);
    return words.slice(0, -1).map((word) => (word === "?" ? NO_READING : word));
  });
}

// Our spelling: no tone, u-umlaut as v in lv and nv and as u elsewhere
// (lue, nue, ju, xu, yu). A peer's answer that is no syllable (the character
// itself, for one it cannot read) is no reading.
function ourSpelling(reading) {
  if (reading === "lü" || reading === "nü") return reading[0] + "v";
  const spelled = reading.replaceAll("ü", "u");
  return /^[a-z]+$/.test(spelled) ? spelled : NO_READING;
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

function referenceReadings(runs, script) {
  const simplified = script === "traditional" ? simplifiedCharacters(runs) : null;
  return runs.map((characters) => {
    const text = simplified ? characters.map((c) => simplified.get(c)).join("") : characters.join("");
    const readings = pinyin(text, { toneType: "none", type: "array" });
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

function printFigures(tallies) {
  console.log(`${"corpus".padEnd(22)}${"Han chars".padStart(10)}${"agreement".padStart(11)}` +
    `${"coverage".padStart(10)}${"peer's coverage".padStart(17)}`);
  for (const tally of tallies) {
    console.log(`${tally.name.padEnd(22)}${String(tally.characters).padStart(10)}` +
      `${(percent(tally.agreeing, tally.characters) + " %").padStart(11)}` +
      `${(percent(tally.ourCovered, tally.characters) + " %").padStart(10)}` +
      `${(percent(tally.peerCovered, tally.characters) + " %").padStart(17)}`);
  }
}

// The characters with most disagreements, each with its most frequent pair
// of readings (ours, the reference's), its disagreements and occurrences.
function printTop(tally) {
  console.log(`\n${tally.name}: the ${TOP} characters with most disagreements`);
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

const tallies = [];
for (const corpusArg of corpusArgs) {
  const [name, script, file] = corpusArg.split(":");
  const runs = hanRuns(readFileSync(file, "utf8"));
  const ours = converterReadings(runs);
  const references = referenceReadings(runs, script);
  const tally = new Tally(name);
  runs.forEach((characters, r) => characters.forEach((c, i) => tally.add(c, ours[r][i], references[r][i])));
  tallies.push(tally);
}
const pooled = new Tally("pooled");
for (const tally of tallies) pooled.merge(tally);

console.log(`Readings of: ${converter.join(" ")}`);
console.log(`Reference: pinyin-pro ${peerVersion}, toneless, one syllable per character`);
console.log(`Corpora from: ${sources}`);
console.log("Coverage: share of Han characters that get any reading.\n");
printFigures([...tallies, pooled]);
for (const tally of [...tallies, pooled]) printTop(tally);
