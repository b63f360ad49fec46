#pragma once

#include <string>

// What the info popup shows for one key: phrase names of the title, text and button, and whether it shows
// only once per save game.
struct GenericPopup {
    std::string title;
    std::string description;
    std::string confirmationtext;
    bool showOnlyOnce = false;
};
