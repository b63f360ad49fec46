/*
 * Breaks styled spans into lines of positioned pieces. Build feeds the spans to a Builder in
 * order: Add cuts them into words, runs of spaces and sprites, and Place appends each to the last
 * line or wraps first. Finish then trims and measures the whole, after which the Builder is spent
 * because its result is moved out. Line positions count downwards from the top.
 */
#include <engine/ui/TextLayout.h>

#include <algorithm>
#include <cmath>

#include <engine/ui/Font.h>

namespace engine {

namespace {

class Builder {
public:
    explicit Builder(const TextLayoutSettings& s) : s_(s) {
        out_.lineHeight = static_cast<float>(Font::LineHeight(s.pixelSize, s.bold)) * s.lineSpacing;
        // There is at least one line from the start, so Place can use lines.back(), and an empty
        // text is still one line high.
        out_.lines.emplace_back();
    }

    void Add(const TextSpan& span) {
        if (span.kind == TextSpan::Kind::LineBreak) {
            NewLine();
            return;
        }
        if (span.kind == TextSpan::Kind::Sprite) {
            const float aspect = s_.spriteAspect ? s_.spriteAspect(span.spriteIndex) : 0.0f;
            TextLayoutResult::Piece p = Style(span);
            p.spriteIndex = span.spriteIndex;
            p.width = aspect * static_cast<float>(s_.pixelSize);
            Place(std::move(p));
            return;
        }
        // Words and the spaces between them, each placed on its own so that lines break at spaces.
        const std::string& t = span.text;
        size_t i = 0;
        while (i < t.size()) {
            const bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && (t[j] == ' ') == space) ++j;
            // "ab  cd" gives the pieces "ab", two spaces and "cd".
            TextLayoutResult::Piece p = Style(span);
            p.text = t.substr(i, j - i);
            p.isSpace = space;
            p.width = static_cast<float>(Font::MeasureWidth(p.text, s_.pixelSize, p.bold));
            Place(std::move(p));
            i = j;
        }
    }

    TextLayoutResult Finish() {
        for (auto& line : out_.lines) {
            // The last line has had no NewLine to trim it, and widths must be final before the
            // widest is taken.
            TrimTrailingSpaces(line);
            out_.width = std::max(out_.width, line.width);
        }
        out_.height = out_.lineHeight * static_cast<float>(out_.lines.size());
        return std::move(out_);
    }

private:
    TextLayoutResult::Piece Style(const TextSpan& span) const {
        TextLayoutResult::Piece p;
        p.hasColor = span.hasColor;
        p.color = span.color;
        p.bold = span.bold || s_.bold;
        return p;
    }

    void Place(TextLayoutResult::Piece p) {
        auto* line = &out_.lines.back();
        // A word wider than the limit stays whole on a line of its own, since an empty line does
        // not wrap. With a limit of 100, a word of 60, a space of 5 and a word of 40 make 105, so
        // the last word moves down and the first line is trimmed to 60. The 0.01 absorbs float
        // error in the summed widths.
        if (s_.maxWidth > 0.0f && !p.isSpace && !line->pieces.empty() &&
            line->width + p.width > s_.maxWidth + 0.01f) {
            NewLine(true);
            // Adding a line may reallocate the vector, so the old pointer cannot be used any more.
            line = &out_.lines.back();
        }
        // A wrapped line does not start with the spaces it broke at.
        if (p.isSpace && line->pieces.empty() && lineStartedByWrap_) return;
        p.x = line->width;
        line->width += p.width;
        line->pieces.push_back(std::move(p));
    }

    void NewLine(bool wrapped = false) {
        TrimTrailingSpaces(out_.lines.back());
        TextLayoutResult::Line next;
        next.y = out_.lineHeight * static_cast<float>(out_.lines.size());
        out_.lines.push_back(std::move(next));
        lineStartedByWrap_ = wrapped;
    }

    static void TrimTrailingSpaces(TextLayoutResult::Line& line) {
        while (!line.pieces.empty() && line.pieces.back().isSpace) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
    }

    // Held by reference, so the settings must outlive the Builder, as they do within Build.
    const TextLayoutSettings& s_;
    TextLayoutResult out_;
    bool lineStartedByWrap_ = false;
};

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings) {
    Builder b(settings);
    for (const TextSpan& span : spans) b.Add(span);
    return b.Finish();
}

}  // namespace engine
