// Handing the user a file Dockwell made (a backup, a calendar, a Word draft):
// a reply carries its token and suggested name in `data`. The desktop window
// asks where to save it with its Save As dialog (POST /save/<token>); a
// browser downloads it from /download/<token>. Either way Dockwell itself
// says how it went, in a pushed event. A file for the printer (the bundle
// PDF) is printed by the window through its print dialog
// (POST /print-file/<token>).
"use strict";

window.dockwell.saveFile = async (token, name) => {
  if (location.protocol === "app:") {
    const res = await fetch(`/save/${token}`, { method: "POST" });
    if (!res.ok) await window.dockwell.refused(res);
    return;
  }
  const link = document.createElement("a");
  link.href = `/download/${token}`;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
};

window.dockwell.printFile = async (token) => {
  const res = await fetch(`/print-file/${token}`, { method: "POST" }).catch(() => null);
  if (!res?.ok) window.dockwell.rpc("printFailed");
};
