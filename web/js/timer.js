// The header's timer chip counts on by itself: Dockwell draws it with the
// timer's start (data-start, milliseconds since the epoch) and the elapsed
// time at that moment; this rewrites the elapsed time once a second from
// the same start. A start still ahead (the clock was set back) shows
// 00:00:00. Rounding and the entry a stopped timer leads to are Dockwell's.
"use strict";

(() => {
  const pad = (n) => String(n).padStart(2, "0");

  function tick() {
    const clock = document.querySelector("#top .tc-clock[data-start]");
    if (!clock) return;
    const s = Math.floor(Math.max(0, Date.now() - Number(clock.dataset.start)) / 1000);
    clock.textContent = `${pad(Math.floor(s / 3600))}:${pad(Math.floor(s / 60) % 60)}:${pad(s % 60)}`;
  }

  setInterval(tick, 1000);
})();
