/*
 * Runs eight writer threads against one store while the test's own thread polls, clears flags and
 * flushes, then checks that no write was lost. Each writer has its own keys, so the last value of
 * a key follows from arithmetic alone. The final values are checked twice: in the live store, and
 * in a second one opened on the same directory after the first is flushed and destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

using engine::KeyValueStore;

constexpr int kWriters = 8;
constexpr int kWritesPerWriter = 10000;
constexpr int kKeysPerWriter = 64;

std::string valueKey(int writer, int k) {
  return "w" + std::to_string(writer) + ".k" + std::to_string(k);
}
std::string pendingKey(int writer) {
  return "w" + std::to_string(writer) + ".pending";
}

// Key k of a writer holds, by k % 3, an int, a string or a double made from
// the write's number; so the newest value of a key is also its largest.
void write(KeyValueStore& store, int writer, int i) {
  int k = i % kKeysPerWriter;
  switch (k % 3) {
    case 0:
      store.setIntegerForKey(valueKey(writer, k), i);
      break;
    case 1:
      store.setStringForKey(valueKey(writer, k), std::to_string(i));
      break;
    default:
      store.setDoubleForKey(valueKey(writer, k), i + 0.5);
      break;
  }
}

// A key not written yet reads as -1 for each of the three types, below every write number. For
// doubles, 7.5 gives 7, and the default -1.0 becomes about -1.5, which the cast cuts to -1.
int read(const KeyValueStore& store, int writer, int k) {
  switch (k % 3) {
    case 0:
      return store.getIntegerForKey(valueKey(writer, k), -1);
    case 1: {
      std::string s = store.getStringForKey(valueKey(writer, k), "-1");
      return std::stoi(s);
    }
    default:
      return static_cast<int>(store.getDoubleForKey(valueKey(writer, k), -1.0) - 0.5 + 1e-9);
  }
}

// With 10000 writes over 64 keys the last round is partial: key 15 ends at 9999, but key 16 at
// 9936.
int lastWrite(int k) {
  int last = -1;
  for (int i = 0; i < kWritesPerWriter; ++i) {
    if (i % kKeysPerWriter == k) last = i;
  }
  return last;
}

void expectLastValues(const KeyValueStore& store) {
  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kKeysPerWriter; ++k) ASSERT_EQ(read(store, w, k), lastWrite(k)) << valueKey(w, k);
  }
}

// Host threads write (and some flush) while the game thread polls every
// writer's flag, clears it, checks that no value goes backwards, and
// flushes now and then.
TEST(KeyValueStoreConcurrency, WritersPollersAndFlushesKeepTheLastValue) {
  testsupport::TempDir dir;
  auto store = KeyValueStore::open(dir.path());
  std::atomic<long> storeEvents{0};
  int sink = engine::addTraceSink([&](const engine::TraceEvent& e) {
    if (e.kind == "store") storeEvents.fetch_add(1, std::memory_order_relaxed);
  });

  std::atomic<int> running{kWriters};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kWritesPerWriter; ++i) {
        write(*store, w, i);
        if (i % 100 == 99) store->setBoolForKey(pendingKey(w), true);
        if (w % 4 == 0 && i % 1000 == 999) store->flush();
      }
      running.fetch_sub(1);
    });
  }

  long clears = 0;
  int polls = 0;
  std::vector<int> seen(kWriters * kKeysPerWriter, -1);
  while (running.load() > 0) {
    for (int w = 0; w < kWriters; ++w) {
      if (store->getBoolForKey(pendingKey(w))) {
        store->setBoolForKey(pendingKey(w), false);
        ++clears;
      }
      int k = polls % kKeysPerWriter;
      int value = read(*store, w, k);
      ASSERT_GE(value, seen[w * kKeysPerWriter + k]) << valueKey(w, k) << " went backwards";
      seen[w * kKeysPerWriter + k] = value;
    }
    if (++polls % 50 == 0) {
      ASSERT_TRUE(store->flush());
    }
  }
  // Once the writers are joined, none can still be setting values when the sink, which refers to a
  // local counter, is removed.
  for (auto& t : writers) t.join();
  engine::removeTraceSink(sink);

  // Each set counts as one event, even when it repeats a value: 8 * (10000 + 100) = 80800 from the
  // writers, plus the clears made above. Clears are counted as they happen, because a flag raised
  // twice between polls is cleared once.
  EXPECT_EQ(storeEvents.load(), long{kWriters} * (kWritesPerWriter + kWritesPerWriter / 100) + clears);
  expectLastValues(*store);
  ASSERT_TRUE(store->flush());
  store.reset();
  expectLastValues(*KeyValueStore::open(dir.path()));
}

}  // namespace
