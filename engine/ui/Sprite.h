#pragma once
// A picture for interface images and buttons: a region of a texture, or no texture at all
// (then the image draws its colour alone). Sprites are shared by pointer, so game code can
// swap one for another (`image->sprite = dropSprite;`) and compare them.
//
// `texture` is a CPU image (engine::Texture); the renderer uploads it when the interface is
// first drawn with it (see SetTextureResolver in Interface.h), and again when it changes.
// Headless runs keep the sprite and its texture but never upload it. `border` (left, bottom, right, top, in pixels of the sprite) is what a sliced image keeps
// unstretched.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::ui {

struct Sprite {
  std::string name;
  TexturePtr texture;                   // none: untextured (the image draws its colour)
  Vector2 uvMin{0.0f, 0.0f};            // region of the texture, bottom-left
  Vector2 uvMax{1.0f, 1.0f};            // region of the texture, top-right
  Vector2 size{100.0f, 100.0f};         // [px] natural size
  Vector4 border{0.0f};                 // [px] left, bottom, right, top (sliced images)
  Color tint{1.0f};                     // multiplied with the image's colour
};

using SpriteRef = std::shared_ptr<const Sprite>;

// An untextured sprite: a block of colour (with optional rounded border for slicing).
inline SpriteRef MakeSprite(std::string name, const Color& tint = Color(1.0f), const Vector4& border = Vector4(0.0f)) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->tint = tint;
  s->border = border;
  return s;
}

}  // namespace engine::ui
