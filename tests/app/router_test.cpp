/*
 * Checks how a request finds its route and is refused or answered. find() picks the route by
 * method and path, admit() judges it by route, session and announced length before a body is read,
 * and answer() runs the handler with the body received. The app, the test's file route and the
 * incoming bodies share one FakeFiles, so a body written by one can be read by another; the login
 * alone lies in a real folder.
 */
#include "app/router.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/incoming_body.h"
#include "app/login.h"
#include "fake_files.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The body is a variant, and each kind it can hold converts to a string.
std::string text(const HttpResponse& r) {
  return std::visit([](const auto& b) { return std::string(b); }, r.body);
}

class RouterTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("dockwell-router-" + std::to_string(getpid()));
  FakeFiles files;  // the data folder
  // The order of these members matters: app is built from dir and files, router from app, and
  // session is opened on app.
  App app{AppConfig{"", dir, std::chrono::milliseconds(0)},
          [](const std::string&, const std::string&) {}, files};
  Router router{app};
  std::string session = app.openSession(SessionLife::untilIdle);

  void SetUp() override {
    fs::create_directories(dir);  // the config folder of the sign-in
    app.start();
    // A route that takes files, as an upload would: it says what it got.
    router.add({"POST", "/take", Access::open, 1 << 20,
                [this](const HttpRequest& req) {
                  return HttpResponse::json(fs::path(req.bodyFile).parent_path().string() + ":" +
                                            files.get(req.bodyFile));
                },
                "application/octet-stream", true});
    router.add({"GET", "/private", Access::signedIn, 0,
                [](const HttpRequest&) { return HttpResponse::json("{}"); }});
  }
  void TearDown() override { fs::remove_all(dir); }
  // Plays the host's part but leaves out admit(), so a refusal seen through this helper comes from
  // answer() itself.
  HttpResponse answer(const std::string& method, const std::string& path, std::string_view body) {
    const Route* route = router.find(method, path);
    HttpRequest request;
    request.method = method;
    request.path = path;
    request.session = session;
    // An unknown path, or a route that takes no body, is answered with a null body.
    if (!route || route->maxBody == 0) return router.answer(route, request, nullptr);
    auto incoming = IncomingBody::open(*route, files);
    EXPECT_TRUE(incoming);
    EXPECT_TRUE(incoming->append(body));
    // incoming lives until the answer has been made, so the handler can still read the file; it is
    // removed as this function returns.
    return router.answer(route, request, &*incoming);
  }
};

TEST_F(RouterTest, RefusesBeforeTheBodyByPathLengthAndSignIn) {
  const Route* rpc = router.find("POST", "/rpc");
  struct Row {
    const Route* route;
    size_t length;
    // The limit is inclusive: a body of exactly kMaxActionBody may go on and one byte more gets
    // 413. A route that takes no body refuses even a length of 1.
    int status;  // 0: may go on
  } rows[] = {
      {nullptr, 0, 404},
      {rpc, Router::kMaxActionBody, 0},
      {rpc, Router::kMaxActionBody + 1, 413},
      {rpc, size_t{1} << 30, 413},
      {router.find("GET", "/index.html"), 1, 413},
      {router.find("GET", "/private"), 0, 403},
  };
  for (const auto& row : rows) {
    auto refusal = router.admit(row.route, session, row.length);
    EXPECT_EQ(refusal ? refusal->status : 0, row.status) << row.length;
  }
  EXPECT_THAT(text(*router.admit(rpc, session, size_t{1} << 30)),
              HasSubstr("That is more than Dockwell accepts in one request."));
}

TEST_F(RouterTest, AnActionGetsItsBodyFromMemory) {
  HttpResponse r = answer("POST", "/rpc", R"({"action":"start"})");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(text(r), R"({"signedIn":false})");
  EXPECT_EQ(router.find("POST", "/rpc")->bodyType, "application/json");
}

TEST_F(RouterTest, ARouteThatTakesFilesGetsItsBodyAsAFileInTheTemporaryArea) {
  HttpResponse r = answer("POST", "/take", "%PDF-1.4 writ");
  EXPECT_EQ(text(r), "tmp:%PDF-1.4 writ");
  // The handler read the file but did not move it, so nothing may remain once the answer is back.
  EXPECT_TRUE(files.under("tmp").empty());
  // One byte over the route's limit of 1 << 20. The bytes are accepted by append() and the refusal
  // comes with the answer.
  EXPECT_EQ(answer("POST", "/take", std::string((1 << 20) + 1, 'x')).status, 413);
}

TEST_F(RouterTest, ASignedInRouteOpensOnceTheSessionHasSignedIn) {
  EXPECT_EQ(answer("GET", "/private", "").status, 403);
  ASSERT_TRUE(Login(dir).set("Ada Obi", "Correct Horse 7"));
  // Signing in changes the standing of the session and not its id, so the same session string gets
  // 403 before and 200 after.
  answer("POST", "/rpc", R"({"action":"signin","user":"Ada Obi","password":"Correct Horse 7"})");
  EXPECT_EQ(answer("GET", "/private", "").status, 200);
  // An id that was never opened is refused as not signed in, even though another session has
  // signed in by now.
  EXPECT_EQ(router.admit(router.find("GET", "/private"), "not-a-session", 0)->status, 403);
}

}  // namespace
}  // namespace dw
