// Start-up of one package in a fresh Node process: the milliseconds from
// before its import to the first result of a call, printed alone. Node's own
// start is not counted.
//
// Usage: node startup.mjs MODULES-FOLDER PACKAGE
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

const [, , modules, name] = process.argv;
const require = createRequire(resolve(modules, "node_modules") + "/");
const calls = {
  "mivora-pinyin": (m) => m.toPinyin("汉字转拼音"),
  "mivora-pinyin/no-phrases": (m) => m.toPinyin("汉字转拼音"),
  "pinyin-pro": (m) => (m.pinyin ?? m.default.pinyin)("汉字转拼音", { toneType: "none" }),
  "@napi-rs/pinyin": (m) => (m.pinyinString ?? m.default.pinyinString)("汉字转拼音"),
  pinyin: (m) => {
    const convert = m.default?.pinyin ?? m.default?.default ?? m.default;
    return convert("汉字转拼音", { style: 0 }).join(" ");
  },
};
const started = performance.now();
const module = await import(pathToFileURL(require.resolve(name)));
const result = calls[name](module);
const ms = performance.now() - started;
if (!String(result).includes("han")) throw new Error(`${name} gave ${result}`);
console.log(ms.toFixed(1));
