// Text layout: wrapping at spaces, breaks, inline sprite boxes, measured with the real font.
#include <gtest/gtest.h>

#include <engine/ui/Font.h>
#include <engine/ui/RichText.h>
#include <engine/ui/TextLayout.h>

using namespace engine;

namespace {

std::string LineText(const TextLayoutResult::Line& line) {
    std::string s;
    for (const auto& p : line.pieces)
        s += p.spriteIndex >= 0 ? "[S" + std::to_string(p.spriteIndex) + "]" : p.text;
    return s;
}

TextLayoutResult Lay(std::string_view markup, float maxWidth, int size = 20) {
    TextLayoutSettings s;
    s.pixelSize = size;
    s.maxWidth = maxWidth;
    s.spriteAspect = [](int index) { return index == 1 ? 2.0f : 0.0f; };
    return TextLayout::Build(RichText::Parse(markup), s);
}

TEST(TextLayout, LinesBreakAtSpacesBeforeAWordThatWouldNotFit) {
    ASSERT_TRUE(Font::available());
    const float two = static_cast<float>(Font::MeasureWidth("alpha beta", 20, false));
    struct Case {
        const char* markup;
        float maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"alpha beta gamma", 0, {"alpha beta gamma"}},
        {"alpha beta gamma", two + 1, {"alpha beta", "gamma"}},
        {"alpha beta gamma", two - 1, {"alpha", "beta", "gamma"}},
        // The spaces at a wrap belong to no line.
        {"alpha   beta gamma", two - 1, {"alpha", "beta", "gamma"}},
        // Explicit breaks keep their spaces and empty lines.
        {"a\n\n  b", 0, {"a", "", "  b"}},
        // A word longer than the width stands alone rather than vanish.
        {"extraordinarily x", 10, {"extraordinarily", "x"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay(c.markup, c.maxWidth);
        std::vector<std::string> lines;
        for (const auto& l : r.lines) lines.push_back(LineText(l));
        EXPECT_EQ(lines, c.lines) << c.markup << " at " << c.maxWidth;
        EXPECT_FLOAT_EQ(r.height, r.lineHeight * static_cast<float>(r.lines.size())) << c.markup;
    }
}

TEST(TextLayout, LineWidthsAreWhatTheFontMeasures) {
    const TextLayoutResult r = Lay("Hello <b>World</b>", 0, 32);
    ASSERT_EQ(r.lines.size(), 1u);
    const float expected =
        static_cast<float>(Font::MeasureWidth("Hello", 32, false) + Font::MeasureWidth(" ", 32, false) +
                           Font::MeasureWidth("World", 32, true));
    EXPECT_FLOAT_EQ(r.lines[0].width, expected);
    EXPECT_FLOAT_EQ(r.width, expected);
    // Bold is wider than regular.
    EXPECT_GT(Font::MeasureWidth("World", 32, true), Font::MeasureWidth("World", 32, false));
}

TEST(TextLayout, InlineSpritesTakeAFontSizedBox) {
    const TextLayoutResult r = Lay("x<sprite index=1>y<sprite index=7>", 0, 20);
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& pieces = r.lines[0].pieces;
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[1].spriteIndex, 1);
    EXPECT_FLOAT_EQ(pieces[1].width, 40.0f);  // twice as wide as high
    EXPECT_FLOAT_EQ(pieces[2].x, pieces[1].x + 40.0f);
    EXPECT_FLOAT_EQ(pieces[3].width, 0.0f);  // no such sprite: no room
}

}  // namespace
