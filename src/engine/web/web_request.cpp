#include "engine/web/web_request.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <chrono>
#include <list>
#include <mutex>
#include <thread>

#include "engine/core/app.hpp"

namespace zv {

/// What the main thread and the network thread share of one transfer.
struct WebTransfer::Job {
  WebRequest request;
  std::atomic<bool> cancelled = false;
  std::atomic<float> progress = 0;
  std::atomic<bool> arrived = false;  ///< Hands `result` over to the main thread.
  WebReply result;

  // The main thread's own.
  double deadline = 0;
  bool done = false;
  WebReply reply;

  void End(WebReply::Outcome outcome, const char* error) {
    cancelled = true;
    done = true;
    reply = {outcome, 0, {}, error};
  }
};

namespace {

using Job = WebTransfer::Job;
using RealClock = std::chrono::steady_clock;

constexpr const char* kProtocols = "http,https";
constexpr const char* kTimedOut = "Request timeout";
constexpr const char* kAborted = "Request aborted";
constexpr long kMaxRedirects = 5;
constexpr long kFirstErrorStatus = 400;
constexpr int kBusyPollMs = 10;
constexpr int kIdlePollMs = 60'000;
constexpr double kDefaultPatience = 10;

/// One request as the HTTP library runs it.
class Exchange {
 public:
  Exchange(const WebRequest& request, const std::atomic<bool>* cancel, std::atomic<float>* progress)
      : maxBytes_(request.maxReplyBytes), cancel_(cancel), progress_(progress) {
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_WRITEFUNCTION, &OnData);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    Set(CURLOPT_XFERINFODATA, this);
    Set(CURLOPT_NOPROGRESS, 0L);
    if (IsLoopback(request.url)) Set(CURLOPT_PROXY, "");
    if (request.body) {
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
      Set(CURLOPT_POSTFIELDS, request.body->data());
    }
    headers_ = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : request.headers) {
      headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    }
    Set(CURLOPT_HTTPHEADER, headers_);
  }
  Exchange(const Exchange&) = delete;
  ~Exchange() {
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers_);
  }

  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(handle, option, value);
  }

  double SilentSeconds() const { return std::chrono::duration<double>(RealClock::now() - heardAt_).count(); }

  WebReply Finish(CURLcode code) {
    using enum WebReply::Outcome;
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    WebReply reply{networkError, static_cast<int>(status), {}, {}};
    if (code == CURLE_OK) {
      reply.body = std::move(body_);
      reply.outcome = status < kFirstErrorStatus ? ok : httpError;
      if (!reply.Ok()) reply.error = fmt::format("HTTP {}", status);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      reply.outcome = timedOut;
      reply.error = kTimedOut;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
      reply.outcome = aborted;
      reply.error = kAborted;
    } else {
      reply.error = code == CURLE_WRITE_ERROR ? "The reply is too large" : curl_easy_strerror(code);
    }
    return reply;
  }

  CURL* const handle = curl_easy_init();

 private:
  /// A proxy named by the environment could never reach the game's own server.
  static bool IsLoopback(std::string_view url) {
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
  }

  static std::size_t OnData(char* data, std::size_t, std::size_t size, void* user) {
    auto& self = *static_cast<Exchange*>(user);
    if (self.body_.size() + size > self.maxBytes_) return 0;
    self.body_.append(data, size);
    self.heardAt_ = RealClock::now();
    return size;
  }

  static int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto& self = *static_cast<Exchange*>(user);
    if (self.progress_ && total > 0)
      *self.progress_ = static_cast<float>(received) / static_cast<float>(total);
    return self.cancel_ && *self.cancel_;
  }

  std::size_t maxBytes_;
  const std::atomic<bool>* cancel_;
  std::atomic<float>* progress_;
  curl_slist* headers_ = nullptr;
  std::string body_;
  RealClock::time_point heardAt_ = RealClock::now();
};

/// Keeps the HTTP library ready for as long as the program runs, so that no two threads race to start it.
[[maybe_unused]] const CURLcode kLibraryReady = curl_global_init(CURL_GLOBAL_DEFAULT);

/// The thread that runs every transfer of one App.
class NetworkThread {
 public:
  NetworkThread() : thread_([this] { Run(); }) {}
  ~NetworkThread() {
    stopping_ = true;
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  void Start(std::shared_ptr<Job> job, std::shared_ptr<void> work) {
    const std::scoped_lock lock(mutex_);
    waiting_.push_back({std::move(job), std::move(work), nullptr});
    curl_multi_wakeup(multi_);
  }

  std::atomic<double> patience = kDefaultPatience;

 private:
  struct Entry {
    std::shared_ptr<Job> job;
    std::shared_ptr<void> work;
    std::unique_ptr<Exchange> exchange;
  };

  void Run() {
    while (!stopping_) {
      AdmitWaiting();
      int active = 0;
      curl_multi_perform(multi_, &active);
      CollectFinished();
      Sweep();
      curl_multi_poll(multi_, nullptr, 0, running_.empty() ? kIdlePollMs : kBusyPollMs, nullptr);
    }
    for (Entry& entry : running_) curl_multi_remove_handle(multi_, entry.exchange->handle);
    running_.clear();
  }

  void AdmitWaiting() {
    std::list<Entry> admitted;
    {
      const std::scoped_lock lock(mutex_);
      admitted.swap(waiting_);
    }
    for (Entry& entry : admitted) {
      entry.exchange = std::make_unique<Exchange>(entry.job->request, nullptr, &entry.job->progress);
      entry.exchange->Set(CURLOPT_PRIVATE, &entry);
      curl_multi_add_handle(multi_, entry.exchange->handle);
    }
    running_.splice(running_.end(), admitted);
  }

  void CollectFinished() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      Entry* entry = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &entry);
      entry->job->result = entry->exchange->Finish(message->data.result);
      entry->job->arrived = true;
    }
  }

  void Sweep() {
    std::erase_if(running_, [this](Entry& entry) {
      if (entry.exchange->SilentSeconds() > patience) entry.work.reset();
      if (!entry.job->arrived && !entry.job->cancelled) return false;
      curl_multi_remove_handle(multi_, entry.exchange->handle);
      return true;
    });
  }

  CURLM* multi_ = curl_multi_init();
  std::mutex mutex_;
  std::list<Entry> waiting_;
  std::list<Entry> running_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

/// The transfers of one App whose end the main thread has not seen yet.
struct Transfers {
  Transfers() {
    app().On(Phase::replies, [this] { std::erase_if(open, [](const auto& job) { return Settle(*job); }); });
  }

  static bool Settle(Job& job) {
    if (job.done) return true;
    if (job.arrived) {
      job.reply = std::move(job.result);
      job.done = true;
    } else if (job.request.timeOut > 0 && app().time.unscaledNow > job.deadline) {
      job.End(WebReply::Outcome::timedOut, kTimedOut);
    }
    return job.done;
  }

  NetworkThread network;
  std::vector<std::shared_ptr<Job>> open;
};

}  // namespace

WebTransfer::WebTransfer(WebRequest request) : job_(std::make_shared<Job>()) {
  job_->deadline = app().time.unscaledNow + request.timeOut;
  job_->request = std::move(request);
  auto& transfers = state<Transfers>();
  transfers.open.push_back(job_);
  transfers.network.Start(job_, app().BeginBackgroundWork());
}

WebTransfer::~WebTransfer() {
  Abort();
}

bool WebTransfer::Done() const {
  return job_->done;
}

float WebTransfer::Progress() const {
  return job_->done && job_->reply.Ok() ? 1 : job_->progress.load();
}

WebReply& WebTransfer::Reply() {
  return job_->reply;
}

void WebTransfer::Abort() {
  if (!job_->done) job_->End(WebReply::Outcome::aborted, kAborted);
}

void WebTransfer::SetPatience(double seconds) {
  state<Transfers>().network.patience = seconds;
}

WebReply FetchBlocking(const WebRequest& request, const std::atomic<bool>* cancel) {
  Exchange exchange(request, cancel, nullptr);
  exchange.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeOut * 1000));
  return exchange.Finish(curl_easy_perform(exchange.handle));
}

}  // namespace zv
