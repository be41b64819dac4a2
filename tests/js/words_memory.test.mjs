// The word lists and the core's memory: a Words holds only its text, and
// the core keeps the lists of the last few calls, so a program that makes
// a list for every call (10,000 of them here) runs in the memory of its
// first few. A list read into the core weighs some 1.5 MB there, so a list
// that stayed would show at once.
import assert from "node:assert/strict";
import { test } from "node:test";

import { importPackage } from "./cases.mjs";

// The memories of the cores that the package instantiates, caught as they
// are made: the package exports none of them.
const memories = [];
const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = async (...args) => {
  const made = await instantiate(...args);
  for (const value of Object.values((made.instance ?? made).exports))
    if (value instanceof WebAssembly.Memory) memories.push(value);
  return made;
};
const { toPinyin, Words } = await importPackage();
WebAssembly.instantiate = instantiate;

const memorySize = () => memories.reduce((sum, memory) => sum + memory.buffer.byteLength, 0);

test("10,000 lists made and used, alone and joined, in the memory of the first few", () => {
  assert.equal(memories.length, 1);
  const other = Words.fromText("长 zhang3");
  let settled = 0;
  for (let round = 0; round < 10_000; ++round) {
    // Each list its own: a line that no other list has.
    const words = Words.fromText(`行 hang\n银行行长 yin2 hang2 xing2 zhang3\n# list ${round}\n`);
    assert.equal(toPinyin("行 银行行长", { words }), "hang yin hang xing zhang");
    if (round % 3 === 0) assert.equal(toPinyin("行长", { words: [words, other] }), "hang zhang");
    if (round % 5 === 0) assert.throws(() => Words.fromText(`行 hang\n词语 ci # ${round}`), RangeError);
    if (round === 100) settled = memorySize();
  }
  assert.equal(memorySize(), settled);
});
