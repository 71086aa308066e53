#pragma once

#include <memory>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

namespace bridgetest {

/// Points the writable directory, and with it the process-wide key-value
/// store, at a fresh temporary directory while it lives.
class TempWritableDir {
 public:
  TempWritableDir() {
    engine::KeyValueStore::resetInstance();
    engine::FileUtils::instance().setWritablePath(dir_.path());
  }
  ~TempWritableDir() {
    engine::KeyValueStore::resetInstance();
    engine::FileUtils::instance().reset();
  }
  TempWritableDir(const TempWritableDir&) = delete;
  TempWritableDir& operator=(const TempWritableDir&) = delete;

  const std::string& path() const { return dir_.path(); }
  engine::KeyValueStore& store() const { return engine::KeyValueStore::instance(); }
  /// A second store on the same file: it sees only what was flushed.
  std::unique_ptr<engine::KeyValueStore> reopen() const { return engine::KeyValueStore::open(dir_.path()); }

 private:
  testsupport::TempDir dir_;
};

}  // namespace bridgetest
