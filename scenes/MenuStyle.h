#pragma once
// The look and sound shared by the menu screens (main menu, garage, character shop, level
// select): one palette, the few widget shapes they are built from and the menu tune, so the
// screens stay alike.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiLayout.h"

namespace scenes::style {

inline const cc::Color kInk = cc::hexColor(0x3A2418);
inline const cc::Color kCream = cc::hexColor(0xFFF3D6);
inline const cc::Color kTomato = cc::hexColor(0xF07167);
inline const cc::Color kBasil = cc::hexColor(0x3DB5A6);
inline const cc::Color kCheese = cc::hexColor(0xF2C230);
inline const cc::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};

// A text that lets presses through to what lies beneath.
cc::Text* label(cc::Engine& e, const std::string& name, cc::GameObject* parent, const cc::ui::Place& place,
                const std::string& text, int size, const cc::Color& color = kInk, bool bold = false);
// A rounded button with a bold ink caption.
cc::Button* pill(cc::Engine& e, const std::string& name, cc::GameObject* parent, const cc::ui::Place& place,
                 const std::string& text, const cc::Color& color = kCream, int size = 44);
// A picture kept in proportion that lets presses through.
cc::Image* picture(cc::Engine& e, const std::string& name, cc::GameObject* parent, const cc::ui::Place& place,
                   std::shared_ptr<cc::Sprite> sprite, const cc::Color& color = cc::colors::white);
// A rounded box on a shade that covers the screen and takes every press meant for what is
// beneath; returns the box (the shade is its parent, the object to show and hide).
cc::GameObject* dialog(cc::Engine& e, const std::string& name, cc::GameObject* parent, glm::vec2 size);

// The menu tune on `on`, looping from the screen's start; the screen's controller sets its volume.
cc::AudioSource* menuMusic(cc::GameObject& on);

// What the menu screens' layout files build with: the palette above by name (ink, cream, tomato,
// basil, cheese, shade, white, gray), the menu pictures (backdrop, panel, pill, coin, cash, mark,
// tile, tick) and the shapes label, pill, picture and dialog (its children go in the box, which
// takes the element's size). A screen adds its own to the copy.
cc::ui::LayoutKit menuKit();

}  // namespace scenes::style
