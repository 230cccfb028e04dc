/*
 * Lookups over a model's link profile: the profile is taken from the model's full profile, and
 * searches return pointers into the window's spans, or nullptr.
 */
#include "models/link_profile.h"

#include "models/model_profile.h"

#include <algorithm>

namespace tarvo::models {

const LinkProfile& linkProfile(Model model) {
  return modelProfile(model).link;
}

const MainButton* findButton(const MainWindowProfile& window, MainButtonRole role) {
  const auto found = std::ranges::find(window.buttons, role, &MainButton::role);
  return found == window.buttons.end() ? nullptr : &*found;
}

const MainMenuItem* findMenuItem(const MainWindowProfile& window, MenuCommand command) {
  // Menus are searched left to right, items in order, so a command listed twice yields its first
  // item.
  for (const MainMenu& menu : window.menus) {
    const auto found = std::ranges::find(menu.items, command, &MainMenuItem::command);
    if (found != menu.items.end()) {
      return &*found;
    }
  }
  return nullptr;
}

}  // namespace tarvo::models
