// Saving under steady changes: a checklist note changed every 100 ms for 10 s
// against `dockwell serve`, while cases.json is watched (each save puts a new
// file in its place). Prints the changes made, the writes seen and the
// longest time without one. Run after a build: node bench/steady_saves.mjs
// (DOCKWELL_BIN as for the browser tests).
import { statSync } from "node:fs";
import { join } from "node:path";
import { startDockwell } from "../e2e/harness.mjs";
import { signIn, post } from "../tests/host/serve_session.mjs";

const dw = await startDockwell();
try {
  const { cookies, item } = await signIn(dw);
  const file = join(dw.dataDir, "cases.json");
  const inode = () => statSync(file).ino;
  let last = inode(), lastAt = performance.now(), writes = 0, longest = 0, running = true;
  const watch = (async () => {
    while (running) {
      const now = inode();
      if (now !== last) {
        const at = performance.now();
        longest = Math.max(longest, at - lastAt);
        writes++;
        last = now;
        lastAt = at;
      }
      await new Promise((r) => setTimeout(r, 5));
    }
  })();
  const started = performance.now();
  lastAt = started;
  let changes = 0;
  while (performance.now() - started < 10000) {
    await post(dw, cookies, { action: "saveNote", id: item, note: `Change ${changes++}` });
    await new Promise((r) => setTimeout(r, 100));
  }
  longest = Math.max(longest, performance.now() - lastAt);
  running = false;
  await watch;
  console.log(JSON.stringify({ changes, writes, longestWithoutWriteMs: Math.round(longest) }));
} finally {
  await dw.stop();
}
