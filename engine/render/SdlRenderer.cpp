/*
 * Draws the engine's triangles through SDL by collecting them into a batch and sending it out when
 * the texture or blend mode changes, the batch fills up, or pixels are about to be cleared, read,
 * presented or redirected. Vertices are turned into output pixels as they are queued, so a change
 * of mapping affects later draws only. The shared state holds the SDL handles, the batch, the
 * current mapping and a register of uploaded textures. That register links both ways, so a texture
 * and its renderer may be destroyed in either order. An offscreen target temporarily replaces the
 * mapping, and ending it restores the frame's.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr const char* kTag = "SdlRenderer";
// Large enough that ordinary scenes go out in a few calls, small enough
// that a runaway particle system does not grow the buffers without end.
constexpr size_t kMaxBatchVertices = 1 << 16;

// Rounds to the nearest byte (halves up), without a call: it runs for every
// channel of every vertex of every frame.
Uint8 toByte(float v) {
  // Clamping comes first because converting an out-of-range float to a byte is undefined. For
  // example 0.5 gives 127.5 + 0.5 = 128, and 1.7 is held to 255.
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_BlendMode toSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// SDL's software renderer draws two triangles that make an upright
// rectangle of one colour as a rectangle copy, which keeps flips but loses a
// quarter turn of the texture (a sprite turned by 90 or 270 degrees). Such a
// turn shows as an upright edge along which the texture runs the other way.
bool hasTurnedTexture(const SDL_Vertex* v, const int* indices, size_t indexCount) {
  // Differences below this count as zero, both for positions in pixels and for texture coordinates
  // in 0..1. An edge from (0, 0) to (10, 0) whose uv goes from (0, 1) to (0, 0) has dx = 10, dy =
  // 0, du = 0, dv = 1: it runs across the screen but down the texture, so it is turned.
  constexpr float kFlat = 1e-4f;
  for (size_t t = 0; t + 2 < indexCount; t += 3) {
    for (int e = 0; e < 3; ++e) {
      const SDL_Vertex& p = v[indices[t + e]];
      const SDL_Vertex& q = v[indices[t + (e + 1) % 3]];
      float dx = std::fabs(q.position.x - p.position.x), dy = std::fabs(q.position.y - p.position.y);
      float du = std::fabs(q.tex_coord.x - p.tex_coord.x), dv = std::fabs(q.tex_coord.y - p.tex_coord.y);
      if ((dy < kFlat && dx > kFlat && du < kFlat && dv > kFlat) ||
          (dx < kFlat && dy > kFlat && dv < kFlat && du > kFlat)) {
        return true;
      }
    }
  }
  return false;
}

// Moves vertices by a few thousandths of a pixel, differently each, so no two
// triangles form an exact upright rectangle and all are drawn as triangles.
void unsquare(SDL_Vertex* v, size_t count) {
  // About 0.002 of a pixel. The low two bits of the index choose the shift, so a quad's corners 0
  // to 3 move by (0, 0), (k, 0), (0, k) and (k, k), which leaves its left and right sides slightly
  // slanted.
  constexpr float kNudge = 1.0f / 512;
  for (size_t i = 0; i < count; ++i) {
    v[i].position.x += (i & 1) ? kNudge : 0.0f;
    v[i].position.y += (i & 2) ? kNudge : 0.0f;
  }
}

}  // namespace

struct SdlTextureData;

// Owns the SDL handles and frees them in its destructor. It cannot be copied, since a copy would
// free them twice and uploaded textures point back at this very object.
struct SdlRendererState {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;
  // Not owned: an entry belongs to its Texture as backend data and takes itself out through forget
  // when it is destroyed.
  std::unordered_set<SdlTextureData*> uploads;

  // The batch: consecutive triangles of one texture and blend mode.
  std::vector<SDL_Vertex> vertices;
  // Positions in `vertices` counted from the start of the batch, not from the start of the call
  // that added them.
  std::vector<int> indices;
  SDL_Texture* batchTexture = nullptr;
  BlendMode batchBlend = BlendMode::Alpha;

  // Design points to output pixels: x * scaleX, height - y * scaleY.
  float scaleX = 1, scaleY = 1, outputHeight = 0;
  // The frame's mapping, kept aside while a target uses the live values above, so endTarget can
  // put it back.
  float frameScaleX = 1, frameScaleY = 1, frameHeight = 0;

  // Non-null exactly while an offscreen target is active; the begin, end and read methods test it.
  SDL_Texture* target = nullptr;
  int targetWidth = 0, targetHeight = 0;

  SdlRendererState() = default;
  SdlRendererState(const SdlRendererState&) = delete;
  SdlRendererState& operator=(const SdlRendererState&) = delete;
  ~SdlRendererState();

  void flush();
  SDL_Texture* textureFor(Texture* texture);
  void forget(SdlTextureData* data);
  void mapFrame(const Size& design);
  bool readPixels(int width, int height, const SDL_Rect* area, Image& out);
};

// A texture's copy in one SDL renderer. When the renderer goes first it
// clears `owner` and `texture` (SDL_DestroyRenderer frees the copies).
struct SdlTextureData final : TextureBackendData {
  SdlTextureData(SdlRendererState* o, SDL_Texture* t) : owner(o), texture(t) {}
  // A null owner means the renderer went first and has already freed the SDL texture, so nothing
  // is left to do.
  ~SdlTextureData() override {
    if (owner) owner->forget(this);
  }
  SdlRendererState* owner;
  SDL_Texture* texture;
};

// Unlinks the uploads first, since textures may outlive the renderer and would otherwise call
// forget on a dead object. The SDL renderer is then destroyed before the window or surface it
// draws on. Triangles still in the batch are dropped.
SdlRendererState::~SdlRendererState() {
  for (SdlTextureData* data : uploads) {
    data->owner = nullptr;
    data->texture = nullptr;
  }
  if (target) SDL_DestroyTexture(target);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (surface) SDL_FreeSurface(surface);
}

// Sends the batch to SDL and empties it, even when SDL reports an error, so a failing batch is not
// retried. The batch's texture and blend mode stay set, and later triangles that match them can
// simply be added.
void SdlRendererState::flush() {
  if (indices.empty()) return;
  // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
  // state for plain coloured triangles.
  if (batchTexture) {
    SDL_SetTextureBlendMode(batchTexture, toSdl(batchBlend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer, toSdl(batchBlend));
  }
  if (SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size())) != 0) {
    logDebug(kTag, "SDL_RenderGeometry failed: %s", SDL_GetError());
  }
  vertices.clear();
  indices.clear();
}

// Returns this renderer's copy of the texture, uploading it on first use. Backend data made by
// another renderer does not count, because an SDL texture works only with the renderer that
// created it. Null means the upload failed, now or earlier.
SDL_Texture* SdlRendererState::textureFor(Texture* texture) {
  auto* data = dynamic_cast<SdlTextureData*>(texture->getBackendData());
  if (data && data->owner == this) return data->texture;
  const Image& image = texture->getImage();
  SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        image.width(), image.height());
  // The row length is four bytes per RGBA pixel, so an image 100 pixels wide has rows of 400
  // bytes.
  if (made && SDL_UpdateTexture(made, nullptr, image.pixels().data(), image.width() * 4) != 0) {
    SDL_DestroyTexture(made);
    made = nullptr;
  }
  if (made) {
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  } else {
    // Remembered as a null copy, so a texture that cannot be uploaded is
    // logged once and then skipped.
    logDebug(kTag, "cannot upload texture \"%s\" (%dx%d): %s", texture->getName().c_str(), image.width(),
             image.height(), SDL_GetError());
  }
  auto fresh = std::make_unique<SdlTextureData>(this, made);
  // Registered before ownership passes to the texture, and also when the copy is null, so the
  // destructor can clear its owner link.
  uploads.insert(fresh.get());
  texture->setBackendData(std::move(fresh));
  return made;
}

void SdlRendererState::forget(SdlTextureData* data) {
  // Queued triangles may still use this copy, so they are drawn before it is destroyed, and the
  // batch lets go of the pointer so it cannot dangle.
  if (data->texture && data->texture == batchTexture) {
    flush();
    batchTexture = nullptr;
  }
  uploads.erase(data);
  if (data->texture) SDL_DestroyTexture(data->texture);
}

// Works out the scale from design points to output pixels. A 768x1024 design on a 1536x2048 output
// gives a scale of 2 both ways, and y = 0 lands at 2048, the bottom edge. If SDL cannot tell the
// size, the previous mapping stays.
void SdlRendererState::mapFrame(const Size& design) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  frameScaleX = design.width > 0 ? static_cast<float>(w) / design.width : 1.0f;
  frameScaleY = design.height > 0 ? static_cast<float>(h) / design.height : 1.0f;
  frameHeight = static_cast<float>(h);
  // An active target keeps its own one-to-one mapping; the live values must not change under it.
  if (!target) {
    scaleX = frameScaleX;
    scaleY = frameScaleY;
    outputHeight = frameHeight;
  }
}

// Reads from whatever SDL is drawing to at the moment, so endTarget calls it before switching back
// to the frame. The flush comes first because queued triangles are not yet in the pixels. On
// failure `out` is emptied, so a half-filled image never gets out.
bool SdlRendererState::readPixels(int width, int height, const SDL_Rect* area, Image& out) {
  flush();
  out = Image(width, height);
  if (out.empty() ||
      SDL_RenderReadPixels(renderer, area, SDL_PIXELFORMAT_RGBA32, out.pixels().data(), width * 4) != 0) {
    logDebug(kTag, "reading %dx%d pixels back failed: %s", width, height, SDL_GetError());
    out = Image();
    return false;
  }
  return true;
}

namespace {

// Starts SDL video for a window. For offscreen output the `offscreen`
// driver is forced for this start only, whatever the environment says;
// when video already runs (an earlier renderer or the host started it) its
// driver is used. Video then stays up, with the GL library loaded, for the
// rest of the process: stopping it with the last renderer would unload
// Mesa's drivers, which is slow to redo and leaks what they allocated.
bool startVideo(RenderOutput output) {
  const char* wanted = output == RenderOutput::Offscreen ? "offscreen" : nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (wanted) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, wanted, SDL_HINT_OVERRIDE);
    int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (wanted) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (failed != 0) {
      logDebug(kTag, "SDL video does not start: %s", SDL_GetError());
      return false;
    }
    // A failure here is only logged, since openWindow can still fall back to SDL's software
    // renderer.
    if (SDL_GL_LoadLibrary(nullptr) != 0) logDebug(kTag, "no OpenGL library: %s", SDL_GetError());
    return true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  bool onOffscreen = driver && std::strcmp(driver, "offscreen") == 0;
  if (output == RenderOutput::Offscreen && !onOffscreen) {
    logDebug(kTag, "video already runs on \"%s\": drawing offscreen in a hidden window there",
             driver ? driver : "?");
  } else if (output == RenderOutput::Window && onOffscreen) {
    logDebug(kTag, "video already runs on the offscreen driver: the window will not be visible");
  }
  return true;
}

// On failure, whatever was already opened stays in `state`, whose destructor releases it.
bool openWindow(SdlRendererState& state, const SdlRendererOptions& options) {
  if (!startVideo(options.output)) return false;
  Uint32 flags = options.output == RenderOutput::Window ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
  if (!state.window) {
    logDebug(kTag, "cannot open a %dx%d window: %s", options.width, options.height, SDL_GetError());
    return false;
  }
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  // Waiting for the display makes sense only for a visible window; offscreen drawing would just be
  // slowed down.
  if (options.output == RenderOutput::Window && options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  state.renderer = SDL_CreateRenderer(state.window, -1, rendererFlags);
  if (!state.renderer) {
    logDebug(kTag, "no accelerated renderer (%s): using the software renderer", SDL_GetError());
    state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!state.renderer) {
    logDebug(kTag, "no renderer for the window: %s", SDL_GetError());
    return false;
  }
  return true;
}

// The renderer draws straight into the surface, so the state keeps the surface alive until the
// renderer is gone.
bool openSurface(SdlRendererState& state, const SdlRendererOptions& options) {
  state.surface =
      SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
  state.renderer = state.surface ? SDL_CreateSoftwareRenderer(state.surface) : nullptr;
  if (!state.renderer) logDebug(kTag, "no software renderer: %s", SDL_GetError());
  return state.renderer != nullptr;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(const SdlRendererOptions& options) {
  // Written as !(x > 0) so that a NaN design size is refused as well as zero and negative ones.
  if (options.width <= 0 || options.height <= 0 || !(options.designSize.width > 0) ||
      !(options.designSize.height > 0)) {
    logAssert(kTag, "renderer of %dx%d pixels for a %gx%g design refused", options.width, options.height,
              options.designSize.width, options.designSize.height);
    return nullptr;
  }
  auto state = std::make_unique<SdlRendererState>();
  RenderOutput made = options.output;
  if (made != RenderOutput::Software && !openWindow(*state, options)) {
    // A caller who asked for a window gets null rather than a picture nobody sees; only Offscreen
    // falls through to memory.
    if (made == RenderOutput::Window) return nullptr;
    logDebug(kTag, "offscreen video unavailable: drawing with the software renderer in memory");
    // Replacing the state destroys a window left over from the failed attempt before the surface
    // is opened.
    state = std::make_unique<SdlRendererState>();
    made = RenderOutput::Software;
  }
  if (made == RenderOutput::Software && !openSurface(*state, options)) return nullptr;

  SDL_RendererInfo info;
  SDL_GetRendererInfo(state->renderer, &info);
  std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::move(state)));
  r->output_ = made;
  r->driverName_ = info.name ? info.name : "";
  r->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  // Taken from SDL rather than from `made`, because a window or offscreen output may itself have
  // ended up with the software renderer. drawTriangles relies on it for turned textures.
  r->state_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  r->drawing_ = made == RenderOutput::Window;
  // Also computes the first mapping, so it needs the live SDL renderer and comes after the state
  // has been handed over.
  r->setDesignSize(options.designSize);
  logDebug(kTag, "drawing with SDL's \"%s\" renderer (%s)", r->driverName_.c_str(),
           made == RenderOutput::Window      ? "window"
           : made == RenderOutput::Offscreen ? "offscreen"
                                             : "software, in memory");
  return r;
}

SdlRenderer::SdlRenderer(std::unique_ptr<SdlRendererState> state) : state_(std::move(state)) {}

// Defined here because the unique_ptr can delete the state only where its type is complete.
SdlRenderer::~SdlRenderer() = default;

// A refused size leaves the old design frame in force.
void SdlRenderer::setDesignSize(const Size& size) {
  if (!(size.width > 0 && size.height > 0)) {
    logAssert(kTag, "design size %gx%g refused", size.width, size.height);
    return;
  }
  designSize_ = size;
  state_->mapFrame(designSize_);
}

Size SdlRenderer::getOutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(state_->renderer, &w, &h);
  return Size{static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::beginFrame(const Color4F& clear) {
  SdlRendererState& s = *state_;
  if (s.target) {
    logAssert(kTag, "beginFrame with an offscreen target active: the target is dropped");
    Image dropped;
    endTarget(dropped);
  }
  // Leftover triangles go out now so that the clear covers them; kept longer, they would appear in
  // the new frame. The mapping is then worked out afresh, which picks up a resized window.
  s.flush();
  s.mapFrame(designSize_);
  SDL_SetRenderDrawColor(s.renderer, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
  SDL_RenderClear(s.renderer);
}

void SdlRenderer::endFrame() {
  // Without this the last batch would miss the presented frame.
  state_->flush();
  SDL_RenderPresent(state_->renderer);
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount,
                                const int* indices, size_t indexCount, BlendMode blend) {
  if (vertexCount == 0 || indexCount == 0 || !vertices || !indices) return;
  // The indices are checked before anything is queued, so a dropped call leaves the batch as it
  // was.
  for (size_t i = 0; i < indexCount; ++i) {
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertexCount) {
      logAssert(kTag, "drawTriangles: index %d out of range (%zu vertices); call dropped", indices[i],
                vertexCount);
      return;
    }
  }
  SdlRendererState& s = *state_;
  SDL_Texture* sdlTexture = texture ? s.textureFor(texture) : nullptr;
  // Skips the triangles of a texture that could not be uploaded, which would otherwise show as
  // plain coloured shapes.
  if (texture && !sdlTexture) return;
  // The flush must come before the new texture and blend mode are stored, as it draws with the old
  // ones. With 65,534 vertices queued, a quad would make 65,538, over the limit of 65,536, so the
  // batch goes out first. A single call above the limit is still queued whole, into an empty
  // batch.
  if (sdlTexture != s.batchTexture || blend != s.batchBlend ||
      s.vertices.size() + vertexCount > kMaxBatchVertices) {
    s.flush();
    s.batchTexture = sdlTexture;
    s.batchBlend = blend;
  }
  // Taken after the possible flush. With 8 vertices already queued, a quad's indices 0, 1, 2, 0,
  // 2, 3 are stored as 8, 9, 10, 8, 10, 11.
  int base = static_cast<int>(s.vertices.size());
  for (size_t i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    // Flips y, as SDL counts it downwards: at scale 2 on an output 2048 high, y = 100 becomes 2048
    // - 200 = 1848. The uv passes unchanged, since v = 0 is the top row on both sides.
    s.vertices.push_back(
        SDL_Vertex{SDL_FPoint{v.position.x * s.scaleX, s.outputHeight - v.position.y * s.scaleY},
                   SDL_Color{toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)},
                   SDL_FPoint{v.uv.x, v.uv.y}});
  }
  for (size_t i = 0; i < indexCount; ++i) s.indices.push_back(base + indices[i]);
  // The pointer already starts at this call's first vertex, so the caller's own indices fit
  // without `base`. Untextured triangles have no orientation to lose and are left exact.
  if (s.software && texture && hasTurnedTexture(s.vertices.data() + base, indices, indexCount)) {
    unsquare(s.vertices.data() + base, vertexCount);
  }
}

bool SdlRenderer::readFrame(Image& out) {
  SdlRendererState& s = *state_;
  // A read now would return the target's pixels instead of the frame's.
  if (s.target) {
    logAssert(kTag, "readFrame while an offscreen target is active refused");
    out = Image();
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s.renderer, &w, &h);
  return s.readPixels(w, h, nullptr, out);
}

bool SdlRenderer::beginTarget(int width, int height, const Color4F& clear) {
  SdlRendererState& s = *state_;
  if (s.target || width <= 0 || height <= 0) {
    logAssert(kTag, "beginTarget(%d, %d) refused: %s", width, height,
              s.target ? "a target is already active" : "the size must be positive");
    return false;
  }
  // Triangles queued for the frame must be drawn before the switch, or they would land in the
  // target.
  s.flush();
  SDL_Texture* target =
      SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  // The state is changed only after both steps succeed, so on failure the frame's mapping still
  // holds and drawing goes on there.
  if (!target || SDL_SetRenderTarget(s.renderer, target) != 0) {
    logDebug(kTag, "no %dx%d offscreen target: %s", width, height, SDL_GetError());
    if (target) SDL_DestroyTexture(target);
    return false;
  }
  s.target = target;
  s.targetWidth = width;
  s.targetHeight = height;
  // One point per pixel: in a target 200 high, y = 0 maps to 200, the bottom edge, and y = 200 to
  // 0, the top.
  s.scaleX = s.scaleY = 1;
  s.outputHeight = static_cast<float>(height);
  SDL_SetRenderDrawColor(s.renderer, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
  SDL_RenderClear(s.renderer);
  return true;
}

bool SdlRenderer::endTarget(Image& out) {
  SdlRendererState& s = *state_;
  if (!s.target) {
    out = Image();
    return false;
  }
  // Done while the target is still current; it also draws the last batch into it. The clean-up
  // below runs whether or not the read worked, so a failed read does not leave the target active.
  bool read = s.readPixels(s.targetWidth, s.targetHeight, nullptr, out);
  SDL_SetRenderTarget(s.renderer, nullptr);
  SDL_DestroyTexture(s.target);
  s.target = nullptr;
  s.scaleX = s.frameScaleX;
  s.scaleY = s.frameScaleY;
  s.outputHeight = s.frameHeight;
  return read;
}

// Reading a pixel back cannot complete until the drawing before it has been carried out. One pixel
// keeps the copy small, and its value is thrown away.
void SdlRenderer::finish() {
  Image pixel;
  SDL_Rect one{0, 0, 1, 1};
  state_->readPixels(1, 1, &one, pixel);
}

}  // namespace engine
