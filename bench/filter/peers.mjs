// Converts a UTF-8 file to toneless pinyin with one of the npm peers and
// prints the conversion's throughput in MB/s of input, by wall clock and by
// CPU time (user + system) of the process: "WALL CPU", each the best of RUNS
// runs. Reading the file and starting Node are not counted, which favours
// the peers.
//
// pinyin-pro is called line by line, the way the filter `pinyin` converts;
// @napi-rs/pinyin (native code) once on the whole text, its fastest call.
//
// Usage: node peers.mjs MODULES-FOLDER pinyin-pro|@napi-rs/pinyin FILE [RUNS]
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

const [, , modules, peer, file, runs = "3"] = process.argv;
const require = createRequire(resolve(modules, "node_modules") + "/");

function converterFor(name) {
  if (name === "pinyin-pro") {
    const { pinyin } = require("pinyin-pro");
    return (text) =>
      text
        .split("\n")
        .map((line) => pinyin(line, { toneType: "none" }))
        .join("\n");
  }
  if (name === "@napi-rs/pinyin") {
    const napi = require("@napi-rs/pinyin");
    const style = napi.PINYIN_STYLE?.Plain;
    return (text) => napi.pinyinString(text, style === undefined ? {} : { style });
  }
  throw new Error(`unknown peer ${name}`);
}

const convert = converterFor(peer);
const text = readFileSync(file, "utf8");
const bytes = Buffer.byteLength(text, "utf8");

let bestWall = Infinity;
let bestCpu = Infinity;
for (let run = 0; run < Number(runs); ++run) {
  const cpuStart = process.cpuUsage();
  const start = process.hrtime.bigint();
  writeFileSync("/dev/null", convert(text));
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  const cpu = process.cpuUsage(cpuStart);
  bestWall = Math.min(bestWall, wall);
  bestCpu = Math.min(bestCpu, (cpu.user + cpu.system) / 1e6);
}
const rate = (seconds) => (bytes / 1e6 / seconds).toFixed(2);
process.stdout.write(`${rate(bestWall)} ${rate(bestCpu)}\n`);
