/*
 * Carries the season's progress record to and from the server. Loading and replacing a challenge
 * both expect a full record in reply, so they share one reader that sorts replies into silence,
 * errors, unreadable text and progress. Saving expects no record and only logs what went wrong.
 */
#include "progression/season_pass/season_exchange.hpp"

#include "backend/http/http_client.hpp"
#include "engine/core/describe.hpp"
#include "engine/core/log.hpp"
#include "foundation/util/json_manager.hpp"

namespace zv {

ZV_DESCRIBE(SPM_ChalengeInfo) {
  ZV_FIELDS(id, progress);
}

ZV_DESCRIBE(SPM_ProgressInfo) {
  ZV_FIELDS(tp, lrcm, ac);
}

namespace {

/// Reads a reply that should hold the progress record.
struct ProgressReader {
  // The tag names the calling method in the log. Silence has two wordings, one for the log and one
  // for the caller's error callback.
  const char* tag;
  const char* silenceLogged;
  const char* silenceReported;
  SPM_NetworkManager::OnProgress onProgress;
  SPM_NetworkManager::OnError onError;

  // The checks run from cheapest to most specific, and each ends the call, so a reply leads to
  // either the progress callback or a failure, not both.
  void operator()(const ReplyText& reply) const {
    if (!reply || reply->empty()) return Fail(silenceLogged, silenceReported);
    // The whole text is searched, so the word anywhere in a reply makes it a failure, even if the
    // reply would parse as a record.
    if (Contains(*reply, "error")) return Fail(*reply, *reply);
    const std::string text = WithoutMark(*reply);
    if (const auto progress = JsonManager::FromJson<SPM_ProgressInfo>(text)) return onProgress(*progress);
    Fail("error while converting from json: " + text, "Error while converting from json: " + text);
  }

  void Fail(const std::string& logged, const std::string& reported) const {
    Log::Error(std::string("<SPM_NetworkManager>") + tag + " " + logged);
    // The error callback may be empty, as it is for the season's initial load; the log is then the
    // only trace of the failure.
    if (onError) onError(reported);
  }
};

}  // namespace

void SPM_NetworkManager::LoadProgressInfo(OnProgress onLoad, OnError onError) {
  hnet_Main::Send(RequestTypes::SeasonsGet,
                  ProgressReader{"[LoadProgressInfo]", "emty response!", "Emty response", onLoad, onError});
}

// Sends the whole record rather than a difference. The caller isn't told of a failure, so its
// local record keeps the change whether or not the server took it.
void SPM_NetworkManager::SaveProgressInfo(const SPM_ProgressInfo& progress) {
  const auto onReply = [](const ReplyText& reply) {
    if (!reply || reply->empty()) return Log::Error("<SPM_NetworkManager>[SaveProgressInfo] emty response");
    if (Contains(*reply, "error")) Log::Error("<SPM_NetworkManager>[SaveProgressInfo] " + *reply);
  };
  hnet_Main::Send(RequestTypes::SeasonsSet, onReply, ToValue(progress));
}

void SPM_NetworkManager::ReplaceChalenge(int id, OnProgress onProgressUpdate, OnError onError) {
  hnet_Main::Send(
      RequestTypes::ReplaceChallenge,
      ProgressReader{"[ReplaceChalenge]", "emty response", "Empty response", onProgressUpdate, onError}, id);
}

}  // namespace zv
