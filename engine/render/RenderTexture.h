#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// An offscreen picture: nodes drawn into it with the Director's renderer,
/// read back into memory, shown as a node and saved as a PNG.
///
/// Its pixels cover the design rectangle (0, 0)-(width, height), one point
/// per pixel, so nodes land where they are in the scene. Use:
/// `begin()`, then `drawNode(node)` for each node, then `end()`; or
/// `renderNode(node)` for all three. With the SDL renderer the nodes are
/// really drawn; the null renderer draws nothing, so there the picture holds
/// only the clear colour (a blank but valid image of the right size). With no
/// renderer at all, `begin` fails.
///
/// As a node its content size is width x height, its anchor the centre, and
/// it draws its current picture.
class RenderTexture : public Node {
 public:
  /// A render texture of `width` x `height` pixels; null (logged) when the
  /// size is not positive.
  static RenderTexture* create(int width, int height);

  /// The colour the picture is cleared to at `begin` (transparent black by
  /// default).
  void setClearColor(const Color4F& color) { clearColor_ = color; }
  const Color4F& getClearColor() const { return clearColor_; }

  /// Drops the previous picture and starts drawing a new one, cleared.
  /// False (logged) when there is no renderer, another target is active or
  /// the backend cannot make one.
  bool begin();
  /// Draws `node` and its subtree into the picture, with its place, scale,
  /// rotation and opacity in the scene (its ancestors' transforms apply).
  /// Only between `begin` and a successful `end`.
  void drawNode(Node* node);
  /// Finishes drawing and reads the picture back. False (logged) when no
  /// drawing was begun or the read fails; there is then no picture.
  bool end();
  /// `begin`, `drawNode(node)`, `end`.
  bool renderNode(Node* node);

  /// The picture of the last `end`, when it and its `begin` succeeded; else empty.
  const Image& getImage() const;
  /// The picture as a texture; null when `getImage` is empty.
  Texture* getTexture() const { return texture_.get(); }

  /// Saves the picture as a PNG without alpha under `fileName` in the
  /// writable directory (an absolute name is used as it is). Returns true
  /// only when the last rendering succeeded and the whole file was written;
  /// false, logged, otherwise (nothing rendered, a failed rendering, or a
  /// failed write), so a caller never takes a stale or missing file for saved.
  bool saveToFile(const std::string& fileName) const;

  void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) override;

 protected:
  RenderTexture(int width, int height);

 private:
  int width_;
  int height_;
  Color4F clearColor_{0, 0, 0, 0};
  RefPtr<Texture> texture_;
  bool drawing_ = false;
};

}  // namespace engine
