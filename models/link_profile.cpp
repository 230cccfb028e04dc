#include "models/link_profile.h"

#include <algorithm>

namespace tarvo::models {

const LinkProfile& linkProfile(Model model) {
  switch (model) {
    case Model::Kv300:
      return kv300::linkProfile();
    case Model::Kv200S:
      return kv200s::linkProfile();
    case Model::Kv200:
      return kv200::linkProfile();
    case Model::Kv100:
      return kv100::linkProfile();
  }
  return kv300::linkProfile();  // not reached: every model is listed above
}

const MainButton* findButton(const MainWindowProfile& window, MainButtonRole role) {
  const auto found = std::ranges::find(window.buttons, role, &MainButton::role);
  return found == window.buttons.end() ? nullptr : &*found;
}

const MainMenuItem* findMenuItem(const MainWindowProfile& window, MenuCommand command) {
  for (const MainMenu& menu : window.menus) {
    const auto found = std::ranges::find(menu.items, command, &MainMenuItem::command);
    if (found != menu.items.end()) {
      return &*found;
    }
  }
  return nullptr;
}

}  // namespace tarvo::models
