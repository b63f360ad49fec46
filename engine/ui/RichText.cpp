/*
 * Turns markup into a flat list of styled spans, and wraps text so that it survives that parsing
 * literally. The parser walks the input once: TryTag consumes a tag it recognises and moves the
 * index, and a "<" it refuses is appended as an ordinary character. Characters gather in one
 * pending span, which Flush pushes before a style change, a sprite, a break or the end of input,
 * so a span has a single style. Plain bypasses the parser and splits only at newlines.
 */
#include <engine/ui/RichText.h>

#include <cctype>
#include <charconv>
#include <optional>

namespace engine {

namespace {

constexpr std::string_view kNoparseOpen = "<noparse>";
constexpr std::string_view kNoparseClose = "</noparse>";

// The cast matters: std::tolower is undefined for negative values, which non-ASCII bytes can be
// where char is signed. The length stays the same, so offsets found in the result fit the
// original.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

// The whole text must be a non-negative number: "12" gives 12, while "12x" stops early, an empty
// string has no digits and a number too large for int sets ec, so each of these gives nullopt.
std::optional<int> ParseIndex(std::string_view s) {
    s = Unquote(s);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || value < 0) return std::nullopt;
    return value;
}

class Parser {
public:
    std::vector<TextSpan> Run(std::string_view markup) {
        size_t i = 0;
        while (i < markup.size()) {
            const char c = markup[i];
            if (c == '\n') {
                Break();
                ++i;
            } else if (c == '<' && TryTag(markup, i)) {
                // TryTag advanced i past the tag.
            } else {
                Append(c);
                ++i;
            }
        }
        Flush();
        return std::move(spans_);
    }

private:
    // Returns false before touching i or any parser state, so Run can show the "<" as text and go
    // on with the next character.
    bool TryTag(std::string_view s, size_t& i) {
        // No tag holds a "<", so the search ends at the next one: every character is looked at by one
        // search at most, which keeps a text full of "<" linear.
        const size_t close = s.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || s[close] != '>') return false;
        const std::string_view body = s.substr(i + 1, close - i - 1);
        // A tag is written tight: "< b >" is text, as in "a < b > c".
        const std::string lower = Lower(body);
        if (lower == "noparse") {
            // The end tag is matched in lower case only, as Escape writes it. Without one, the
            // block runs to the end of the text. Tags inside stay literal, but newlines still
            // become break spans.
            const size_t end = s.find(kNoparseClose, close + 1);
            const size_t stop = end == std::string_view::npos ? s.size() : end;
            for (size_t k = close + 1; k < stop; ++k) {
                if (s[k] == '\n') {
                    Break();
                } else {
                    Append(s[k]);
                }
            }
            i = end == std::string_view::npos ? s.size() : end + kNoparseClose.size();
            return true;
        }
        if (lower == "b") {
            Flush();
            // A count, not a flag, so nested tags pair up: two opening tags and one closing tag
            // leave 1, and the text stays bold. A surplus closing tag leaves it at 0.
            ++bold_;
        } else if (lower == "/b") {
            Flush();
            if (bold_ > 0) --bold_;
        } else if (lower == "br") {
            Break();
        } else if (lower == "/color") {
            Flush();
            if (!colors_.empty()) colors_.pop_back();
        } else if (lower.rfind("color=", 0) == 0) {
            // The value is cut from body, not lower, so it keeps its case. An unreadable colour
            // returns before Flush, and the tag is shown as written.
            const auto color = ColorUtility::TryParseHtmlString(Unquote(body.substr(6)));
            if (!color) return false;
            Flush();
            colors_.push_back(*color);
        } else if (lower.rfind("sprite", 0) == 0) {
            std::string_view rest = body.substr(6);
            std::optional<int> index;
            if (!rest.empty() && rest.front() == '=') {
                index = ParseIndex(rest.substr(1));
            } else if (Lower(rest).rfind(" index", 0) == 0) {
                // For "sprite index=5" the rest goes from " index=5" to "index=5" to "=5", and
                // ParseIndex gets "5".
                rest = rest.substr(1);
                rest = Trim(rest.substr(5));
                if (!rest.empty() && rest.front() == '=') index = ParseIndex(rest.substr(1));
            }
            if (!index) return false;
            Flush();
            TextSpan span = Styled();
            span.kind = TextSpan::Kind::Sprite;
            span.spriteIndex = *index;
            spans_.push_back(span);
        } else {
            return false;
        }
        i = close + 1;
        return true;
    }

    TextSpan Styled() const {
        TextSpan span;
        span.bold = bold_ > 0;
        if (!colors_.empty()) {
            span.hasColor = true;
            span.color = colors_.back();
        }
        return span;
    }
    // The style is fixed by the first character of a span, so a change to bold_ or colors_ takes
    // effect only if Flush ran before it.
    void Append(char c) {
        if (!open_) {
            current_ = Styled();
            open_ = true;
        }
        current_.text.push_back(c);
    }
    void Flush() {
        if (open_ && !current_.text.empty()) spans_.push_back(current_);
        open_ = false;
        current_ = {};
    }
    void Break() {
        Flush();
        TextSpan span;
        span.kind = TextSpan::Kind::LineBreak;
        spans_.push_back(span);
    }

    std::vector<TextSpan> spans_;
    std::vector<Color> colors_;
    int bold_ = 0;
    TextSpan current_;
    bool open_ = false;
};

}  // namespace

std::vector<TextSpan> RichText::Parse(std::string_view markup) {
    return Parser().Run(markup);
}

std::vector<TextSpan> RichText::Plain(std::string_view text) {
    std::vector<TextSpan> spans;
    size_t start = 0;
    // The <= lets a last pass run on the empty rest after a final newline: "a\n" gives a text and
    // a break, "\n\n" two breaks, and an empty string nothing.
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty())
            spans.push_back({TextSpan::Kind::Text, std::string(line), false, Color::white, false, -1});
        if (nl == std::string_view::npos) break;
        spans.push_back({TextSpan::Kind::LineBreak, {}, false, Color::white, false, -1});
        start = nl + 1;
    }
    return spans;
}

std::string RichText::Escape(std::string_view text) {
    // Inside <noparse> only its own closing tag means anything; a "</noparse>" in the text is cut so that
    // its "<" ends one literal block and the rest starts the next.
    std::string out(kNoparseOpen);
    size_t start = 0;
    for (size_t pos = text.find(kNoparseClose); pos != std::string_view::npos;
         pos = text.find(kNoparseClose, start)) {
        out.append(text.substr(start, pos - start));
        out.append("<");
        out.append(kNoparseClose);
        out.append(kNoparseOpen);
        // Skips only the "<" already written; the next block starts at "/noparse>", which can no
        // longer close anything.
        start = pos + 1;
    }
    out.append(text.substr(start));
    out.append(kNoparseClose);
    return out;
}

std::string RichText::VisibleText(std::string_view markup) {
    std::string out;
    for (const TextSpan& s : Parse(markup)) {
        if (s.kind == TextSpan::Kind::Text) out += s.text;
        if (s.kind == TextSpan::Kind::LineBreak) out += '\n';
    }
    return out;
}

}  // namespace engine
