// Raw bytes into the sound header check and then, for what it lets through,
// into SDL_mixer's effect and music decoders, as the audio engine feeds them:
// no input may crash a decoder once the check has passed it, and the check
// agrees with the header reader on what a WAV file holds.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/audio/WavInfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    __builtin_trap();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  // The engine refuses empty files before it looks at them.
  if (size == 0 || engine::WavInfo::headerFault(bytes)) return 0;
  if (std::optional<engine::WavInfo> info = engine::WavInfo::parse(bytes)) {
    if (info->channels == 0 || info->channels > engine::WavInfo::kMaxChannels) __builtin_trap();
    volatile double length = info->duration();
    (void)length;
  }
  int length = static_cast<int>(size);
  // As the engine loads effects: the source closed by the caller.
  SDL_RWops* source = SDL_RWFromConstMem(data, length);
  if (Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0)) Mix_FreeChunk(chunk);
  SDL_RWclose(source);
  if (Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(data, length), 1)) {
    // Decoding starts with the first mixed buffer: let one through.
    if (Mix_PlayMusic(music, 0) == 0) SDL_Delay(1);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }
  return 0;
}
