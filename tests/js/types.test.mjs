// The package's TypeScript declarations: types/usage.ts, a program that uses
// every function and option, type-checks against them with tsc --strict, and
// the calls it marks as wrong are refused.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { packageFolder } from "./cases.mjs";

test("the declarations type-check a program that uses them", () => {
  const work = mkdtempSync(join(tmpdir(), "mivora-types-"));
  try {
    const usage = fileURLToPath(new URL("./types/usage.ts", import.meta.url));
    writeFileSync(
      join(work, "tsconfig.json"),
      JSON.stringify({
        compilerOptions: {
          strict: true,
          noEmit: true,
          target: "es2022",
          module: "es2022",
          moduleResolution: "node",
          types: [],
          baseUrl: work,
          paths: {
            "mivora-pinyin": [join(packageFolder(), "index.d.ts")],
            "mivora-pinyin/no-phrases": [join(packageFolder(), "no-phrases.d.ts")],
          },
        },
        files: [usage],
      }),
    );
    const done = spawnSync("tsc", ["-p", work], { encoding: "utf8" });
    assert.equal(done.error, undefined, "tsc (Debian's node-typescript) is not installed");
    assert.equal(done.status, 0, done.stdout + done.stderr);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
