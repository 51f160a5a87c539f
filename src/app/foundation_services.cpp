/*
 * Registers services on the given App under their interface types, so that a lookup names the
 * interface and not the implementation; a separate function starts the settings, threads and
 * timers.
 */
#include "app/foundation_services.hpp"

#include "economy/items/catalogue.hpp"
#include "engine/core/app.hpp"
#include "engine/storage/stored_settings.hpp"
#include "foundation/threads/timers.hpp"
#include "foundation/threads/worker_pool.hpp"
#include "platform/analytics/file_analytics.hpp"
#include "platform/store/delivery.hpp"
#include "platform/store/sandbox_store.hpp"

namespace zv {

void ProvideFoundationServices(App& app) {
  // The file lies in this App's data folder, beside its other data.
  app.Provide<AnalyticsService>(std::make_shared<FileAnalytics>(app.Config().dataDir / "analytics.jsonl"));
  app.Provide<CatalogueLookup>(std::make_shared<PackagedCatalogue>());
  ProvideDesktopDelivery(app);
  app.Provide<Store>(std::make_shared<SandboxStore>());
}

void StartFoundation() {
  StoredSettings::Open();
  ThreadsBehavior::Init();
  TimerBehavior::Init();
}

}  // namespace zv
