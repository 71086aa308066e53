// Flushing the key-value store: the host's events flush on every call, so a
// flush of a store of 200 keys is the figure that matters.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

constexpr int kKeys = 200;

// Key i holds, by i % 4, a bool, an int, a double or a string.
void setAll(engine::KeyValueStore& store, int round, int count) {
  for (int i = 0; i < count; ++i) {
    std::string key = "key" + std::to_string(i);
    switch (i % 4) {
      case 0:
        store.setBoolForKey(key, (round + i) % 2 == 0);
        break;
      case 1:
        store.setIntegerForKey(key, round * kKeys + i);
        break;
      case 2:
        store.setDoubleForKey(key, round + i / 7.0);
        break;
      default:
        store.setStringForKey(key, "value of round " + std::to_string(round));
        break;
    }
  }
}

// Every one of the 200 keys changed since the last flush.
void BM_FlushAll200Keys(benchmark::State& state) {
  testsupport::TempDir dir;
  auto store = engine::KeyValueStore::open(dir.path());
  setAll(*store, 0, kKeys);
  store->flush();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setAll(*store, ++round, kKeys);
    state.ResumeTiming();
    if (!store->flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_FlushAll200Keys)->Unit(benchmark::kMicrosecond);

// A store of 200 keys of which one changed: a host event's flush.
void BM_FlushOneChangeIn200Keys(benchmark::State& state) {
  testsupport::TempDir dir;
  auto store = engine::KeyValueStore::open(dir.path());
  setAll(*store, 0, kKeys);
  store->flush();
  int round = 0;
  for (auto _ : state) {
    store->setIntegerForKey("key1", ++round);
    if (!store->flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_FlushOneChangeIn200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
