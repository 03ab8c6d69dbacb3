// Court dates into a calendar, in Chromium against `dockwell serve`: "Add all
// to calendar" in the court diary and "Add to calendar" in a case download
// .ics files that a real iCalendar parser reads back date by date.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import ICAL from "ical.js";
import { startDockwell, launchBrowser, openPage, signIn } from "./harness.mjs";

let dw, browser, page;

// A local calendar date n days from today, as YYYY-MM-DD.
function day(n) {
  const d = new Date();
  d.setDate(d.getDate() + n);
  const pad = (v) => String(v).padStart(2, "0");
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
}
const nextDay = (iso) => {
  const [y, m, d] = iso.split("-").map(Number);
  const t = new Date(Date.UTC(y, m - 1, d + 1));
  return t.toISOString().slice(0, 10);
};
const yearEnd = `${new Date().getFullYear()}-12-31`;
const hostile = 'Okafor, Sons; "Co" \\ <img src=x onerror=alert(1)> v. Bank';

before(async () => {
  dw = await startDockwell();
  await dw.editPractice((p) => {
    for (const c of p.cases) c.next = "";
    const [first, second, third] = p.cases;
    Object.assign(first, { next: day(3), name: hostile, court: "Commercial Division, Lagos Island" });
    Object.assign(second, { next: yearEnd, suit: "", judge: "" });
    Object.assign(third, { next: day(-2) });
  });
  browser = await launchBrowser();
  page = await openPage(browser.context, dw.url);
  await signIn(page);
  await page.waitForSelector("#list .case-row");
});
after(async () => {
  await browser?.close();
  await dw?.stop();
});

async function download(click) {
  const [file] = await Promise.all([page.waitForEvent("download"), click()]);
  return { name: file.suggestedFilename(), text: readFileSync(await file.path(), "utf8") };
}

function events(text) {
  return new ICAL.Component(ICAL.parse(text)).getAllSubcomponents("vevent").map((v) => {
    const e = new ICAL.Event(v);
    const alarm = v.getFirstSubcomponent("valarm");
    return {
      uid: e.uid,
      start: e.startDate.toString(),
      end: e.endDate.toString(),
      allDay: e.startDate.isDate,
      summary: e.summary,
      location: e.location,
      description: e.description,
      trigger: alarm.getFirstPropertyValue("trigger").toString(),
      alarm: alarm.getFirstPropertyValue("description"),
    };
  });
}

test("the diary's Add all to calendar gives every upcoming date, none passed", async () => {
  const practice = JSON.parse(readFileSync(`${dw.dataDir}/cases.json`, "utf8"));
  const [first, second] = practice.cases;
  const file = await download(() => page.click("#list .diary [data-act=exportDiary]"));
  assert.equal(file.name, "court-diary.ics");
  assert.ok(file.text.includes("\r\n") && !/[^\r]\n/.test(file.text), "lines end with CR LF");
  assert.deepEqual(events(file.text), [
    {
      uid: `${first.id}-${first.next.replaceAll("-", "")}@dockwell`,
      start: first.next,
      end: nextDay(first.next),
      allDay: true,
      summary: `Court: ${hostile}`,
      location: "Commercial Division, Lagos Island, High Court of Lagos State",
      description: `Suit No ${first.suit}\nOur ref ${first.ref}` + (first.judge ? `\nBefore ${first.judge}` : ""),
      trigger: "-P1D",
      alarm: `Court tomorrow: ${hostile}`,
    },
    {
      uid: `${second.id}-${yearEnd.replaceAll("-", "")}@dockwell`,
      start: yearEnd,
      end: nextDay(yearEnd),
      allDay: true,
      summary: `Court: ${second.name}`,
      location: second.court ? `${second.court}, High Court of Lagos State` : "High Court of Lagos State",
      description: `Suit No pending\nOur ref ${second.ref}`,
      trigger: "-P1D",
      alarm: `Court tomorrow: ${second.name}`,
    },
  ]);
  await page.waitForSelector('.toast:text-is("Saved court-diary.ics")');
});

test("a case's Add to calendar names the file for its suit number; a passed date gives none", async () => {
  await page.click(`#list .case-row:has-text("${hostile.slice(0, 12)}")`);
  const file = await download(() => page.click("#main [data-act=exportDiary]"));
  assert.match(file.name, /^court-date-[A-Za-z0-9-]+\.ics$/);
  const [event] = events(file.text);
  assert.equal(event.start, day(3));

  const practice = JSON.parse(readFileSync(`${dw.dataDir}/cases.json`, "utf8"));
  await page.click(`#list .case-row:has-text("${practice.cases[2].ref}")`);
  await page.click("#main [data-act=exportDiary]");
  await page.waitForSelector('.toast:text-is("There are no upcoming court dates to add.")');
  assert.deepEqual(page.errors, []);
});
