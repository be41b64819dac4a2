// The cost of one call of pinyin-pro on the ten-character string of
// bench_module.py, against an empty JavaScript function, in nanoseconds.
// Usage: node peer_call.mjs MODULES-FOLDER
import { createRequire } from "node:module";
import { resolve } from "node:path";

const require = createRequire(resolve(process.argv[2], "node_modules") + "/");
const { pinyin } = require("pinyin-pro");
const text = "汉字转拼音中华人民共";
let sink = 0;
const empty = (s) => s;

function perCallNs(call, number = 200000, repeat = 7) {
  let best = Infinity;
  for (let r = 0; r < repeat; ++r) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < number; ++i) sink += call(text).length;
    best = Math.min(best, Number(process.hrtime.bigint() - start) / number);
  }
  return best;
}

const emptyNs = perCallNs(empty);
const callNs = perCallNs((s) => pinyin(s, { toneType: "none" }));
console.log(`  empty JavaScript function ${emptyNs.toFixed(0).padStart(8)}`);
console.log(`  pinyin-pro                ${callNs.toFixed(0).padStart(8)}`);
if (sink < 0) console.log(sink);
