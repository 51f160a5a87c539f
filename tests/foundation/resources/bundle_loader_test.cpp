/*
 * Checks how resources in downloadable bundles are requested, downloaded, cached and refused when
 * damaged. Tests write bundles and a version list into a directory served by a real local server,
 * launch the game, and ask for paths whose answers are collected as short strings. Launching again
 * restarts the game but keeps its data directory, which is how the cache and the stored version
 * list carry over within a test.
 */
#include "foundation/resources/bundle_loader.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <unistd.h>

#include "engine/core/files.hpp"
#include "engine/resources/bundle.hpp"
#include "engine/storage/stored_settings.hpp"
#include "engine/web/web_request.hpp"
#include "server/server.hpp"
#include "support/spawn.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

using testing::ElementsAre;

// The tag of the first object varies, so an answer tells which download it came from.
Bytes MapsBundle(const std::string& tag) {
  return Bundle::Pack({{"Maps/One", Value::Map{{"tag", tag}}}, {"Maps/Two", Value::Map{{"tag", "two"}}}});
}

/// Takes one request, promises a whole bundle and sends half of it. The line stays open until HangUp.
class HalfServer {
 public:
  HalfServer() {
    // The port is left at 0, so the system picks a free one; getsockname then reads it back for
    // the URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    listen(listener_, 1);
    url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    thread_ = std::jthread([this] {
      line_ = accept(listener_, nullptr, nullptr);
      const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n" + std::string(100, 'x');
      char request[4096];
      // Sends 100 of the 200 promised bytes, which holds the progress at one half. MSG_NOSIGNAL
      // keeps a peer that is gone from raising SIGPIPE.
      if (recv(line_, request, sizeof request, 0) > 0) send(line_, reply.data(), reply.size(), MSG_NOSIGNAL);
    });
  }
  ~HalfServer() {
    // Shutting the listener down wakes an accept that still waits, or the join would hang if
    // nobody had connected. Descriptors are closed once the thread is done with them.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(line_);
    close(listener_);
  }
  // Ends the connection but leaves the descriptor open for the destructor to close.
  void HangUp() { shutdown(line_, SHUT_RDWR); }

  std::string url;

 private:
  int listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // Written by the accepting thread and read by the test's thread in HangUp, hence atomic.
  std::atomic<int> line_ = -1;
  std::jthread thread_;
};

class BundleLoaderTest : public testing::Test {
 protected:
  void Serve(const std::string& file, const Bytes& bytes) {
    ASSERT_TRUE(WriteFile(served.Path() / "bundles/android" / file, bytes));
  }
  void ServeVersions(std::string_view text) {
    ASSERT_TRUE(WriteFile(served.Path() / "bundles/LB_Versions.txt", text));
  }
  void ServeVersion(int version) {
    ServeVersions(fmt::format(R"({{"bundles":[{{"id":"Maps","versions":[{{"version":{}}}]}}]}})", version));
  }

  // The server address is set before the loader is spawned, because the loader fetches the version
  // list as it comes up. Waiting for the sync to finish keeps requests from being made against an
  // old list.
  void Launch() {
    game.Restart();
    Resources::Replace("BundlesList",
                       CookData("bundles: [{id: Maps, versions: [{version: 1, size: 9}]}, {id: Cove}]"));
    BundleLoadingManager::UseServer(server.Url());
    Spawn("template: Services/BundleLoader");
    ASSERT_TRUE(game.RunUntil([] { return BundleLoadingManager::syncState() == SyncState::finished; }));
  }

  /// An answer is written down as the object's tag, or else as the scene's name.
  void Request(const std::string& path) {
    // A request that fails brings no object and the name "null", which is what tests look for.
    RequestResource::Load(path, typeid(Object), [this](const Resource& object, const std::string& scene) {
      answers.push_back(object ? object.As<Object>()->tag : scene);
    });
  }
  // Waits until no load is pending, then hands over the answers and leaves the list empty for the
  // next round.
  std::vector<std::string> Answers() {
    EXPECT_TRUE(game.RunUntil([] { return RequestResource::loadClusters().empty(); }));
    return std::exchange(answers, {});
  }
  std::string Fetch(const std::string& path) {
    Request(path);
    return Join(Answers(), "+");
  }
  bool CacheIsEmpty() const { return !std::filesystem::exists(game.DataDir() / "bundles"); }

  TempDir served;
  Server server{{.dataDir = served.Path(), .contentDir = PackagedContentDir()}};
  TestGame game;
  std::vector<std::string> answers;
};

TEST_F(BundleLoaderTest, DownloadsOnceAndAnswersEveryRequest) {
  ServeVersion(1);
  Serve("maps", MapsBundle("one"));
  Serve("cove", Bundle::Pack({{"scenes/Cove", Value::Map{{"objects", Value::List()}}}}));
  Launch();
  Resources::Replace("Packaged", CookObject("tag: packaged"));
  game.ExpectError("holds no 'Three'");
  for (const char* path :
       {"Maps/One", "Maps/Two", "Maps/One", "Maps/Three", "Elsewhere", "Cove", "Packaged"}) {
    Request(path);
  }
  // Seven requests leave five waiting: the packaged object is answered at once, and the two for
  // Maps/One share a place. This is also why both "one" answers come together, before "two".
  EXPECT_EQ(RequestResource::maxQueue(), 5);
  EXPECT_THAT(Answers(), ElementsAre("packaged", "one", "one", "two", "null", "null", "Cove"));
  EXPECT_EQ(game.TimesLogged("GetBundleBegin:Maps"), 1);
  EXPECT_EQ(game.TimesLogged("BundleNotInBase:Elsewhere:Elsewhere"), 1);
  EXPECT_EQ(RequestResource::maxQueue(), 0);
  Scenes::Load("Cove");
  EXPECT_TRUE(game.RunUntilScene("Cove"));
}

TEST_F(BundleLoaderTest, APreloaderAsksForItsResourcesAsItStartsAndTellsOfAMissingOne) {
  ServeVersion(1);
  Serve("maps", MapsBundle("one"));
  Launch();
  Resources::Replace("Packaged", CookObject("tag: packaged"));
  game.ExpectError("<PreloadResources> [ResourceLoaded] Can't load some resource {Elsewhere}");
  const Object* preloader = Spawn("PreloadResources: {ResourcePaths: [Packaged, Maps/One, Elsewhere]}");
  EXPECT_EQ(PreloadResources::Instance(), preloader->Get<PreloadResources>());
  game.Step();
  EXPECT_EQ(RequestResource::maxQueue(), 2) << "the packaged object is answered at once";
  EXPECT_TRUE(game.RunUntil([] { return RequestResource::loadClusters().empty(); }));
  EXPECT_EQ(Fetch("Maps/Two"), "two");
  EXPECT_EQ(game.TimesLogged("GetBundleBegin:Maps"), 1) << "the bundle came once, with the preloader";
}

TEST_F(BundleLoaderTest, TheCacheAnswersUntilTheVersionChangesAndWithoutAVersionList) {
  StoredSettings::SetString("LB_Versions", R"({"bundles":[{"id":"Old","versions":[]}]})");
  ServeVersion(1);
  Serve("maps", MapsBundle("first"));
  Launch();
  EXPECT_EQ(Fetch("Maps/One"), "first");

  // New content under an unchanged version is not noticed; the cached bundle still answers.
  Serve("maps", MapsBundle("second"));
  Launch();
  EXPECT_EQ(Fetch("Maps/One"), "first");

  ServeVersion(2);
  Launch();
  EXPECT_EQ(Fetch("Maps/One"), "second");
  // The stored list is merged, not replaced: Old stays although the server does not name it, Maps
  // gets the new version and Cove is added without any.
  EXPECT_EQ(
      StoredSettings::GetString("LB_Versions"),
      R"({"bundles":[{"id":"Old","versions":[]},{"id":"Maps","versions":[{"platform":0,"version":2,"size":0}]},)"
      R"({"id":"Cove","versions":[]}]})");

  game.ExpectError("versions file can't be read");
  // With an unreadable list from the server the stored one decides, so version 2 is still taken
  // from the cache.
  ServeVersions("<html>");
  Serve("maps", MapsBundle("third"));
  Launch();
  EXPECT_EQ(Fetch("Maps/One"), "second");

  // Now the stored list is unreadable too, so the cached copy no longer counts and the bundle is
  // downloaded again.
  StoredSettings::SetString("LB_Versions", "{");
  Launch();
  EXPECT_EQ(Fetch("Maps/One"), "third");
}

TEST_F(BundleLoaderTest, ABadBundleFailsAndIsNotCached) {
  const Bytes good = MapsBundle("one");
  Bytes flipped = good;
  flipped[45] ^= 0x10;
  Bytes boastful = good;  // The directory's entry claims two gigabytes.
  // This mark opens an entry in a ZIP file's central directory. The unpacked size is stored
  // little-endian at offsets 24 to 27, so 0x7f in the last byte claims almost 2 GiB.
  const std::string_view entryMark = "PK\1\2";
  *(std::ranges::search(boastful, entryMark).begin() + 27) = 0x7f;

  ServeVersion(1);
  Launch();
  game.AllowError("");
  // The bad bundles are one with its end cut off, one with a flipped bit, one with a false size,
  // an empty one, and one whose entry name points outside its directory.
  for (const Bytes& bad : {Bytes(good.begin(), good.end() - 30), flipped, boastful, Bytes(),
                           Bundle::Pack({{"../One", Value::Map()}})}) {
    Serve("maps", bad);
    EXPECT_EQ(Fetch("Maps/One"), "null");
    EXPECT_TRUE(CacheIsEmpty());
  }
  Serve("maps", good);
  // The failures are not remembered: the same path loads without a new launch once the file is
  // good.
  EXPECT_EQ(Fetch("Maps/One"), "one");
}

TEST_F(BundleLoaderTest, ADownloadThatIsStoppedOrCutOffFailsAlone) {
  ServeVersion(1);
  Serve("maps", MapsBundle("one"));
  Launch();
  game.AllowError("");
  WebTransfer::SetPatience(0.05);
  for (const bool stopped : {true, false}) {
    HalfServer half;
    BundleLoadingManager::UseServer(half.url);
    Request("Maps/One");
    // Waits for the half that HalfServer sends, so that the download is surely under way when it
    // is stopped or cut off.
    ASSERT_TRUE(game.RunUntil([] { return BundleLoadingManager::CalculateLoadingProgress() == 0.5f; }, 3600));
    stopped ? BundleLoadingManager::ForceStop() : half.HangUp();
    ASSERT_TRUE(game.RunUntil([] { return !BundleLoadingManager::isLoading(); }, 3600));
    EXPECT_THAT(Answers(), ElementsAre("null"));
    EXPECT_EQ(BundleLoadingManager::CalculateLoadingProgress(), 0);
    EXPECT_TRUE(CacheIsEmpty());
  }
  WebTransfer::SetPatience(5);
  BundleLoadingManager::UseServer(server.Url());
  // A stop with nothing loading must not carry over to the request that follows.
  BundleLoadingManager::ForceStop();
  EXPECT_EQ(Fetch("Maps/One"), "one");
}

}  // namespace
}  // namespace zv
