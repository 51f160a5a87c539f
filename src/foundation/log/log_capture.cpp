#include "foundation/log/log_capture.hpp"

#include <fmt/core.h>

#include "engine/core/describe.hpp"
#include "engine/core/files.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/web/web_request.hpp"
#include "foundation/log/child_process.hpp"
#include "foundation/log/debugger.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTool = "logcat";
constexpr const char* kCaptureFile = "logcat_data.txt";
constexpr double kPollSeconds = 0.25;
constexpr int kMaxPolls = 40;
constexpr double kUploadTimeOut = 100;

/// Whether the capture is on, and the tools that it has started.
struct CaptureState : Tracked {
  bool working = false;
  std::unique_ptr<ChildProcess> clearer;
  std::unique_ptr<ChildProcess> writer;
};

void UploadCapture(const fs::path& file) {
  if (auto* uploader = FindInstance<Uploader>()) return uploader->Upload(file.string());
  Log::Warning("The captured log can't be sent: the scene has no Uploader");
}

/// The tool never ends by itself, so the file counts as written once it has stopped growing.
Routine UploadOnceWritten(fs::path file) {
  std::uintmax_t lastSize = 0;
  for (int poll = 0; poll < kMaxPolls; ++poll) {
    co_await WaitUnscaled(kPollSeconds);
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(file, missing);
    if (!missing && size > 0 && std::exchange(lastSize, size) == size) break;
  }
  UploadCapture(file);
}

void CaptureGameLog(const fs::path& file) {
  const auto* places = FindService<LogCapturePlaces>();
  const auto copy = [from = places ? places->GameLog() : fs::path(), file] {
    std::error_code ignored;  // The upload reports a missing file.
    fs::copy_file(from, file, ignored);
  };
  app().RunInBackground(copy, [file] { UploadCapture(file); });
}

/// The log server takes the path as a bare first section, and the file's ending as its type.
WebRequest UploadRequest(const std::string& server, const fs::path& file, const std::string& contents) {
  const auto boundary =
      fmt::format("{}{:x}", std::string(27, '-'), app().DeviceClock().LocalNow().SinceYearOne().count());
  WebRequest request{.url = server + "/logcats/index.php", .timeOut = kUploadTimeOut};
  request.SetHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  request.body = fmt::format(
      "\r\n--{0}\r\n{1}\r\n--{0}\r\n"
      "Content-Disposition: form-data; name=\"file\"; filename=\"{2}\"\r\nContent-Type: {3}\r\n\r\n"
      "{4}\r\n--{0}--\r\n",
      boundary, file.string(), file.filename().string(), file.extension().string(), contents);
  return request;
}

Routine Send(WebRequest request) {
  WebTransfer transfer(std::move(request));
  while (!transfer.Done()) co_await NextFrame();
  Log::Info(transfer.Reply().Ok() ? transfer.Reply().body : transfer.Reply().error);
}

}  // namespace

bool LogcatCapture::SwitchedOn() {
  return FindLogSwitch("logging_LogcatFileCaptured").value_or(false);
}

bool LogcatCapture::LogWorking() {
  return state<CaptureState>().working;
}

void LogcatCapture::LoggingState(bool state) {
  if (state && !LogWorking()) StartLogging();
  if (!state && LogWorking()) StopLogging();
}

void LogcatCapture::StartLogging() {
  if (!SwitchedOn()) return;
  Debugger::Log("Start Logcat Logging");
  auto& capture = state<CaptureState>();
  capture.working = true;
  capture.writer.reset();
  capture.clearer = ChildProcess::Start({kTool, "-c"});
}

void LogcatCapture::StopLogging() {
  auto& capture = state<CaptureState>();
  capture.working = false;
  Debugger::Log("Logcat Logging Stopped");
  capture.clearer.reset();
  capture.writer.reset();
}

void LogcatCapture::Capture() {
  if (!SwitchedOn()) return;
  Debugger::Log("Logcat Log Captured");
  auto& capture = state<CaptureState>();
  const fs::path file = app().Config().dataDir / kCaptureFile;
  capture.writer.reset();
  std::error_code ignored;
  fs::remove(file, ignored);

  capture.writer = ChildProcess::Start({kTool, "-f", file.string()});
  if (!capture.writer) return CaptureGameLog(file);
  StartRoutine(&capture, UploadOnceWritten(file));
}

void Uploader::Upload(const std::string& filePath) {
  const auto* places = FindService<LogCapturePlaces>();
  const std::string server = places ? places->LogServer() : std::string();
  if (server.empty()) return Log::Info("The log can't be sent: there is no log server");

  const auto contents = std::make_shared<std::optional<std::string>>();
  app().RunInBackground([=] { *contents = ReadTextFile(filePath); }, Bind(this, [=, this] {
                          if (!*contents)
                            return Log::Info("The log can't be sent: " + filePath + " can't be read");
                          StartRoutine(Send(UploadRequest(server, filePath, **contents)));
                        }));
}

ZV_DESCRIBE(Uploader, Component) {}

}  // namespace zv
