/*
 * Talks to a running WebServer with an HTTP client while the test plays the program that reads
 * lines. A line posted by the page goes through the shared mailbox to m_reader.readLine, which
 * also runs work for the host while it waits. Stopping the mailbox ends that wait. API requests
 * carry the token in a header, while the page itself is fetched with the token in its query.
 */
#include "host/serve/WebServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace ky::serve {
namespace {

// A server on a free loopback port, with the program's side of the mailbox driven by the test.
class WebServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // start returns an empty string on success, and the port can be asked for only afterwards, so
    // the client is made second.
    ASSERT_EQ(m_server.start(std::nullopt), "");
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server.port());
    m_client->set_read_timeout(30, 0);
  }
  void TearDown() override {
    // Stopping the mailbox first ends any wait on it before the server itself is stopped.
    m_mailbox.stop();
    m_server.stop();
  }

  httplib::Headers withToken() const { return {{"X-Ky-Token", m_server.token()}}; }

  PageMailbox m_mailbox;
  PageState m_state;
  std::ostringstream m_out, m_err;
  // The reader and the server are built from members declared above them. Members are constructed
  // from top to bottom and destroyed in reverse, so this order has to stay.
  PageLineReader m_reader{m_mailbox, m_state, m_out, m_err};
  WebServer m_server{ServerParts{m_mailbox, m_state, m_reader, std::filesystem::temp_directory_path()}};
  std::unique_ptr<httplib::Client> m_client;
};

TEST_F(WebServerTest, RefusesRequestsWithoutTheTokenOrForAnotherHost) {
  static const struct {
    const char* what;
    httplib::Headers headers;
  } kCases[] = {
      {"no token", {}},
      {"a wrong token", {{"X-Ky-Token", std::string(64, 'f')}}},
      {"a foreign Host", {{"Host", "attacker.example"}}},
      {"another origin", {{"Origin", "http://attacker.example"}}},
  };
  for (const auto& c : kCases) {
    httplib::Headers headers = c.headers;
    // The Host and Origin cases get the valid token, so that their 403 can come only from the
    // header under test. The case with a wrong token keeps its own.
    if (c.headers.count("X-Ky-Token") == 0 && std::string(c.what) != "no token")
      headers.emplace("X-Ky-Token", m_server.token());
    auto answer = m_client->Get("/api/state", headers);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, 403) << c.what;
  }
  auto page = m_client->Get("/?token=" + m_server.token());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  // The served page must no longer contain the placeholder for the token.
  EXPECT_EQ(page->body.find("__KY_TOKEN__"), std::string::npos);
}

TEST_F(WebServerTest, ALinePostedByThePageIsReadOnTheProgramsThread) {
  auto answer = m_client->Post("/api/line", withToken(), R"({"line": "EATTEDIT"})", "application/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  // The post was answered before anyone read, so the line waits in the mailbox until this call.
  EXPECT_EQ(m_reader.readLine(std::nullopt), "EATTEDIT");
}

TEST_F(WebServerTest, RequestBodiesThatAreNotJsonObjectsAreRefused) {
  static const struct {
    const char* body;
    const char* type;
    // 415 stands for the wrong content type and 400 for a body that is not a JSON object, even if
    // it is valid JSON like the array. 409 means that the request was well formed but its line was
    // refused.
    int status;
  } kCases[] = {
      {R"({"line": "EATTEDIT"})", "text/plain", 415},
      {"{not json", "application/json", 400},
      {"[1, 2]", "application/json", 400},
      {R"({"line": "save ../outside.dxf"})", "application/json", 409},
  };
  for (const auto& c : kCases) {
    auto answer = m_client->Post("/api/line", withToken(), c.body, c.type);
    ASSERT_TRUE(answer) << c.body;
    EXPECT_EQ(answer->status, c.status) << c.body;
  }
}

// Work on the host runs on the program's thread while it waits for a line, and the request
// gets its answer from there.
TEST_F(WebServerTest, WorkForTheHostRunsWhileTheProgramWaits) {
  int status = 0;
  std::thread page([&] {
    auto answer = m_client->Get("/api/dialog.svg", withToken());
    // -1 marks a request that got no answer at all, so that it cannot be taken for an HTTP status.
    status = answer ? answer->status : -1;
    // Posted only after the answer has come, so readLine keeps serving the request until then and
    // has a line to return afterwards.
    m_mailbox.postLine("done");
  });
  EXPECT_EQ(m_reader.readLine(std::nullopt), "done");
  // The thread writes status, so it must be joined before the value is read.
  page.join();
  EXPECT_EQ(status, 404);  // no dialog is open
}

TEST_F(WebServerTest, StoppingEndsTheProgramsWaitAndTellsThePage) {
  // The stop may come before the wait begins or during it; readLine must return nullopt either
  // way.
  std::thread stopper([&] { m_mailbox.stop(); });
  EXPECT_EQ(m_reader.readLine(std::nullopt), std::nullopt);
  stopper.join();
  // The server still answers after the mailbox has stopped, which is how the page learns that the
  // program has ended.
  auto state = m_client->Get("/api/state?after=0", withToken());
  ASSERT_TRUE(state);
  EXPECT_NE(state->body.find("\"ended\":true"), std::string::npos);
}

}  // namespace
}  // namespace ky::serve
