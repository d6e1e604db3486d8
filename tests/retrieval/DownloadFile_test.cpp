/*
 * Runs DownloadFile against a loopback HTTP server and a temporary folder that receives the target
 * file. Most of the checks look at the target's bytes and at the folder's listing, because a
 * transfer has to either replace the file completely or leave the earlier one as it was. The
 * cancel and progress tests run the download on a second thread and share a TTransferControl with
 * it, through which the test thread watches the byte count and stops the transfer.
 */
#include "retrieval/DownloadFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

// The line break pair, the control byte and 0xFF would not survive text-mode writing or a charset
// conversion, so an equal read-back shows the bytes were left alone.
const std::string kEarlier = "earlier working file\r\n\x01\xff";

// The working folder holds only the named files: no temporary file is left behind.
std::vector<std::string> FilesIn(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Learns a port by opening a server on it, then destroys the server so that a connection there is
// refused. This relies on no other process taking the port in the meantime.
int RefusedPort() {
  auto server = std::make_unique<LoopbackServer>();
  const int port = server->Port();
  server.reset();
  return port;
}

// Waits, with a generous bound, until `done` holds.
template <typename Condition>
bool Eventually(Condition done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the deadline, so one that already holds returns true without a
  // sleep.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

TEST(DownloadFile, ReplacesTheTargetWithTheBody) {
  LoopbackServer server;
  std::string body(300000, 'x');
  body += "<rss/>";
  server.Serve("/feed.xml", body, 200, "application/xml");
  server.Redirect("/moved", server.Url("/feed.xml"));
  TempDir dir;
  for (const char* path : {"/feed.xml", "/moved"}) {
    SCOPED_TRACE(path);
    // Written again in each round, so the second path cannot pass on the file the first one left.
    dir.Write("local.xml", kEarlier);
    ASSERT_TRUE(DownloadFile(server.Url(path), dir.File("local.xml").string()).ok);
    EXPECT_EQ(dir.Read("local.xml"), body);
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"local.xml"});
  }
}

TEST(DownloadFile, FailureLeavesAnEarlierFileUnchanged) {
  LoopbackServer server;
  server.Serve("/missing", "gone", 404);
  server.Serve("/broken", "oops", 500);
  // The scheme has to be refused after a redirect too, not only in the URL the caller passes.
  server.Redirect("/to-file", "file:///etc/hostname");
  server.CutOff("/cut", std::string(100000, 'y'), 40000);
  const std::string refused = "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x";
  struct Case {
    const char* name;
    std::string url;
    long status;  // of the last response that came
  } cases[] = {
      {"status 404", server.Url("/missing"), 404},
      {"status 500", server.Url("/broken"), 500},
      {"refused port", refused, 0},
      {"empty url", "", 0},
      {"malformed url", "http://", 0},
      {"file scheme", "file:///etc/hostname", 0},
      {"ftp scheme", "ftp://127.0.0.1/x", 0},
      {"redirect to a file url", server.Url("/to-file"), 302},
      {"cut off mid-body", server.Url("/cut"), 200},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("local.xml", kEarlier);
    const TDownloadResult result = DownloadFile(c.url, dir.File("local.xml").string());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.notModified);
    // The status does not decide success: the cut-off body reports 200 and the refused redirect
    // 302, both with ok false. It is 0 where no response came.
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(dir.Read("local.xml"), kEarlier);
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"local.xml"});
  }
}

TEST(DownloadFile, FailsWhenTheFolderCannotBeWritten) {
  LoopbackServer server;
  server.Serve("/feed.xml", "<rss/>");
  EXPECT_FALSE(DownloadFile(server.Url("/feed.xml"), "/nonexistent-folder/local.xml").ok);
}

TEST(DownloadFile, ACancelFromAnotherThreadEndsTheTransferAndLeavesTheEarlierFile) {
  LoopbackServer server;
  server.Stall("/stalled", "<rss>");
  // Twenty seconds outlast the ten-second wait below, so a transfer that ends within that wait was
  // ended by the cancel.
  server.Trickle("/trickling", std::string(200000, 't'), std::chrono::seconds(20));
  struct Case {
    const char* name;
    const char* path;
    bool serverSeesTheClientGo;  // only a server that goes on sending notices
  } cases[] = {{"stalled after the headers", "/stalled", false}, {"trickling", "/trickling", true}};
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("local.xml", kEarlier);
    // The server counts requests across both rounds, hence the baseline.
    const std::size_t requests = server.Requests().size();
    TTransferControl control;
    // The future is declared after control and so destroyed first. Its destructor waits for the
    // thread, which keeps control alive for the transfer even when a failed ASSERT returns early.
    auto result = std::async(std::launch::async, [&] {
      return DownloadFile(server.Url(c.path), dir.File("local.xml").string(), {}, &control).ok;
    });
    // Bytes must have arrived before the cancel, or it could land before the transfer has begun.
    ASSERT_TRUE(Eventually([&] { return control.Received() > 0; }));
    EXPECT_EQ(server.Requests().size(), requests + 1);
    control.Cancel();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(result.get());
    EXPECT_EQ(dir.Read("local.xml"), kEarlier);
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"local.xml"});
    if (c.serverSeesTheClientGo) {
      EXPECT_TRUE(Eventually([&] { return server.Abandoned() == 1; }));
    }
  }
}

TEST(DownloadFile, CountsTheBytesAsTheyArrive) {
  LoopbackServer server;
  const std::string body(100000, 'b');
  server.Trickle("/slow", body, std::chrono::milliseconds(800));
  TempDir dir;
  TTransferControl control;
  auto result = std::async(std::launch::async, [&] {
    return DownloadFile(server.Url("/slow"), dir.File("data.html").string(), {}, &control).ok;
  });
  EXPECT_TRUE(Eventually([&] {
    // Read once, because the other thread may advance the counter between the two comparisons. A
    // count set only at the end would never lie strictly between 0 and 100000.
    const std::uint64_t received = control.Received();
    return received > 0 && received < body.size();
  })) << "part of the body while the rest is on its way";
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(result.get());
  EXPECT_EQ(control.Received(), body.size());
  EXPECT_EQ(dir.Read("data.html"), body);
  EXPECT_EQ(server.Abandoned(), 0);
}

TEST(DownloadFile, ReportsTheContentTypeOfTheFinalResponse) {
  LoopbackServer server;
  server.Serve("/feed.xml", "<rss/>", 200, "text/xml; charset=ISO-8859-2");
  server.Redirect("/moved", server.Url("/feed.xml"));
  TempDir dir;
  for (const char* path : {"/feed.xml", "/moved"}) {
    SCOPED_TRACE(path);
    const TDownloadResult result = DownloadFile(server.Url(path), dir.File("local.xml").string());
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    // For /moved this must be the feed's own type, not one belonging to the redirect.
    EXPECT_EQ(result.contentType, "text/xml; charset=ISO-8859-2");
  }
}
