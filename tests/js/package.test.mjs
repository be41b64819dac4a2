// The package as a caller meets it: importing it changes nothing outside
// it, and a very long text converts within Node's default heap.
import assert from "node:assert/strict";
import { test } from "node:test";

import { join } from "node:path";

import { importPackage, packageFolder } from "./cases.mjs";

test("importing the package adds no globals and no process handlers", async () => {
  const globals = new Set(Object.getOwnPropertyNames(globalThis));
  const events = ["exit", "uncaughtException", "unhandledRejection", "warning"];
  const listeners = events.map((event) => process.listenerCount(event));
  const { toPinyin } = await importPackage();
  assert.equal(toPinyin("汉字转拼音"), "han zi zhuan pin yin");
  assert.deepEqual(Object.getOwnPropertyNames(globalThis).filter((name) => !globals.has(name)), []);
  assert.deepEqual(events.map((event) => process.listenerCount(event)), listeners);
});

test("converts a text of 100 MB", async () => {
  const { toPinyin } = await importPackage();
  const line = "汉字转拼音，Hello 2024\n";
  const count = Math.ceil(100_000_000 / Buffer.byteLength(line)); // lines of 29 bytes
  const pinyin = "han zi zhuan pin yin  Hello2024\n";
  assert.ok(toPinyin(line.repeat(count)) === pinyin.repeat(count));
  const oneLine = line.replaceAll("\n", "，").repeat(count);
  assert.ok(toPinyin(oneLine, { initials: true }) === "h z z p y  Hello2024 ".repeat(count).trimEnd());
});

test("the build without the phrase table converts as the whole one without phrases", async () => {
  const whole = await importPackage();
  const small = await import(join(packageFolder(), "no-phrases.js"));
  const text = "汉字转拼音，Hello 2024\n银行 行走 重庆\r\n這個會議很重要。😀 Ａ①Θ\n\ufeff长还";
  for (const options of [{}, { initials: true, keep: true }, { markUnknown: true, maxLen: 9 }, { phrases: false }, { style: "marks", keepText: true }, { allReadings: true }])
    assert.equal(small.toPinyin(text, options), whole.toPinyin(text, options), JSON.stringify(options));
  assert.deepEqual(small.syllables(text, { phrases: false }), whole.syllables(text));
  assert.deepEqual(small.syllables(text, { allReadings: true }), whole.syllables(text, { allReadings: true }));
  assert.equal(small.slug(text, { style: "numbers" }), whole.slug(text, { style: "numbers" }));
  assert.deepEqual(small.match(text, "zhongqing"), whole.match(text, "zhongqing"));
  const refusal = {
    name: "RangeError",
    message: 'toPinyin(): phrases needs the phrase table, which this build leaves out; import "mivora-pinyin" for it',
  };
  assert.throws(() => small.toPinyin(text, { phrases: true }), refusal);
  assert.throws(() => small.syllables(text, { phrases: true }), { name: "RangeError" });
  assert.throws(() => small.slug(text, { phrases: true, joinWords: true }), { name: "RangeError" });
  assert.throws(() => small.toPinyin(text, { phrases: 1 }), { name: "TypeError" });
});
