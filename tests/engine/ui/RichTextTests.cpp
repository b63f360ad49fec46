// Rich-text markup: colours, bold, breaks, inline sprites and escaping, parsed without rendering.
#include <ostream>

#include <gtest/gtest.h>

#include <engine/ui/RichText.h>

using namespace engine;

namespace engine {
// GoogleTest finds this by the argument's namespace, which is why it sits in engine, and uses it
// to print spans in failure messages. The names are indexed by the numeric value of Kind, so their
// order must follow the enum.
void PrintTo(const TextSpan& s, std::ostream* os) {
    const char* kinds[] = {"text", "sprite", "break"};
    *os << kinds[static_cast<int>(s.kind)] << "('" << s.text << "'" << (s.bold ? " bold" : "");
    if (s.hasColor) *os << " #" << ColorUtility::ToHtmlStringRGBA(s.color);
    if (s.kind == TextSpan::Kind::Sprite) *os << " " << s.spriteIndex;
    *os << ")";
}
}  // namespace engine

namespace {

using K = TextSpan::Kind;

// These short builders fill the span by position: kind, text, whether a colour is set, the colour,
// bold, sprite index. Without a colour the value is white, and -1 stands for no sprite; a change
// to the order of the fields must be made in all four.
TextSpan T(std::string text, bool bold = false) {
    return {K::Text, std::move(text), false, Color::white, bold, -1};
}
TextSpan C(std::string text, Color c, bool bold = false) {
    return {K::Text, std::move(text), true, c, bold, -1};
}
TextSpan S(int index) {
    return {K::Sprite, {}, false, Color::white, false, index};
}
TextSpan Br() {
    return {K::LineBreak, {}, false, Color::white, false, -1};
}

struct ParseCase {
    const char* markup;
    std::vector<TextSpan> spans;
};

// Styles nest: after the blue part closes, the text goes back to the red around it. An opening tag
// that isn't understood stays as text, but its closing tag still disappears, so only
// "<color=notacolour>x" is left.
TEST(RichText, MarkupParsesIntoStyledSpans) {
    const Color orange{1.0f, 0x80 / 255.0f, 0.0f, 1.0f};
    // Looked up by name, so the expectation uses the same shade that the name stands for in HTML
    // colours.
    const Color green = *ColorUtility::TryParseHtmlString("green");
    const ParseCase cases[] = {
        {"plain", {T("plain")}},
        {"", {}},
        {"Damage <color=green>12</color>/20", {T("Damage "), C("12", green), T("/20")}},
        {"<color=#FF8000>hot</color>", {C("hot", orange)}},
        {"<color=\"red\">quoted</color>", {C("quoted", Color::red)}},
        {"<color=#FF000080>half</color>", {C("half", {1, 0, 0, 128 / 255.0f})}},
        {"<color=red>a<color=blue>b</color>c</color>d",
         {C("a", Color::red), C("b", Color::blue), C("c", Color::red), T("d")}},
        {"<b>bold</b> not", {T("bold", true), T(" not")}},
        {"<color=red><b>both</b></color>", {C("both", Color::red, true)}},
        {"one\ntwo<br>three", {T("one"), Br(), T("two"), Br(), T("three")}},
        {"Gold <sprite index=3> x5", {T("Gold "), S(3), T(" x5")}},
        {"<sprite=0><sprite index=\"12\">", {S(0), S(12)}},
        // Not tags: shown as written.
        {"a < b > c", {T("a < b > c")}},
        {"<color=notacolour>x</color>", {T("<color=notacolour>x")}},
        {"<sprite index=-1>", {T("<sprite index=-1>")}},
        {"<sprite index=two>", {T("<sprite index=two>")}},
        {"<unknown>tag", {T("<unknown>tag")}},
        {"unclosed <b", {T("unclosed <b")}},
        // A "<" before a tag is text and leaves the tag whole.
        {"<<b>x</b>", {T("<"), T("x", true)}},
        {"a<b<b>c", {T("a<b"), T("c", true)}},
        {"<color=<red>>x", {T("<color=<red>>x")}},
        {"<<<>", {T("<<<>")}},
        // Closing tags with nothing open change nothing.
        {"</color></b>text", {T("text")}},
        {"<noparse><b>raw</b></noparse> <b>x</b>", {T("<b>raw</b> "), T("x", true)}},
    };
    for (const ParseCase& c : cases) {
        // The markup is added to the message, since the table has no labels.
        EXPECT_EQ(RichText::Parse(c.markup), c.spans) << c.markup;
    }
}

TEST(RichText, ARunOfOpeningBracketsIsShownAsWritten) {
    // Each "<" used to search the rest of the text for its ">": seconds for a text like this one.
    const std::string markup = std::string(80000, '<') + "b>bold";
    // Only the last of the 80000 brackets belongs to the tag; the other 79999 must come out as one
    // span. The bold text counts although its tag is not closed.
    const std::vector<TextSpan> expected = {T(std::string(79999, '<')), T("bold", true)};
    EXPECT_EQ(RichText::Parse(markup), expected);
    // The other half of the problem: no ">" anywhere, so every bracket is plain text.
    const std::string noClose = std::string(80000, '<') + "x";
    EXPECT_EQ(RichText::VisibleText(noClose), noClose);
}

TEST(RichText, EscapedTextShowsExactlyAsWritten) {
    const char* names[] = {
        "<color=red>Admin</color>",
        "<b>",
        "Ann</noparse><color=red>boom",
        "</noparse></noparse>",
        "<sprite index=1>",
        "plain name",
        "a<<b>>c",
    };
    // Some names try to close a noparse section early, which would let the colour tag after it
    // work. The bold tag outside the name must still be parsed, so only " !" remains of it.
    for (const char* name : names) {
        const std::string shown = RichText::VisibleText("Hired: " + RichText::Escape(name) + " <b>!</b>");
        EXPECT_EQ(shown, std::string("Hired: ") + name + " !") << name;
        // Nothing in the name styles what follows it.
        const auto spans = RichText::Parse(RichText::Escape(name) + "after");
        // back() needs at least one span. The last one holds the text added after the name, so a
        // style that leaked out of the name would show there.
        ASSERT_FALSE(spans.empty()) << name;
        EXPECT_FALSE(spans.back().hasColor) << name;
        EXPECT_FALSE(spans.back().bold) << name;
        for (const TextSpan& s : spans) EXPECT_NE(s.kind, K::Sprite) << name;
    }
}

TEST(RichText, PlainTextKeepsTagsAsCharacters) {
    const std::vector<TextSpan> expected = {T("<b>x</b>"), Br(), T("y")};
    // Tags are left as characters, but a newline still becomes a break of its own.
    EXPECT_EQ(RichText::Plain("<b>x</b>\ny"), expected);
}

}  // namespace
