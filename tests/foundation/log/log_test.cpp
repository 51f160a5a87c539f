/*
 * Checks the logging side: message formats chosen by a remote switch, on-screen log views,
 * analytics records, and the upload of a log after a long three-finger hold. Services are replaced
 * by scripted ones through the app, so a test decides what a switch says or when analytics becomes
 * active. The upload tests use a real HTTP server on its own thread, so what it receives is shared
 * under a mutex.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <csignal>

#include "engine/core/files.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "foundation/log/analytics.hpp"
#include "foundation/log/debugger.hpp"
#include "foundation/log/log_capture.hpp"
#include "platform/analytics/file_analytics.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

/// Every switch has the same value.
struct Switches : LogSwitches {
  // An empty value stands for a switch that is not known, which is a case of its own beside true
  // and false.
  explicit Switches(std::optional<bool> all) : value(all) {}
  std::optional<bool> Find(std::string_view) const override { return value; }
  std::optional<bool> value;
};

void SetSwitches(std::optional<bool> all) {
  app().Provide<LogSwitches>(std::make_shared<Switches>(all));
}

TEST(Debugger, TheRemoteSwitchChoosesBetweenPlainAndStructured) {
  const std::string marked = "\n \nStackFrames:\n &nbsp; &nbsp; &nbsp;";
  const std::string log = "0[DEBUG] a\n \nStackFrames:\n    Debugger:Log()\n";
  const std::string warning = "0[WARNING] b" + marked + "Debugger:Warning()\n";
  const std::string error = "0[ERROR] c" + marked + "Debugger:Error()\n";
  // The leading digit is the level. An unknown switch formats logs and warnings but leaves errors
  // plain; true formats all three and false none. Only beginnings are compared, as further stack
  // frames follow.
  const std::pair<std::optional<bool>, std::array<std::string, 3>> cases[] = {
      {std::nullopt, {log, warning, "2c"}}, {true, {log, warning, error}}, {false, {"0a", "1b", "2c"}}};

  for (const auto& [value, expected] : cases) {
    std::vector<std::string> lines;
    const auto keep = [&](LogLevel level, std::string_view text) {
      lines.push_back(std::to_string(static_cast<int>(level)).append(text));
    };
    // The sink refers to the lines, so the app is declared after them and destroyed first. The
    // switches go in afterwards, since they are provided to the running app.
    const App game({.logSink = keep});
    SetSwitches(value);
    Debugger::Log("a");
    Debugger::Warning("b");
    Debugger::Error("c");
    EXPECT_THAT(lines,
                ElementsAre(StartsWith(expected[0]), StartsWith(expected[1]), StartsWith(expected[2])));
  }
}

TEST(Debugger, TheDebugViewsShowWhatHappens) {
  TestGame game;
  game.ExpectError("[Test] [O:Probe] OnEnable");
  game.ExpectError("[Test] Test Bool Function: True");
  Object* view = Spawn("{InputField: {}, logcatcher: {inputField: self}}");
  game.Step();
  Spawn("{name: Probe, Test: {}}")->Send("TestBoolFunction", {true});
  game.Step();
  EXPECT_THAT(view->Get<InputField>()->text, StartsWith("New log:\n[Test] [O:Probe] OnEnable\n"));
}

struct ScriptedAnalytics : AnalyticsService {
  // Keeps the callback instead of calling it, so that the test chooses the moment of activation.
  void WhenActivated(std::function<void()> activated) override { activate = std::move(activated); }
  void ReportEvent(const std::string& label, const std::string& key, const std::string& value) override {
    reports.push_back(label + " " + key + " " + value);
  }
  void ReportError(const std::string& label, const std::string& text) override {
    reports.push_back(label + "! " + text);
  }

  std::function<void()> activate;
  std::vector<std::string> reports;
};

TEST(Analytics, RecordsWaitForActivationAndLeaveOneASecond) {
  TestGame game;
  const auto analytics = std::make_shared<ScriptedAnalytics>();
  app().Provide<AnalyticsService>(analytics);
  Spawn("am_Stratum: {}");
  am_Stratum::Event("Shop", "", "");
  // A record without a label is dropped, while an empty key or value is filled with "event".
  am_Stratum::Event("", "dropped", "dropped");
  am_Stratum::Error("", "");
  // Two equal errors raised while nothing can be sent leave as one; the same error raised later,
  // after that one was sent, is reported again.
  am_Stratum::Error("", "");
  game.Run(5);
  EXPECT_TRUE(analytics->reports.empty());

  analytics->activate();
  // At one record a second, 1.5 seconds let out the first one only.
  game.Run(1.5);
  EXPECT_THAT(analytics->reports, ElementsAre("Shop event event"));
  game.Run(1);
  am_Stratum::Error("", "");
  game.Run(5);
  const std::string error = "Unknown custom error! No Info";
  EXPECT_THAT(analytics->reports, ElementsAre("Shop event event", error, StartsWith("Users Device "), error));
}

TEST(Analytics, ASceneEventStopsAtItsCap) {
  TestGame game;
  Object* sender = Spawn(
      "am_EventComponent: {id: ad, Group1: a, Group2: b, Group3: c, sendType: onEnable, maxCalsPerSession: "
      "2}");
  // The spawn itself sends the first record, so with a cap of 2 "second" still gets through and
  // "third" does not.
  for (const std::string key : {"second", "third"}) sender->Send("SendCurrentWithG2U", {key});
  ASSERT_EQ(am_Stratum::Queue().size(), 2u);
  EXPECT_EQ(am_Stratum::Queue()[1].key, "second");
}

TEST(Analytics, TheDesktopFileHoldsJsonLinesAndIsCapped) {
  TestGame game;
  const auto file = game.DataDir() / "records";
  // The cap is in bytes. Older records give way to new ones, so the last line holds number 19, and
  // the line break in the key is escaped or it would split the record in two.
  FileAnalytics analytics(file, 500);
  for (int i = 0; i < 20; ++i) {
    analytics.ReportEvent("Shop", "line\nbreak", std::to_string(i));
    game.Step();
  }
  const std::string text = ReadTextFile(file).value();
  EXPECT_LE(text.size(), 500u);
  EXPECT_EQ(ParseJson(Split(Trim(text), '\n').back()).At("data").At("line\nbreak").AsString(), "19");
}

/// A game with the capture switched on, a log server, and a PATH that holds only what the test puts there.
struct LogCapture : testing::Test {
  struct Places : LogCapturePlaces {
    std::string LogServer() const override { return server; }
    std::filesystem::path GameLog() const override { return app().Config().dataDir / "own.log"; }
    std::string server;
  };

  LogCapture() {
    server.Post("/logcats/index.php", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on the server's thread while the test reads the uploads on its own.
      const std::lock_guard lock(mutex);
      uploads.push_back(request.body);
      response.set_content("log taken", "text/plain");
    });
    // Without the header the body is handed over as it was sent.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
      const_cast<httplib::Request&>(request).headers.erase("Content-Type");
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_keep_alive_max_count(1);
    const auto places = std::make_shared<Places>();
    places->server = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    // The capture tool is looked up through PATH, so it is found only if a test writes one into
    // the data directory. This is set before the server's thread starts, as changing the
    // environment is not thread-safe.
    setenv("PATH", game.DataDir().c_str(), 1);
    serving = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    app().Provide<LogCapturePlaces>(places);
    SetSwitches(true);
    notice = Spawn("template: Launch/Services")->GetInChildren<CanvasGroup>();
  }
  // The thread is joined before the members its handler uses are destroyed; a thread still
  // joinable in its own destructor would end the process. PATH is put back for the tests that
  // follow.
  ~LogCapture() override {
    server.stop();
    serving.join();
    setenv("PATH", path.c_str(), 1);
  }

  // Puts three fingers down together, holds them for the given game time and lifts them again,
  // with a few steps for the release to be noticed.
  void HoldTheMarkedPoints(double seconds) {
    const Vec2 points[] = {{1200, 50}, {640, 100}, {20, 700}};
    for (int finger = 0; finger < 3; ++finger) InputQueue::FingerDown(finger, points[finger]);
    game.Run(seconds);
    InputQueue::ReleaseAll();
    game.Step(3);
  }

  std::vector<std::string> Uploads() {
    const std::lock_guard lock(mutex);
    return uploads;
  }

  // Initialised before the constructor's body runs, so it still holds the original PATH.
  const std::string path = std::getenv("PATH");
  httplib::Server server;
  std::thread serving;
  std::mutex mutex;
  std::vector<std::string> uploads;
  TestGame game;
  CanvasGroup* notice = nullptr;
};

TEST_F(LogCapture, OneLongHoldSendsTheGamesOwnLogOnce) {
  ASSERT_TRUE(WriteFile(game.DataDir() / "own.log", "the log"));
  HoldTheMarkedPoints(2.9);
  // Two short holds do not add up: lifting the fingers starts the count again, and the notice
  // stays hidden.
  HoldTheMarkedPoints(2.9);
  EXPECT_EQ(notice->alpha, 0);
  HoldTheMarkedPoints(4.5);
  EXPECT_EQ(notice->alpha, 1);
  // Ten seconds would be enough for several holds, yet this one uploads once, making two uploads
  // in all.
  HoldTheMarkedPoints(10);
  EXPECT_EQ(notice->alpha, 0);

  EXPECT_EQ(game.TimesLogged("log taken"), 2);
  const std::string boundary = "\r\n-{29}[0-9a-f]+";
  // The pattern has to match the whole body: a first part with just the log's path, then the file
  // with its content, which is the game's own log because PATH holds no tool.
  const auto form =
      MatchesRegex(boundary + "\r\n/.*/logcat_data.txt" + boundary +
                   "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"logcat_data.txt\""
                   "\r\nContent-Type: .txt\r\n\r\nthe log" +
                   boundary + "--\r\n");
  EXPECT_THAT(Uploads(), ElementsAre(form, form));
}

TEST_F(LogCapture, TheDevicesToolIsWaitedForAndEndedAfterwards) {
  const auto tool = game.DataDir() / "logcat";
  const auto captured = game.DataDir() / "logcat_data.txt";
  ASSERT_TRUE(WriteFile(tool,
                        "#!/bin/sh\n[ $1 = -f ] || exit\nuntil [ -e \"$2.go\" ]; do /bin/sleep 0.01; done\n"
                        "echo $$ > \"$2\"\nexec /bin/sleep 60\n"));
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  HoldTheMarkedPoints(4);
  EXPECT_TRUE(Uploads().empty());

  ASSERT_TRUE(WriteFile(captured.string() + ".go", ""));
  std::optional<int> toolId;
  // Polls in real time, for about ten seconds at most, because the tool is a process of its own
  // that game time does not move. A file that is absent or still empty gives no number and is
  // tried again.
  for (int tries = 0; tries < 2000 && !toolId; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    toolId = ParseInt(Trim(ReadTextFile(captured).value_or("")));
  }
  ASSERT_TRUE(toolId);
  game.Run(1);
  EXPECT_THAT(Uploads(), ElementsAre(HasSubstr("\r\n\r\n" + std::to_string(*toolId) + "\n")));

  SetSwitches(false);
  game.Step();
  // Signal 0 sends nothing and just asks whether the process exists. One that has ended but was
  // not reaped would still answer, so both must have happened.
  EXPECT_NE(kill(*toolId, 0), 0);
}

}  // namespace
}  // namespace zv
