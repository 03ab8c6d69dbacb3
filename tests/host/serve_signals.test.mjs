// A note saved just before Ctrl+C (SIGINT), SIGTERM or SIGHUP reaches `dockwell
// serve` is in cases.json after it exits, and it exits cleanly. The signal is
// sent the moment the save is answered, well inside the 150 ms in which saves
// wait for further changes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { startDockwell } from "../../e2e/harness.mjs";
import { post, signIn } from "./serve_session.mjs";

// DOCKWELL_SIGNAL_TRIES=20 for a longer run.
const TRIES = Number(process.env.DOCKWELL_SIGNAL_TRIES) || 5;

for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  test(`a note saved just before ${signal} is written`, async () => {
    for (let i = 0; i < TRIES; i++) {
      const dw = await startDockwell();
      try {
        const { cookies, item } = await signIn(dw);
        const note = `Saved before ${signal}, try ${i}`;
        const saved = await post(dw, cookies, { action: "saveNote", id: item, note });
        assert.equal(JSON.parse(saved.body).toast, "Note saved");
        process.kill(dw.pid, signal);
        assert.deepEqual(await dw.exited, { code: 0, signal: null }, `try ${i}`);
        const practice = readFileSync(join(dw.dataDir, "cases.json"), "utf8");
        assert.ok(practice.includes(note), `try ${i}: the note is not in cases.json`);
      } finally {
        await dw.stop();
      }
    }
  });
}
