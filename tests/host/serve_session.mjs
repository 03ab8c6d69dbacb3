// A signed-in session of `dockwell serve`, driven over HTTP as the page
// drives it, for the signal and load tests.
import { httpRequest, tokenCookie, USER, PASSWORD } from "../../e2e/harness.mjs";

// Signs in; the cookies to send from then on, and the first checklist item
// of the case that opened.
export async function signIn(dw) {
  let cookies = await tokenCookie(dw);
  const res = await post(dw, cookies, { action: "signin", user: USER, password: PASSWORD, width: 1400 });
  const session = res.headers["set-cookie"].map((c) => c.split(";")[0]).find((c) => c.includes("_session="));
  cookies += "; " + session;
  const reply = JSON.parse(res.body);
  if (!reply.signedIn) throw new Error("could not sign in");
  const item = /id="chk-([^"]+)"/.exec(reply.set.main)[1];
  return { cookies, item };
}

// One action, posted as the page posts it.
export function post(dw, cookies, action) {
  return httpRequest(dw, "/rpc", {
    method: "POST",
    headers: { Cookie: cookies, "Content-Type": "application/json", Origin: dw.origin },
    body: JSON.stringify(action),
  });
}
