// toPinyin: a string in, the filter's pinyin out, with the filter's options.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  importPackage,
  isCp936,
  lessAddedLineFeed,
  optionsOfMode,
  readCases,
  runFilter,
} from "./cases.mjs";

const { toPinyin } = await importPackage();
const modes = [0, 1, 2, 3, 4, 5, 6, 7];

describe("the case table", () => {
  // The rows that a string can express: text that CP936 holds whole, one
  // line, a mode of the three flags and a cut of 0 or more (toPinyin
  // refuses a negative one). Node's decoder is the WHATWG one, which also
  // reads codes that CP936 leaves empty: the filter judges them.
  const gbk = new TextDecoder("gbk");
  for (const row of readCases()) {
    if (row.mode < 0 || row.mode > 7 || row.maxLen < 0 || row.text.some((b) => b === 0x0a || b === 0x0d))
      continue;
    if (!isCp936(row.text) || !isCp936(row.expected)) continue;
    const text = gbk.decode(row.text);
    const expected = gbk.decode(row.expected);
    test(row.id, () => {
      assert.equal(toPinyin(text, { ...optionsOfMode(row.mode), maxLen: row.maxLen }), expected);
    });
  }
});

// Texts at the edges of the filter's line handling and of the UTF-16 edge.
const edgeTexts = {
  empty: "",
  "one line": "汉字转拼音",
  "line feed only": "\n",
  "blank lines": "\n\n\n",
  "ends with a line feed": "中国\n汉字\n",
  "no final line feed": "中国\n汉字",
  "CR LF": "中国\r\n汉字\r\n",
  "lone CR inside a line": "中\r国\n",
  "CR at the very end": "汉字\r",
  "CR CR LF": "汉\r\r\n字",
  "byte order mark": "\ufeff汉字\n",
  "byte order mark alone": "\ufeff",
  "byte order mark inside": "汉\ufeff字",
  "outside GBK": "汉😀字\n𠀀\n",
  "full-width and symbols": "Ａ，①Θ︵。€\n",
  mixed: "Hello, 世界! 2024年 abc汉def\n\t 汉 \n",
  "only spaces": "   \n\t\n",
};

describe("equals the filter less its added line feed", () => {
  for (const [name, text] of Object.entries(edgeTexts))
    test(name, () => {
      for (const mode of modes)
        for (const maxLen of [null, 5]) {
          const options = { ...optionsOfMode(mode), maxLen };
          const expected = lessAddedLineFeed(text, runFilter(text, options));
          assert.equal(toPinyin(text, options), expected, JSON.stringify(options));
        }
    });
});

// Words of the phrase table where lines, blanks, kept bytes and the cut
// meet them.
const phraseTexts = {
  words: "银行 行走 重庆\n",
  traditional: "這個會議很重要，銀行。\n",
  "word cut by a line feed": "银\n行\n",
  "word cut by CR LF": "重\r\n庆",
  "word cut by ASCII": "银a行 重1庆",
  "word cut by a character outside GBK": "重😀庆",
  "longest word wins": "中华人民共和国成立\n",
  "word after a byte order mark": "\ufeff银行",
  "words and symbols": "Ａ银行①重庆Θ\t\n",
};

describe("with phrases equals the filter with -p", () => {
  for (const [name, text] of Object.entries(phraseTexts))
    test(name, () => {
      for (const mode of modes)
        for (const maxLen of [null, 4, 9]) {
          const options = { ...optionsOfMode(mode), maxLen, phrases: true };
          const expected = lessAddedLineFeed(text, runFilter(text, options));
          assert.equal(toPinyin(text, options), expected, JSON.stringify(options));
        }
    });
});

test("phrases change only the syllables", () => {
  assert.equal(toPinyin("银行 行走 重庆"), "yin hang hang zou zhong qing");
  assert.equal(toPinyin("银行 行走 重庆", { phrases: true }), "yin hang xing zou chong qing");
  assert.equal(toPinyin("行走", { phrases: true, initials: true }), "x z");
});

test("equals the filter across the blocks a long text is cut into", () => {
  // Blocks are 2^18 UTF-16 units: a CR LF, a surrogate pair, a word of the
  // phrase table and a line are each cut by a block's end here.
  const block = 1 << 18;
  const pieces = [];
  for (const cutInside of ["\r\n", "😀", "银行", "汉字"])
    pieces.push("a".repeat(block - 1) + cutInside + "\n");
  let seed = 14;
  const alphabet = [..."汉字转拼音中国银行重庆，。ab 1Ａ😀\r\n\n"];
  const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
  pieces.push(Array.from({ length: 3 * block }, () => alphabet[Math.floor(random() * alphabet.length)]).join(""));
  const text = pieces.join("");
  for (const options of [{}, { keep: true, markUnknown: true }, { phrases: true }, { phrases: true, keep: true, initials: true }])
    assert.equal(toPinyin(text, options), lessAddedLineFeed(text, runFilter(text, options)), JSON.stringify(options));
});

test("equals the filter where a text's pinyin fills the core's window", () => {
  // One block of text, but more pinyin than the core's window of 16 KiB
  // holds: the window is handed on as it fills, with long runs of blanks
  // held across it and a last line without a line feed.
  const texts = [
    "汉字转拼音，重庆银行。".repeat(3000),
    ("中" + " ".repeat(5000) + "国\n").repeat(8) + "长" + "\t".repeat(40000),
    "重庆\r\n".repeat(6000) + "行",
  ];
  for (const text of texts)
    for (const options of [{}, { keep: true }, { phrases: true, allReadings: true }, { keepText: true, style: "marks" }]) {
      const got = toPinyin(text, options);
      assert.ok(got === lessAddedLineFeed(text, runFilter(text, options)), JSON.stringify(options));
    }
});

test("a lone surrogate is a character without reading", () => {
  for (const [text, expected] of [
    ["汉\udc80字", "han ? zi"],
    ["\ud800", "?"],
    ["汉\udfff\ud800字", "han ? ? zi"],
    ["汉😀字", "han ? zi"],
  ])
    assert.equal(toPinyin(text, { markUnknown: true }), expected, JSON.stringify(text));
});

test("maxLen cuts each line; null and Infinity cut nothing", () => {
  assert.equal(toPinyin("汉字\n汉字", { maxLen: 3 }), "han\nhan");
  assert.equal(toPinyin("汉字", { maxLen: 0 }), "");
  assert.equal(toPinyin("汉字", { maxLen: 2 ** 63 }), "han zi");
  assert.equal(toPinyin("汉字", { maxLen: Number.MAX_VALUE }), "han zi");
  assert.equal(toPinyin("汉字", { maxLen: null }), "han zi");
  assert.equal(toPinyin("汉字", { maxLen: Infinity }), "han zi");
  assert.equal(toPinyin("汉字", { maxLen: undefined, phrases: undefined }), "han zi");
});

describe("refuses wrong arguments with a clear message", () => {
  const refusals = [
    [() => toPinyin(new TextEncoder().encode("汉")), TypeError, "toPinyin(): text must be a string, not Uint8Array (decode the bytes first, with TextDecoder)"],
    [() => toPinyin(null), TypeError, "toPinyin(): text must be a string, not null"],
    [() => toPinyin(), TypeError, "toPinyin(): text must be a string, not undefined"],
    [() => toPinyin(["汉"]), TypeError, "toPinyin(): text must be a string, not Array"],
    [() => toPinyin(new String("汉")), TypeError, "toPinyin(): text must be a string, not String"],
    [() => toPinyin("汉", "phrases"), TypeError, "toPinyin(): options must be an object, not string"],
    [() => toPinyin("汉", null), TypeError, "toPinyin(): options must be an object, not null"],
    [() => toPinyin("汉", { initials: "no" }), TypeError, "toPinyin(): initials must be a boolean, not string"],
    [() => toPinyin("汉", { markUnknown: null }), TypeError, "toPinyin(): markUnknown must be a boolean, not null"],
    [() => toPinyin("汉", { keep: 1 }), TypeError, "toPinyin(): keep must be a boolean, not number"],
    [() => toPinyin("汉", { phrases: "yes" }), TypeError, "toPinyin(): phrases must be a boolean, not string"],
    [() => toPinyin("汉", { maxLen: "255" }), TypeError, "toPinyin(): maxLen must be a number or null, not string"],
    [() => toPinyin("汉", { maxLen: 10n }), TypeError, "toPinyin(): maxLen must be a number or null, not bigint"],
    [() => toPinyin("汉", { maxLen: -1 }), RangeError, "toPinyin(): maxLen must be an integer of 0 or more, Infinity or null, not -1"],
    [() => toPinyin("汉", { maxLen: 2.5 }), RangeError, "toPinyin(): maxLen must be an integer of 0 or more, Infinity or null, not 2.5"],
    [() => toPinyin("汉", { maxLen: NaN }), RangeError, "toPinyin(): maxLen must be an integer of 0 or more, Infinity or null, not NaN"],
    [() => toPinyin("汉", { mark_unknown: true }), RangeError, 'toPinyin(): unknown option "mark_unknown"; toPinyin takes style, phrases, keepText, separator, initials, markUnknown, keep, maxLen, toneSandhi, joinWords, allReadings, classical, words, names'],
  ];
  for (const [call, type, message] of refusals)
    test(message, () => assert.throws(call, (error) => error.constructor === type && error.message === message));
});

test("a refused call leaves the next one as it would be", () => {
  assert.throws(() => toPinyin("汉", { initials: true, keep: "x" }));
  assert.equal(toPinyin("汉字"), "han zi");
});
