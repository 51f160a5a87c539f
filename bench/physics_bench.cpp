#include <benchmark/benchmark.h>

#include "engine/physics/body.hpp"
#include "support/test_game.hpp"

namespace zv {
namespace {

/// A frame's logic among 2,000 objects, 500 of them colliders, with a body that walks circles over them.
void FrameWithColliders(benchmark::State& timer) {
  TestGame game;
  for (int i = 0; i < 500; ++i) {
    Object* block = Object::Create("block");
    block->SetPosition(Vec3(i % 25 - 12, -0.5f, i / 25 - 10));
    block->Add<BoxCollider>();
    for (int decoration = 0; decoration < 3; ++decoration) Object::Create("decoration", block);
  }
  Object* walker = Object::Create("walker");
  walker->SetPosition({-6, 1 + kSkin, 0});
  auto* body = walker->Add<CharacterBody>();
  for (auto _ : timer) {
    walker->Rotate(kUp);
    body->Move((walker->Forward() - kUp) * 0.1f);
    game.Step();
  }
}
BENCHMARK(FrameWithColliders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
