/*
 * Drives the piano with down, move and up touches and reads the outcome from three places: the
 * recorded audio calls, turned into key numbers, the opacity and texture of the keys, and the
 * particle systems under the piano layer. The helpers go through `room`, so a test calls ready()
 * before any of them. openPiano() then gives a fresh piano and empties the recorded calls, which
 * makes notes() count from that moment, while plays() reads the trace and still sees the opening
 * voice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/ToyView.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/ToyViewFixture.h"

namespace {

using engine::Vec2;
using gametest::ToyViewFixture;

class ToyViewPianoTest : public ToyViewFixture {
 protected:
  // Keys count from 1 as in the picture names, so key 9 is element 8. There is no range check: 0
  // would wrap to a huge index.
  engine::Sprite* key(int k) const { return room->pianoKeys[static_cast<size_t>(k - 1)]; }
  /// A point inside key k, `dx` points right of its centre.
  Vec2 onKey(int k, float dx = 0) const { return key(k)->getPosition() + Vec2{dx, 0}; }
  /// The piano brought out afresh (through another toy).
  void openPiano(uint32_t voice = 0) {
    // An open piano is first replaced by the drum, so that the press below is an opening and not a
    // second press on an open toy.
    if (room->pianoOpen) press(ToyView::kDrumButtonTag);
    press(ToyView::kPianoButtonTag, {voice});
    audio->clearCalls();
  }
  /// The notes played since the piano was opened, as key numbers.
  std::vector<int> notes() const {
    // Kept in the order played, repeats included, because the tests compare whole sequences.
    std::vector<int> out;
    const std::string prefix = "TW_Pia Key ";
    for (const auto& call : audio->calls()) {
      if (call.kind == engine::RecordingAudioEngine::CallKind::PlayEffect &&
          call.file.rfind(prefix, 0) == 0) {
        // std::stoi stops at the first character that is no digit, so the file extension needs no
        // cutting. A name with no number after the prefix would throw.
        out.push_back(std::stoi(call.file.substr(prefix.size())));
      }
    }
    return out;
  }
  /// The keys at opacity 254.
  std::vector<int> marked() const {
    // The result is in key order, not in the order touched.
    std::vector<int> out;
    for (int k = 1; k <= 9; ++k) {
      if (key(k)->getOpacity() == ToyView::kMarkOpacity) out.push_back(k);
    }
    return out;
  }
  std::vector<engine::ParticleSystem*> bursts() const {
    std::vector<engine::ParticleSystem*> out;
    for (engine::Node* child : room->pianoLayer->getChildren()) {
      if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child)) out.push_back(burst);
    }
    return out;
  }
  // Told by the texture alone: a key at rest shows "TOYVIEW_Unpress_Key_3.png", a pressed one
  // "TOYVIEW_Key_3.png".
  bool pressedPicture(int k) const {
    return key(k)->getTexture()->getName() == "TOYVIEW_Key_" + std::to_string(k) + ".png";
  }
};

// The expected notes follow two rules: a touch down on a key sounds it even when it is marked, and
// a move sounds a key only when that key is not marked yet. A down does not mark, so the first
// move inside the struck key sounds it once more: down 3, move 3, move 3 gives 3, 3.
TEST_F(ToyViewPianoTest, TouchPathsSoundTheKeysTheyStrikeAndEnter) {
  struct Step {
    char phase;  // d(own), m(ove), u(p)
    int key;
    float dx;
  };
  struct Case {
    const char* what;
    std::vector<Step> path;
    std::vector<int> notes;
    std::vector<int> marked;
  };
  // 18 notes are due: one for the down, nine for the moves up from 1 to 9 and eight for the way
  // back from 8 to 1.
  std::vector<Step> slideUpAndBack{{'d', 1, 0}};
  for (int k = 1; k <= 9; ++k) slideUpAndBack.push_back({'m', k, 0});
  for (int k = 8; k >= 1; --k) slideUpAndBack.push_back({'m', k, 0});
  slideUpAndBack.push_back({'u', 1, 0});
  const Case cases[] = {
      {"a strike, then a move inside the same key",
       {{'d', 3, -5}, {'m', 3, 5}, {'m', 3, -8}, {'u', 3, -8}},
       {3, 3},
       {3}},
      {"a slide from 1 to 9 and back",
       slideUpAndBack,
       {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1},
       {1}},
      {"a wiggle inside a key, out and back",
       {{'d', 5, -12}, {'m', 5, 12}, {'m', 5, -12}, {'m', 5, 12}, {'m', 6, 0}, {'m', 5, 0}, {'u', 5, 0}},
       {5, 5, 6, 5},
       {5}},
      {"a lift, then a new touch on the marked key",
       {{'d', 4, 0}, {'m', 4, 3}, {'u', 4, 3}, {'d', 4, 0}, {'m', 4, 5}, {'m', 5, 0}, {'u', 5, 0}},
       {4, 4, 4, 5},
       {5}},
      {"a touch beside the keys", {{'d', 9, 40}, {'m', 9, 60}, {'u', 9, 60}}, {}, {}},
  };
  ASSERT_NE(ready(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reopening between cases removes the mark the last case left; otherwise a slide onto that key
    // would stay silent.
    openPiano();
    for (const Step& s : c.path) {
      const Vec2 at = onKey(s.key, s.dx);
      if (s.phase == 'd') downAt(at);
      if (s.phase == 'm') moveTo(at);
      if (s.phase == 'u') upAt(at);
    }
    EXPECT_EQ(notes(), c.notes);
    EXPECT_EQ(marked(), c.marked);
    // Counted before the clock is advanced below, while the burst of each note is still attached
    // to the layer.
    EXPECT_EQ(bursts().size(), c.notes.size());
    for (int k = 1; k <= 9; ++k) EXPECT_FALSE(pressedPicture(k)) << "key " << k << " still pressed";
    // With no key marked, `back()` would have nothing to return, so the last key is compared only
    // when a mark is expected.
    if (!c.marked.empty()) {
      EXPECT_EQ(room->pianoLastKey, c.marked.back());
    }
    harness.advance(1.0);
    EXPECT_TRUE(bursts().empty()) << "a burst outlived its notes";
  }
}

TEST_F(ToyViewPianoTest, ASoundedKeyShowsPressedWithItsNoteAndABurstUntilTheFingerLifts) {
  ASSERT_NE(ready(), nullptr);
  openPiano();
  EXPECT_EQ(plays("TV_HE LOVES MUSIC .mp3"), 1u);
  openPiano(1);
  EXPECT_EQ(plays("TV_PLAY HIM A SONG .mp3"), 1u);
  EXPECT_EQ(room->pianoLastKey, 1);
  EXPECT_EQ(room->pianoCurrentKey, 1);

  downAt(onKey(2));
  EXPECT_TRUE(disableTapAnimation);
  EXPECT_TRUE(pressedPicture(2));
  moveTo(onKey(3));
  EXPECT_TRUE(pressedPicture(3));
  EXPECT_FALSE(pressedPicture(2)) << "the other keys go up";
  EXPECT_EQ(room->pianoCurrentKey, 3);
  EXPECT_EQ(room->pianoLastKey, 3);
  // The strike on key 2 and the move onto key 3 gave one burst each; the later one is at the back.
  const std::vector<engine::ParticleSystem*> out = bursts();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out.back()->getPosition(), key(3)->getPosition());
  EXPECT_EQ(out.back()->getLocalZOrder(), 5);
  EXPECT_FLOAT_EQ(out.back()->getScaleX(), 1);
  EXPECT_TRUE(out.back()->isAutoRemoveOnFinish());
  EXPECT_EQ(key(3)->getContentSize(), key(4)->getContentSize()) << "the pressed picture changed the box";

  // Lifted on the piano's own button, the touch end stops there: the key
  // stays down until the next touch end.
  upAt(room->pianoButton->getPosition());
  EXPECT_TRUE(pressedPicture(3));
  // This point lies beside the keys, so the tap strikes nothing and only its touch end matters.
  tapAt(Vec2{700, 330});
  EXPECT_FALSE(pressedPicture(3));
}

TEST_F(ToyViewPianoTest, AStrikeStartsTheDanceOneTimeInThreeButNeverCutsIt) {
  ASSERT_NE(ready(), nullptr);
  openPiano();
  SkeletonAnimation* baby = room->baby->skeleton;
  // Each burst takes one random value first, then the strike draws its own.
  struct Strike {
    const char* what;
    char phase;
    uint32_t draw;
    bool dances;
  };
  const Strike strikes[] = {
      {"no dance two times in three", 'd', 1, false},
      {"a dance", 'd', 3, true},
      {"a strike while dancing", 'd', 0, false},
  };
  // The opening may have left a reaction running, so the baby is put into a known idle loop before
  // the first strike.
  baby->stopAllActions();
  baby->setAnimation(0, "Idle", true);
  for (const Strike& s : strikes) {
    SCOPED_TRACE(s.what);
    harness.trace().clear();
    // The 7 feeds the burst and the second value decides the dance. Swapped, the strike would
    // decide on 7.
    engine::queueRandomValues({7, s.draw});
    downAt(onKey(6));
    engine::clearQueuedRandomValues();
    upAt(onKey(6));
    // A cleared baby skeleton is the sign that a dance started. It is checked before the step, the
    // new clip only after it.
    EXPECT_EQ(harness.trace().has("skeleton", "clear \"Toy_Baby.json\""), s.dances);
    harness.step();
    if (s.dances) {
      EXPECT_EQ(playing(baby), "Music1");
    }
    EXPECT_EQ(plays("Toy_Music.mp3"), s.dances ? 1u : 0u);
  }
  // Slides never start it.
  harness.advance(4.0);
  baby->stopAllActions();
  baby->setAnimation(0, "Idle", true);
  harness.trace().clear();
  // The finger goes down beside the keys, so the keys are entered by moves and no strike takes
  // part.
  downAt(Vec2{700, 330});
  for (int k = 1; k <= 9; ++k) {
    // Zero is a multiple of three, like the 3 that started the dance above. Values left over from
    // one move are zeros too, so they cannot hide a wrong draw in the next.
    engine::queueRandomValues({0, 0});
    moveTo(onKey(k));
  }
  upAt(onKey(9));
  engine::clearQueuedRandomValues();
  EXPECT_FALSE(harness.trace().has("skeleton", "clear \"Toy_Baby.json\""));
}

// A key other than key 1 still marked when the piano closed used to stay
// marked after a reopen, and slides skipped it for the rest of the visit.
TEST_F(ToyViewPianoTest, AReopenedPianoHasNoKeyMarked) {
  ASSERT_NE(ready(), nullptr);
  openPiano();
  downAt(onKey(4, 10));
  moveTo(onKey(5));
  ASSERT_EQ(marked(), std::vector<int>{5});
  // Closed by another toy's button while key 5 still shows pressed.
  upAt(room->drumButton->getPosition());
  // The lift above already opened the drum, so this press is a true reopening.
  press(ToyView::kPianoButtonTag);
  EXPECT_EQ(marked(), std::vector<int>{});
  for (int k = 1; k <= 9; ++k) EXPECT_FALSE(pressedPicture(k)) << k;
  audio->clearCalls();
  // Starting off the keys means that the single 5 expected below can come only from the move.
  downAt(Vec2{700, 330});
  moveTo(onKey(5));
  upAt(onKey(5));
  EXPECT_EQ(notes(), std::vector<int>{5});
}

// A package without the note burst and two pictures: the note still sounds
// and the sprites keep the pictures they have.
TEST_F(ToyViewPianoTest, MissingPicturesAndBurstsLeaveTheSpritesAsTheyAre) {
  // Must come before the room is entered, as the room loads its pictures through the search path
  // set here.
  packageWithout({"PianoNotes.plist", "TOYVIEW_Key_3.png", "TOYVIEW_Scater_Main_2.png"});
  ASSERT_NE(ready(), nullptr);
  openPiano();
  downAt(onKey(3));
  EXPECT_EQ(notes(), std::vector<int>{3});
  EXPECT_TRUE(bursts().empty());
  EXPECT_EQ(key(3)->getTexture()->getName(), "TOYVIEW_Unpress_Key_3.png");
  upAt(onKey(3));

  press(ToyView::kStackerButtonTag);
  // The floor rings cannot be picked while they fade in; 0.6 s is past that.
  harness.advance(0.6);
  downAt(Vec2{684, 293});
  // Ring 2 is held although its held picture is missing: the pick does not depend on the texture
  // change.
  EXPECT_EQ(room->heldRing, 2);
  EXPECT_EQ(room->ringShadows[1]->getTexture()->getName(), "TOYVIEW_Scater_Main_Shadow_2.png");
  upAt(Vec2{684, 293});
}

}  // namespace
