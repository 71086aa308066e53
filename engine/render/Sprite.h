#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that shows a picture: a rectangle of a texture, drawn as one
/// textured quad tinted with the node's colour and faded with its displayed
/// opacity (its own times its ancestors').
///
/// The content size is the picture's size in points (the texture rectangle,
/// or a trimmed frame's original size); the anchor defaults to the centre.
/// Changing the picture by file name (`setTexture(file)`) or by texture
/// adopts the new picture's size: rectangle and content size follow it.
class Sprite : public Node {
 public:
  /// A new autoreleased sprite without a picture (draws nothing).
  static Sprite* create();
  /// A sprite showing image file `file` (through the TextureCache); null when
  /// the file is missing or cannot be decoded (logged; FileUtils records the
  /// missing name).
  static Sprite* create(const std::string& file);
  /// A sprite showing the part `rect` (pixels, origin top left) of `file`.
  static Sprite* create(const std::string& file, const Rect& rect);
  /// A sprite showing all of `texture`; null for a null texture.
  static Sprite* createWithTexture(Texture* texture);
  /// A sprite showing the part `rect` (pixels, origin top left) of `texture`.
  static Sprite* createWithTexture(Texture* texture, const Rect& rect);
  /// A sprite showing `frame`; null for a null frame.
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);

  /// Shows image file `file` whole, adopting its size. On failure (logged)
  /// the sprite keeps its picture and false is returned.
  bool setTexture(const std::string& file);
  /// Shows `texture` whole, adopting its size; null removes the picture.
  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }
  /// Shows the part `rect` (pixels, origin top left) of the current texture;
  /// the content size becomes the rectangle's size.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  /// Shows `frame` (texture, rectangle, trim); the content size becomes the
  /// frame's original size. Null is refused with a log line.
  void setSpriteFrame(SpriteFrame* frame);
  /// The frame last set with `setSpriteFrame`, or null once the picture was
  /// changed otherwise.
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }

  /// Mirrors the picture left to right / top to bottom (not the children).
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }

  /// The rectangle the picture covers, in the node's space (the content
  /// rectangle unless the frame is trimmed).
  Rect getQuadRect() const;
  /// Texture coordinates of the quad: `origin` is the (u, v) of its top-left
  /// corner and `size` the change of u across it and of v down it (negative
  /// when flipped), in 0..1 of the texture.
  Rect getQuadTextureCoords() const;

  void draw(Renderer& renderer, const AffineTransform& world, float displayedOpacity) override;

 protected:
  Sprite();

 private:
  RefPtr<Texture> texture_;
  RefPtr<SpriteFrame> frame_;
  Rect rect_;
  Vec2 offset_;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace engine
