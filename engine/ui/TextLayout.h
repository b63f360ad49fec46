#pragma once

#include <functional>
#include <vector>

#include <engine/ui/RichText.h>

namespace engine {

// Where the pieces of a text go, in pixels from the top-left of the text block: words broken into lines
// (at spaces, and at every line break), each piece with its style. Used by Text to draw and to measure.
struct TextLayoutResult {
    struct Piece {
        float x = 0;  // from the line's left edge
        float width = 0;
        std::string text;  // empty for sprites
        bool hasColor = false;
        Color color = Color::white;
        bool bold = false;
        int spriteIndex = -1;
        bool isSpace = false;
    };
    struct Line {
        float y = 0;  // top of the line
        float width = 0;
        std::vector<Piece> pieces;
    };
    std::vector<Line> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines
    float lineHeight = 0;
};

struct TextLayoutSettings {
    int pixelSize = 14;
    bool bold = false;
    // Lines break before a word that would pass this width; 0 or less never wraps.
    float maxWidth = 0;
    float lineSpacing = 1.0f;
    // Width over height of an inline sprite by index (0 for one that does not exist: it takes no room).
    std::function<float(int)> spriteAspect;
};

class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings);
};

}  // namespace engine
