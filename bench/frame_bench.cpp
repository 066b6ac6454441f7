// One frame of the engine with 1,000 behaviours that each do a little work per frame and per
// fixed step, as a level's components do.
#include <benchmark/benchmark.h>

#include "engine/core/reflector.h"
#include "engine/engine.h"
#include "engine/register_engine_components.h"

namespace pelloran {
namespace {

class Ticker : public Component {
 public:
  void update() override { transform().setLocalPosition(transform().localPosition() + Vec3(0.001f, 0.0f, 0.0f)); }
  void fixedUpdate() override { ++steps; }
  int steps = 0;
};

void OneFrameWithThousandBehaviours(benchmark::State& state) {
  EngineConfig config;
  config.headless = true;
  config.quietLog = true;
  registerEngineComponents();
  Engine engine(config);
  for (int i = 0; i < 1000; ++i) engine.createObject("ticker" + std::to_string(i)).addComponent<Ticker>();
  engine.runFrame();
  for (auto _ : state) engine.runFrame();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(OneFrameWithThousandBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloran

BENCHMARK_MAIN();
