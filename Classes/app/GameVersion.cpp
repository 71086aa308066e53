// The game library needs at least one translation unit until its first class lands.
namespace game_build {
int placeholder() { return 0; }
}  // namespace game_build
