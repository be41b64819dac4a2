// Searches a UTF-8 file line by line with one of the npm peers of
// pinyin-grep and prints the search's throughput in MB/s of input, by wall
// clock and by CPU time (user + system) of the process, each the median of
// RUNS runs, and the number of lines that matched: "WALL CPU LINES".
// Reading the file, splitting it and starting Node are not counted, which
// favours the peers.
//
// pinyin-match's match(line, query) gives the span or false; pinyin-pro's
// match(line, query) the indices of the matched characters or null. Each is
// called once per line, as a search box calls it per entry.
//
// Usage: node peers.mjs MODULES-FOLDER pinyin-match|pinyin-pro FILE QUERY [RUNS]
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

const [, , modules, peer, file, query, runs = "3"] = process.argv;
const require = createRequire(resolve(modules, "node_modules") + "/");

function matcherFor(name) {
  if (name === "pinyin-match") {
    const module = require("pinyin-match");
    const PinyinMatch = module.default ?? module;
    return (line) => PinyinMatch.match(line, query) !== false;
  }
  if (name === "pinyin-pro") {
    const { match } = require("pinyin-pro");
    return (line) => {
      const found = match(line, query);
      return Array.isArray(found) && found.length > 0;
    };
  }
  throw new Error(`unknown peer ${name}`);
}

const matches = matcherFor(peer);
const text = readFileSync(file, "utf8");
const bytes = Buffer.byteLength(text, "utf8");
const lines = text.split("\n");

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const walls = [];
const cpus = [];
let matched = 0;
for (let run = 0; run < Number(runs); ++run) {
  const cpuStart = process.cpuUsage();
  const start = process.hrtime.bigint();
  matched = 0;
  for (const line of lines) if (matches(line)) ++matched;
  walls.push(Number(process.hrtime.bigint() - start) / 1e9);
  const cpu = process.cpuUsage(cpuStart);
  cpus.push((cpu.user + cpu.system) / 1e6);
}
const rate = (seconds) => (bytes / 1e6 / seconds).toFixed(3);
console.log(`${rate(median(walls))} ${rate(median(cpus))} ${matched}`);
