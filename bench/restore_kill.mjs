// A restore killed (SIGKILL) at a random moment, again and again, in Chromium
// against `dockwell serve`: after each restart the practice must read, be
// wholly the one before or wholly the backup's, with every document's bytes,
// and the temporary area must hold no decrypted file. Prints what the kill
// left behind and what the restart found. Run after a build:
// node bench/restore_kill.mjs [runs] (DOCKWELL_BIN as for the browser tests).
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { randomBytes, randomUUID } from "node:crypto";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDockwell, launchBrowser, openPage, signIn } from "../e2e/harness.mjs";

const RUNS = Number(process.argv[2] || 50);
const PASSWORD = "restore kill 2026";
const scratch = mkdtempSync(join(tmpdir(), "dw-restore-kill-"));

// Every file under `dir` with its size.
const filesUnder = (dir) =>
  !existsSync(dir)
    ? []
    : readdirSync(dir, { recursive: true })
        .map((f) => join(dir, f))
        .filter((f) => statSync(f).isFile())
        .map((f) => ({ f, size: statSync(f).size }));

const dw = await startDockwell();
const browser = await launchBrowser();
const documents = {}; // id -> bytes, as the backup holds them
try {
  // Six documents of 8 MB, so the restore takes long enough to be cut.
  await dw.editPractice((practice) => {
    const c = practice.cases[0];
    for (let i = 0; i < 6; i++) {
      const id = randomUUID();
      documents[id] = randomBytes(8 << 20);
      writeFileSync(join(dw.dataDir, "documents", `${id}.bin`), documents[id]);
      c.docs.push({ id, name: `Exhibit ${i}.pdf`, kind: "pdf", type: "Exhibit / document", section: "C",
        date: "", include: true, added: 1772452800000 });
    }
  });
  let page = await openPage(browser.context, dw.url);
  await signIn(page);
  await page.click("#top [data-act=dataPanel]");
  await page.fill("#bk-pass", PASSWORD);
  await page.fill("#bk-confirm", PASSWORD);
  const [download] = await Promise.all([page.waitForEvent("download"), page.click(".sheet [type=submit]")]);
  const backup = join(scratch, "kill.dwbackup");
  await download.saveAs(backup);
  const backupCases = JSON.parse(readFileSync(join(dw.dataDir, "cases.json"), "utf8")).cases.length;

  const tally = { runs: 0, killedWhileOpening: 0, killedWhileReplacing: 0, old: 0, restored: 0, bad: 0,
    leftAtKill: 0, leftAtKillMB: 0, leftAfterRestart: 0, documentsWrong: 0 };
  for (let run = 0; run < RUNS; run++) {
    // A case more than the backup has, so old and restored practices differ.
    await page.click("text=+ New case");
    await page.fill("#cf-name", `Run ${run} v. Kill`);
    await page.click("#case-form [type=submit]");
    await page.waitForSelector(`.toast:text-is("Case created")`);
    await page.click("#top [data-act=dataPanel]");
    await page.setInputFiles(".sheet input[type=file][data-upload=restoreChosen]", backup);
    await page.waitForSelector(".sheet h2:text-is('Restore from backup')");
    await page.fill("#rs-pass", PASSWORD);
    const whileOpening = Math.random() < 0.3;
    await page.click(".sheet [type=submit]");
    if (!whileOpening) {
      await page.waitForSelector(".sheet h2:text-is('Replace your current cases?')");
      await page.click(".sheet [data-act=restoreReplace]");
    }
    await new Promise((r) => setTimeout(r, Math.random() * (whileOpening ? 1200 : 2500)));
    tally[whileOpening ? "killedWhileOpening" : "killedWhileReplacing"]++;
    const left = filesUnder(join(dw.dataDir, "tmp"));
    await dw.killAndRestart();
    tally.leftAtKill += left.length;
    tally.leftAtKillMB += left.reduce((s, x) => s + x.size, 0) / 2 ** 20;
    // The start clears the temporary area before it serves the first page.
    await page.goto(dw.url);
    await page.waitForSelector("#signin-user");
    tally.leftAfterRestart += filesUnder(join(dw.dataDir, "tmp")).length;
    tally.runs++;
    let practice;
    try {
      practice = JSON.parse(readFileSync(join(dw.dataDir, "cases.json"), "utf8"));
    } catch {
      tally.bad++;
      break;
    }
    const names = practice.cases.map((c) => c.name);
    if (names.includes(`Run ${run} v. Kill`)) tally.old++;
    else if (names.length === backupCases && !names.some((n) => /^Run \d+ v\. Kill$/.test(n))) tally.restored++;
    else tally.bad++;
    for (const [id, bytes] of Object.entries(documents)) {
      const path = join(dw.dataDir, "documents", `${id}.bin`);
      if (!existsSync(path) || !readFileSync(path).equals(bytes)) tally.documentsWrong++;
    }
    await signIn(page);
  }
  console.log(JSON.stringify(tally, null, 1));
} finally {
  await browser.close();
  await dw.stop();
  rmSync(scratch, { recursive: true, force: true });
}
