/*
 * Looks up a rhyme's stored download flag; an unset key means missing.
 */
#include "rhymes/RhymeTable.h"

#include "engine/storage/KeyValueStore.h"

bool isRhymeDownloaded(const Rhyme& rhyme) {
  return engine::KeyValueStore::instance().getBoolForKey(rhyme.video, false);
}
