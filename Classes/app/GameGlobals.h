#pragma once

// The game's process-wide state shared between scenes, with the initial
// values every run starts from. Game thread only, unless a comment says
// otherwise.

#include "engine/base/Geometry.h"
#include "engine/storage/Value.h"

class LanguageSelection;
class ParticleSetup;
namespace engine {
class VideoPlayer;
}

/// The next scene for the loading screen (500 activity select, 1 bath entry,
/// 2 bedtime, 3 care room, 4 diaper, 5 dress-up, 6 food, 7 playground,
/// 8 rhyme player, 9 toy room, anything else the bath play scene).
extern int WhichLevelToPlay;
/// 1 = background music (and the host's sound) on.
extern int music;
/// 1 = sound effects on; restores the effect volume after the background.
extern int effects;
/// Column of every translation, 0..54 (13 is English); 10 until launch.
extern int LanguageID;
/// The text dictionary ("MultiLanguage.plist"): English key -> array of 55
/// translations; loaded at launch and kept for the run (null before, or
/// when the file cannot be read). See MultiLanguage.h.
extern engine::Value* towerPositions;

/// The rhyme player's current video view, or null while no rhyme player
/// exists. Not owning: the rhyme player sets it whenever it builds its view
/// and clears it before the view goes. The application pauses and resumes
/// it around the background while `WhichLevelToPlay` is 8.
extern engine::VideoPlayer* _videoPlayer;

/// Tall-screen layout (forced on at launch) and the lifts of top rows.
extern bool isIphone5;
extern int I5_Width;
extern int I5_Height;
/// The older phone layout: false, and nothing sets it.
extern bool isIphone;

/// Scene flags read by the baby layer.
extern bool isBathView;
extern bool isBedView;
extern bool isDiperView;
extern bool isDressupView;
extern bool isFoodView;
extern bool isToyView;
extern bool isLevelScreen;
extern bool isMainScreen;

/// Progress flags.
extern int isdiper_main_done;
extern int isbed_main_done;
extern bool isFoodMoving;
extern bool isBallMoving;
extern bool disableTapAnimation;

/// The rhyme the rhyme player shows, 1 to 5 (0 before the rhyme list chose one).
extern int RhymesCount;

/// The particle layers of the bedtime and diaper scenes, for their step
/// bursts; set by the scene's `init`, null while no such scene exists. Not
/// owning: the scene's tree owns the layer and its destructor clears the
/// pointer.
extern ParticleSetup* bed_parti;
extern ParticleSetup* diper_parti;

/// The main screen's settings panel is open (kept across visits).
extern int IsPanelOpen;
/// Language popup state.
extern bool isMultiLanguagePopupOpen;
extern LanguageSelection* MultiLanguage_lang;

/// The design factors: a design point (x, y) is placed at (POSX() * x,
/// POSY() * y). x factor = window width / 768 when the window is taller
/// than wide, else width / 1024; y factor = window height / 768 when the
/// window is wider than tall, else height / 1024, the window size being the
/// scene manager's (the design size once a design resolution is set), read
/// at each call; both are 1 under the 768 x 1024 design frame.
float POSX();
float POSY();
/// The mean design factor, (POSX() + POSY()) / 2: the scale of buttons.
float POSXY();
/// The window point of design point (x, y): (POSX() * x, POSY() * y).
engine::Vec2 designPoint(float x, float y);
engine::Vec2 designPoint(const engine::Vec2& design);

/// Where sprites wait that are not shown yet or are out of play: far
/// outside the frame (window points).
inline constexpr engine::Vec2 kParkingPoint{100000, 100000};

/// Clears the scene flags (`isBathView` .. `isToyView`, `isLevelScreen`)
/// and the progress flags (`isdiper_main_done`, `isbed_main_done`,
/// `isFoodMoving`, `isBallMoving`, `disableTapAnimation`): the state a
/// scene built from nothing finds. Tools that build scenes directly use it.
void resetSceneFlags();

/// Puts every global back to its initial value (tests and fresh launches
/// inside one process).
void resetGameGlobals();
