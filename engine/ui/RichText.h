#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/core/Color.h>

namespace engine {

// One piece of parsed rich text: characters in one style, an inline sprite, or a line break.
struct TextSpan {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;
    // Set by a colour tag; otherwise the text's own colour applies.
    bool hasColor = false;
    Color color = Color::white;
    bool bold = false;
    int spriteIndex = -1;

    bool operator==(const TextSpan&) const = default;
};

// The markup of the game's texts: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color> (nested),
// <b> ... </b>, <br> and "\n" for line breaks, <sprite index=N> (or <sprite=N>) for the N-th inline sprite,
// and <noparse> ... </noparse> around text shown exactly as written. Anything else in angle brackets is
// shown as written, so a stray "<" never swallows text.
class RichText {
public:
    static std::vector<TextSpan> Parse(std::string_view markup);
    // Every character as written, no tags: what a text without rich text shows.
    static std::vector<TextSpan> Plain(std::string_view text);
    // Markup that shows `text` exactly as written: for text from outside the game (other players' names),
    // which must not be able to colour, hide or break the text around it.
    static std::string Escape(std::string_view text);
    // The characters that a markup shows, without tags or sprites ("\n" for breaks).
    static std::string VisibleText(std::string_view markup);
};

}  // namespace engine
