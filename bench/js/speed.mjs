// toPinyin of mivora-pinyin against @napi-rs/pinyin and pinyin-pro in one
// run, on one UTF-8 file, with words choosing readings in each (our
// phrases, napi's phrase segmenter, pinyin-pro's own default): one call on
// the whole text, and one call per line. Prints MB/s of input by wall clock
// and by CPU time of the process, each the best of RUNS runs, and how many
// times the peers' CPU time ours is; loading the packages and reading the
// file are not counted. A second row of ours shows the general render (tone
// marks in readable text).
//
// Usage: node speed.mjs MODULES-FOLDER FILE [RUNS]
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

const [, , modules, file, runs = "3"] = process.argv;
const require = createRequire(resolve(modules, "node_modules") + "/");
const ours = await import(pathToFileURL(require.resolve("mivora-pinyin")));
const napi = require("@napi-rs/pinyin");
const { pinyin: pinyinPro } = require("pinyin-pro");

const text = readFileSync(file, "utf8");
const lines = text.split("\n");
const bytes = Buffer.byteLength(text, "utf8");

const converters = {
  "mivora-pinyin": (input) => ours.toPinyin(input, { phrases: true }),
  // The general render: tone marks in readable text, words written together.
  "  marks, keepText": (input) =>
    ours.toPinyin(input, { phrases: true, style: "marks", keepText: true, joinWords: true }),
  "@napi-rs/pinyin": (input) =>
    napi.pinyinString(input, { style: napi.PINYIN_STYLE?.Plain ?? 0, segment: true, segmenter: "phrase" }),
  "pinyin-pro": (input) => pinyinPro(input, { toneType: "none" }),
};

// Runs of a second first: V8 compiles hot JavaScript and WebAssembly again
// with its optimising compiler on threads of its own, whose CPU time
// process.cpuUsage counts with the conversion's; the larger a WebAssembly
// module, the longer that takes (for the core, some hundreds of ms of CPU
// after its first runs). Every converter gets the same warm-up.
function warmUp(work) {
  const start = process.hrtime.bigint();
  do work();
  while (Number(process.hrtime.bigint() - start) < 1e9);
}

function best(work) {
  let wall = Infinity;
  let cpu = Infinity;
  warmUp(work);
  for (let run = 0; run < Number(runs); ++run) {
    const cpuStart = process.cpuUsage();
    const start = process.hrtime.bigint();
    work();
    wall = Math.min(wall, Number(process.hrtime.bigint() - start) / 1e9);
    const used = process.cpuUsage(cpuStart);
    cpu = Math.min(cpu, (used.user + used.system) / 1e6);
  }
  return [wall, cpu];
}

const rate = (seconds) => (bytes / 1e6 / seconds).toFixed(1).padStart(7);
console.log(`${(bytes / 1e6).toFixed(1)} MB, ${lines.length} lines; MB/s of input, wall and CPU, best of ${runs}`);
console.log("                   whole text          line by line");
const cpu = {};
for (const [name, convert] of Object.entries(converters)) {
  let sink = 0;
  const [wholeWall, wholeCpu] = best(() => { sink += convert(text).length; });
  const [lineWall, lineCpu] = best(() => { for (const line of lines) sink += convert(line).length; });
  cpu[name] = [wholeCpu, lineCpu];
  // The characters of one call's output (the sink keeps every run's work).
  const out = convert(text).length;
  console.log(`  ${name.padEnd(16)} ${rate(wholeWall)} ${rate(wholeCpu)}    ${rate(lineWall)} ${rate(lineCpu)}   (${out} characters out${sink > 0 ? "" : "!"})`);
}
// The targets: at least 2x @napi-rs/pinyin and 50x pinyin-pro, both calls.
const times = (peer) =>
  cpu[peer].map((seconds, call) => `${(seconds / cpu["mivora-pinyin"][call]).toFixed(1)}x`).join(" and ");
console.log(
  `mivora-pinyin's speed by CPU time, one call and line by line: ${times("@napi-rs/pinyin")} @napi-rs/pinyin's, ${times("pinyin-pro")} pinyin-pro's`,
);
