// Skeleton runtime costs: reading a skeleton of 60 bones, 80 slots and 40
// animations (against parsing the same text alone with the JSON library the
// reader uses, its floor; prints both and the ratio, aim 2 or less), and one
// frame (state update and apply, world transforms) for ten instances of it.
// The target is 20 µs or less per skeleton per frame.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/MedianReporter.h"
#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace {

constexpr int kBones = 60;
constexpr int kSlots = 80;
constexpr int kAnimations = 40;
constexpr int kSkeletons = 10;

std::string boneName(int i) {
  return "bone" + std::to_string(i);
}
std::string slotName(int i) {
  return "slot" + std::to_string(i);
}

const char* curveFor(int i) {
  static const char* const curves[] = {"", ", \"curve\": \"stepped\"", ", \"curve\": [0.25, 0, 0.75, 1]"};
  return curves[i % 3];
}

/// A skeleton file the size of a large baby: a bone tree, slots with two
/// pictures each, and animations that turn every bone, move a third of them,
/// scale some, and key colours and pictures of some slots.
std::string makeSkeletonJson() {
  std::string json = "{\"skeleton\": {\"hash\": \"bench\"},\n\"bones\": [{\"name\": \"bone0\"}";
  for (int i = 1; i < kBones; ++i) {
    json += ",\n{\"name\": \"" + boneName(i) + "\", \"parent\": \"" + boneName((i - 1) / 2) +
            "\", \"length\": 20, \"x\": " + std::to_string(i % 7 * 3) +
            ", \"y\": 12, \"rotation\": " + std::to_string(i * 13 % 90) + "}";
  }
  json += "],\n\"slots\": [";
  for (int i = 0; i < kSlots; ++i) {
    json += std::string(i ? ",\n" : "") + "{\"name\": \"" + slotName(i) + "\", \"bone\": \"" +
            boneName(i % kBones) + "\", \"attachment\": \"a" + std::to_string(i) + "\"}";
  }
  json += "],\n\"skins\": {\"default\": {";
  for (int i = 0; i < kSlots; ++i) {
    std::string a = "a" + std::to_string(i);
    json += std::string(i ? ",\n" : "") + "\"" + slotName(i) + "\": {\"" + a +
            "\": {\"x\": 4, \"width\": 30, " + "\"height\": 20}, \"" + a +
            "_alt\": {\"rotation\": 15, \"width\": 28, \"height\": 22}}";
  }
  json += "}},\n\"animations\": {";
  for (int n = 0; n < kAnimations; ++n) {
    json += std::string(n ? ",\n" : "") + "\"anim" + std::to_string(n) + "\": {\"bones\": {";
    for (int b = 0; b < kBones; ++b) {
      json += std::string(b ? ",\n" : "") + "\"" + boneName(b) + "\": {\"rotate\": [";
      for (int k = 0; k < 5; ++k) {
        json += std::string(k ? ", " : "") + "{\"time\": " + std::to_string(k * 0.4) +
                ", \"angle\": " + std::to_string((b + k * 7 + n) % 40 - 20) + curveFor(b + k) + "}";
      }
      json += "]";
      if (b % 3 == 0) {
        json += ", \"translate\": [{\"time\": 0, \"x\": 0, \"y\": 0}, {\"time\": 0.8, \"x\": 5, \"y\": -3" +
                std::string(curveFor(b)) + "}, {\"time\": 1.6, \"x\": 0, \"y\": 0}]";
      }
      if (b % 6 == 0)
        json += ", \"scale\": [{\"time\": 0}, {\"time\": 0.8, \"x\": 1.1, \"y\": 0.9}, {\"time\": 1.6}]";
      json += "}";
    }
    json += "},\n\"slots\": {";
    for (int s = 0; s < 10; ++s) {
      json += std::string(s ? ",\n" : "") + "\"" + slotName(s * 8) +
              "\": {\"color\": [{\"time\": 0, \"color\": \"ffffffff\"}, {\"time\": 1.6, \"color\": "
              "\"ff8080c0\"}]," +
              " \"attachment\": [{\"time\": 0, \"name\": \"a" + std::to_string(s * 8) +
              "\"}, {\"time\": 0.8, " + "\"name\": \"a" + std::to_string(s * 8) + "_alt\"}]}";
    }
    json += "}}";
  }
  json += "}}";
  return json;
}

const std::string& skeletonJson() {
  static const std::string json = makeSkeletonJson();
  return json;
}

void BM_ReadSkeleton(benchmark::State& state) {
  const std::string& json = skeletonJson();
  for (auto _ : state) {
    engine::SkeletonJsonReader reader;
    auto data = reader.readText(json, "bench");
    if (!data) {
      state.SkipWithError(reader.getError().c_str());
      return;
    }
    benchmark::DoNotOptimize(data.get());
    // Freeing the data is its last user's cost, not the read's.
    state.PauseTiming();
    data.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_ReadSkeleton)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

/// The floor: the same text parsed into the library's document and nothing
/// more, with a parser made for the read as the reader makes one.
void BM_ParseSkeletonJson(benchmark::State& state) {
  const std::string& json = skeletonJson();
  for (auto _ : state) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(json.data(), json.size()).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("the skeleton text does not parse");
      return;
    }
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_ParseSkeletonJson)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

/// Ten instances sharing one data, each playing a different looping
/// animation on track 0 and, with argument 2, another on track 1 (which keys
/// the same bones, so everything is posed twice).
void BM_FrameOfTenSkeletons(benchmark::State& state) {
  engine::SkeletonJsonReader reader;
  auto data = reader.readText(skeletonJson(), "bench");
  if (!data) {
    state.SkipWithError(reader.getError().c_str());
    return;
  }
  std::vector<std::unique_ptr<engine::Skeleton>> skeletons;
  std::vector<std::unique_ptr<engine::AnimationState>> states;
  for (int i = 0; i < kSkeletons; ++i) {
    skeletons.push_back(std::make_unique<engine::Skeleton>(data));
    states.push_back(std::make_unique<engine::AnimationState>(data));
    states.back()->setAnimation(0, "anim" + std::to_string(i * 3 % kAnimations), true);
    if (state.range(0) > 1) {
      states.back()->setAnimation(1, "anim" + std::to_string((i * 7 + 1) % kAnimations), true);
    }
  }
  for (auto _ : state) {
    for (int i = 0; i < kSkeletons; ++i) {
      states[static_cast<size_t>(i)]->update(1.0 / 60);
      states[static_cast<size_t>(i)]->apply(*skeletons[static_cast<size_t>(i)]);
      skeletons[static_cast<size_t>(i)]->updateWorldTransform();
    }
    benchmark::ClobberMemory();
  }
  state.counters["per_skeleton"] = benchmark::Counter(
      kSkeletons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfTenSkeletons)->Arg(1)->Arg(2)->ArgName("tracks")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::MedianReporter reporter;
  bench::runInterleaved(argc, argv, reporter);
  char what[64];
  std::snprintf(what, sizeof what, "median per %.2f MB file",
                static_cast<double>(skeletonJson().size()) / 1e6);
  bench::printRatio(reporter, what, "reader", "BM_ReadSkeleton", "JSON parse alone", "BM_ParseSkeletonJson",
                    "ms", "2 or less");
  return 0;
}
