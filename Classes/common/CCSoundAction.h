#pragma once

#include <string>

#include "engine/actions/Action.h"

/// A sound effect that lasts exactly as long as the action runs: starting
/// the action plays the file, stopping it (at the end of its duration, when
/// the sequence or spawn holding it moves on or is stopped, or when the
/// node's actions are stopped) stops the effect.
///
/// Each start first stops the effect of the previous start, so one action
/// never has two effects playing, also when a repeat restarts it. At the
/// first start the stored id is 0, which the audio engine ignores; later
/// stops may name an effect that already ended, which is harmless because
/// effect ids are never reused.
///
/// A non-looping effect shorter than the duration ends by itself; a looping
/// one repeats until the action stops. A file the audio engine cannot play
/// leaves the action silent for its duration. Game thread only.
class CCSoundAction final : public engine::ActionInterval {
 public:
  /// A new autoreleased action playing `file` for `duration` seconds,
  /// looping when `loop` is non-zero; null when `init` fails.
  static CCSoundAction* create(const std::string& file, float duration, int loop);

  /// Sets the duration (a negative one is logged and taken as 0), then
  /// stores the file and the loop flag. True.
  bool init(const std::string& file, float duration, int loop);

  /// The sound file played.
  const std::string& getFileName() const { return fileName_; }
  /// The id of the effect played at the last start (0 before the first).
  unsigned getID() const { return effectId_; }
  /// The loop flag (non-zero: the effect loops).
  int getIDD() const { return loop_; }

  /// A new autoreleased action with the same file, duration and loop flag.
  CCSoundAction* clone();
  /// The same as `clone`: a sound has no reverse.
  CCSoundAction* reverse();

  /// Stops the previous effect, then plays the file (pitch 1, pan 0, gain 1).
  void startWithTarget(engine::Node* target) override;
  /// Stops the effect this action played.
  void stop() override;

 private:
  CCSoundAction() : ActionInterval(0) {}
  ~CCSoundAction() override = default;

  std::string fileName_;
  unsigned effectId_ = 0;
  int loop_ = 0;
};
