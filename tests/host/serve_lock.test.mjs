// Two programs on one data folder: the second `dockwell serve` says which
// program holds it, exits non-zero, and writes nothing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { bin, startDockwell } from "../../e2e/harness.mjs";
import { post, signIn } from "./serve_session.mjs";
import { until } from "../../e2e/desktop_harness.mjs";

test("a second serve on a data folder in use is refused and writes nothing", async () => {
  const dw = await startDockwell();
  try {
    const { cookies, item } = await signIn(dw);
    await post(dw, cookies, { action: "saveNote", id: item, note: "Held by the first" });
    const casesFile = join(dw.dataDir, "cases.json");
    await until("the note on disk", async () => existsSync(casesFile) && readFileSync(casesFile, "utf8").includes("Held by the first"));
    const before = { text: readFileSync(casesFile, "utf8"), mtime: statSync(casesFile).mtimeMs };
    const second = spawnSync(bin, ["--data-dir", dw.dataDir, "--config-dir", dw.configDir, "serve"], {
      encoding: "utf8",
      timeout: 20000,
    });
    assert.equal(second.status, 1);
    assert.match(
      second.stderr,
      new RegExp(`Another Dockwell has this data folder open \\(dockwell serve, process ${dw.pid}\\)`),
    );
    assert.equal(second.stdout, "", "no address was given");
    assert.equal(readFileSync(casesFile, "utf8"), before.text);
    assert.equal(statSync(casesFile).mtimeMs, before.mtime);
  } finally {
    await dw.stop();
  }
});
