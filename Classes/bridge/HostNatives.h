#pragma once

#include <atomic>

// The host's events in: what the host's native methods do. Each JNI native
// (AppActivityNatives.cpp, PlintharVideoViewNatives.cpp, AndroidJNINatives.cpp)
// forwards at once to one of these; the desktop player and tests call them
// directly. They run on whichever host thread calls them and touch no scene:
// each writes its flag into the key-value store and flushes (the mailbox the
// game thread polls), or posts its work to the game thread.

/// The host's last scale number plus one (initially 100); the scene vertical
/// scale is ScalePixels / 100. Written on host threads, read on the game thread.
extern std::atomic<float> ScalePixels;

/// Voice events: each logs its name and sets the bool key of that name.
void native_TalkingEventStartTalking();
void native_TalkingEventEndTalking();
void native_TalkingEventPlayTalking();
void native_TalkingEventPlayEndedTalking();

/// A rhyme video finished downloading: logs "<name> ==> Downloaded" and
/// "VideoName <name>", sets the bool key named by the file, and sets
/// "isRhymesViewSuccess" while "isRhymesView" is true. A null name is logged
/// and nothing is written.
void native_downloadVideoSuccess(const char* fileName);

/// The rhyme video that was playing ended: sets "VideoCompleteCallBack".
void native_videoCompleteCallBack();

/// The host gives up part of the window's height: reads a decimal integer n
/// from `text` as C's strtol does (leading blanks, a sign, digits; no number
/// reads as 0; beyond the int range it saturates), sets ScalePixels to n + 1,
/// posts the scene vertical scale with that value to the game thread and
/// logs "<n> View Scale". A null text is logged and changes nothing.
void native_ScaleMyView(const char* text);

/// Advertising events: a message box, then the bool key
/// "isAdColonyAdAvailable" true (available) or false (shown).
void native_isAdColonyAdAvailable();
void native_AdColonyVideoShown();

/// A share finished: logs "Sharing Done".
void native_saveShareCallback();
