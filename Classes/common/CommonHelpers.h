#pragma once

// Small free functions the scenes share: the button tap sound, skeleton
// animation lengths, slot visibility by name or name part, whether a
// skeleton is playing, a one-off scale pulse, a sprite factory and a log of
// a skeleton's animations. They keep no state. Game thread only.
//
// Slot visibility is the alpha of the slot's colour (0 hidden, 1 shown);
// red, green and blue stay as they are. The slot helpers repeat every change
// on the skeleton node's drop-shadow copy, its child skeleton node with tag
// `SkeletonAnimation::kDropShadowTag`, when it has one. A null skeleton or node changes
// nothing (and reads as 0 or false).

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"

/// The action tag of the pulse run by `ScaleInOutEffectOnce`.
inline constexpr int kScaleInOutEffectTag = 5556;

/// Plays "Other button.mp3" once (no loop, pitch 1, pan 0, gain 1); the
/// effect id is not kept.
void TapSound();

/// Plays sound effect `file` once (no loop, pitch 1, pan 0, gain 1) and
/// returns its id (0 when it could not be played).
unsigned playOnce(const std::string& file);

/// A voice line of a scene that keeps the id of its current line in
/// `effectId`: stops that effect (the audio engine ignores 0 and ended ids), plays
/// `file` once and keeps the new id there.
void playVoiceLine(unsigned& effectId, const std::string& file);

/// The duration in seconds of `skeleton`'s animation called exactly `name`
/// (byte for byte, no case folding); 0 when it has none. Nothing is logged.
float GetAnimationDuration(engine::SkeletonNode* skeleton, const std::string& name);

/// Hides (alpha 0) / shows (alpha 1) the slot called exactly `name` on the
/// skeleton and on its drop-shadow copy; a skeleton without that slot is
/// left as it is.
void HideSlot(engine::SkeletonNode* skeleton, const std::string& name);
void ShowSlot(engine::SkeletonNode* skeleton, const std::string& name);
/// Hides / shows every slot whose name contains `part` (case-sensitive), on
/// the skeleton and, walking its own slots, on its drop-shadow copy.
void HideSlotSubStr(engine::SkeletonNode* skeleton, const std::string& part);
void ShowSlotSubStr(engine::SkeletonNode* skeleton, const std::string& part);

/// True when the skeleton's track 0 has a current animation (track 1 does
/// not count).
bool getRunningAnimation(engine::SkeletonNode* skeleton);
/// True when track 0's current animation is called exactly `name`.
bool CompareRunningAnimation(engine::SkeletonNode* skeleton, const std::string& name);

/// One pulse on `node`: scale to 1.1 times the mean design factor in 0.2 s,
/// then back to the mean factor in 0.2 s (both axes, absolute values), as
/// an action tagged `kScaleInOutEffectTag`. A pulse still running is not
/// stopped; the last step to run leaves the node at the mean factor. The
/// factor is taken from the window size at the call.
void ScaleInOutEffectOnce(engine::Node* node);

/// A sprite of image `file`, or, when it cannot be loaded (logged by the
/// engine), an empty sprite without a picture or size, which no hit test
/// ever finds: a packaging error leaves that piece out, never a null node.
/// Autoreleased, unparented.
engine::Sprite* spriteOrEmpty(const std::string& file);

/// A sprite of image `file` at `position` (window units, used as given),
/// scaled to the x and y design factors when `parent` is a layer (else left
/// at scale 1), added to `parent` at local z `z`. An image that cannot be
/// loaded (logged by the engine) gives a sprite without a picture, so the
/// caller still has a node to place; a null parent is logged and the sprite
/// is returned unparented (autoreleased).
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position,
                             int z);

/// Logs one line "<name>,<duration>" ("%s,%f") per animation of the
/// skeleton, in the order of its data.
void PrintAllAnimation(engine::SkeletonNode* skeleton);
