#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "activities/PlayGroundView.h"
#include "baby/BabyAnimation.h"
#include "common/CommonHelpers.h"
#include "engine/base/Random.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/GameFixture.h"

namespace playgroundtest {

using engine::Vec2;
using Ride = PlayGroundView::Ride;

/// The playground on the generated package: entry, touches on its nodes,
/// the ride buttons, and what its skeletons queue and its sounds play.
class PlayGroundFixture : public gametest::GameFixture {
 protected:
  /// Seconds after entry at which input is on for good (the entry lock ends at 5.0 s).
  static constexpr double kPlaying = 5.1;

  /// Starts the playground as the first scene; the entry frame is time 0.
  PlayGroundView* enter() {
    start(PlayGroundView::createScene());
    entry = harness.now();
    view = running<PlayGroundView>();
    return view;
  }
  /// Enters and runs until input is on, then clears the trace.
  PlayGroundView* enterPlaying() {
    if (!enter()) return nullptr;
    until(kPlaying);
    harness.trace().clear();
    return view;
  }
  /// Runs frames until `seconds` after the entry frame.
  void until(double seconds) { runUntil(entry + seconds); }
  /// Runs frames for `seconds` more.
  void wait(double seconds) { runUntil(harness.now() + seconds); }
  /// Seconds since entry.
  double now() const { return harness.now() - entry; }

  /// Where a node of the scene (at any depth) is on the screen.
  static Vec2 at(const engine::Node* node) { return onScreen(node); }
  /// The screen point of a point of the scene layer's own space.
  Vec2 layerToScreen(Vec2 point) const { return onScreen(view, point); }
  /// The centre of a node's bounding box (in its parent's space), on the screen.
  static Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return onScreen(node->getParent(), Vec2{box.getMidX(), box.getMidY()});
  }

  engine::Sprite* button(Ride ride) const {
    switch (ride) {
      case Ride::Horse:
        return view->horseButton;
      case Ride::Seesaw:
        return view->seesawButton;
      case Ride::Swing:
        return view->swingButton;
      case Ride::Slide:
        return view->slideButton;
    }
    return nullptr;
  }
  SkeletonAnimation* skeleton(Ride ride) const {
    switch (ride) {
      case Ride::Horse:
        return view->horseSkeleton;
      case Ride::Seesaw:
        return view->seesawSkeleton;
      case Ride::Swing:
        return view->swingSkeleton;
      case Ride::Slide:
        return view->slideSkeleton;
    }
    return nullptr;
  }
  bool isOpen(Ride ride) const {
    switch (ride) {
      case Ride::Horse:
        return view->isHorseOpen;
      case Ride::Seesaw:
        return view->isSeesawOpen;
      case Ride::Swing:
        return view->isSwingOpen;
      case Ride::Slide:
        return view->isSlideOpen;
    }
    return false;
  }
  /// Taps `ride`'s button with the voice draw `voiceDraw` queued, then runs
  /// the 0.1 s to the opening (and one frame); returns the opening's time.
  double press(Ride ride, uint32_t voiceDraw = 0) {
    engine::queueRandomValue(voiceDraw);
    harness.tap(at(button(ride)));
    wait(PlayGroundView::kOpeningDelay + 1.5 / 60);
    return now();
  }

  /// The clip playing on track 0 and every clip queued behind it.
  static std::vector<std::string> track(const engine::SkeletonNode* node) {
    std::vector<std::string> names;
    for (const engine::TrackEntry* e = node->getCurrent(0); e; e = e->getNext())
      names.push_back(e->getAnimation().getName());
    return names;
  }
  /// The sound files played since the trace was cleared, in order.
  std::vector<std::string> played() {
    std::vector<std::string> files;
    for (const std::string& detail : traced("effect")) {
      if (detail.rfind("play \"", 0) != 0) continue;
      files.push_back(detail.substr(6, detail.find('"', 6) - 6));
    }
    return files;
  }
  size_t timesPlayed(const std::string& file) {
    size_t n = 0;
    for (const std::string& f : played()) n += f == file;
    return n;
  }
  /// Whether the baby is back: layer and skeleton shown, at (0, 0).
  bool babyShown() const {
    return view->baby->isVisible() && view->baby->skeleton->isVisible() &&
           view->baby->getPosition() == Vec2::ZERO;
  }

  PlayGroundView* view = nullptr;
  double entry = 0;
};

/// The praises of the baby's return, by draw modulo 5.
inline const std::vector<std::string>& praises() {
  static const std::vector<std::string> all = {"ODV_GREAT .mp3", "ODV_HAVIGN AGREAT TIME .mp3",
                                               "ODV_HAVING A LOVELY TIME .mp3", "ODV_HAVING FUN .mp3",
                                               "ODV_THAT WAS FUN.mp3"};
  return all;
}

/// How many of the praises were played.
inline size_t countPraises(const std::vector<std::string>& files) {
  size_t n = 0;
  for (const std::string& f : files) {
    for (const std::string& p : praises()) n += f == p;
  }
  return n;
}

}  // namespace playgroundtest
