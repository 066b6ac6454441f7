// World position of an object four levels down: read again and again while nothing moves (the
// cached case every sprite and collider hits each frame), and read after its root moved.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"

namespace {

using namespace pelloran;

struct Chain {
  Engine engine{config()};
  GameObject* root = &engine.createObject("Root");
  GameObject* leaf = nullptr;

  Chain() {
    GameObject* parent = root;
    for (int depth = 0; depth < 4; ++depth) {
      parent = &engine.createObject("Link", parent);
      parent->transform().setLocalPosition(Vec3(1.0f, 0.5f, 0.0f));
      parent->transform().setAngleZDegrees(10.0f);
    }
    leaf = parent;
  }

  static EngineConfig config() {
    EngineConfig c;
    c.headless = true;
    c.quietLog = true;
    c.dataDir = (std::filesystem::temp_directory_path() / "pelloran-transform-bench").string();
    return c;
  }
};

void LeafWorldPositionAtRest(benchmark::State& state) {
  Chain chain;
  for (auto _ : state) benchmark::DoNotOptimize(chain.leaf->transform().worldPosition());
}

void LeafWorldPositionAfterRootMoves(benchmark::State& state) {
  Chain chain;
  float x = 0.0f;
  for (auto _ : state) {
    chain.root->transform().setLocalPosition(Vec3(x += 0.001f, 0.0f, 0.0f));
    benchmark::DoNotOptimize(chain.leaf->transform().worldPosition());
  }
}

BENCHMARK(LeafWorldPositionAtRest);
BENCHMARK(LeafWorldPositionAfterRootMoves);

}  // namespace

BENCHMARK_MAIN();
