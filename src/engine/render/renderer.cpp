/*
 * Keeps the list of enabled renderers that ScenePass walks, adding and removing entries without a
 * search.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/describe.hpp"
#include "engine/render/draw_queue.hpp"

namespace zv {
namespace {

struct LiveRenderers {
  std::vector<Renderer*> renderers;
};

}  // namespace

const std::vector<Renderer*>& Renderer::All() {
  return state<LiveRenderers>().renderers;
}

bool Renderer::ShownTo(const DrawQueue& queue) const {
  return queue.SeesLayer(object->layer);
}

void Renderer::OnEnable() {
  auto& renderers = state<LiveRenderers>().renderers;
  place_ = renderers.size();
  renderers.push_back(this);
}

void Renderer::OnDisable() {
  auto& renderers = state<LiveRenderers>().renderers;
  if (place_ >= renderers.size() || renderers[place_] != this) return;
  // The last entry fills the gap and learns its new place: removing A from [A, B, C] leaves [C,
  // B].
  renderers[place_] = renderers.back();
  renderers[place_]->place_ = place_;
  renderers.pop_back();
}

ZV_DESCRIBE(Renderer, Component) {}

}  // namespace zv
