#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <engine/ui/Graphic.h>
#include <engine/ui/TextLayout.h>
#include <engine/ui/detail/TextPages.h>

namespace engine {

class Sprite;
class Texture2D;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold };

// A text in a rect, drawn with the UI font: rich text (colours, bold, breaks, inline sprites from
// `sprites` by index), a size in canvas units, alignment, and wrapping at the rect's width. The text is
// rasterised at the canvas's scale so it stays sharp, and only again when what it shows changes; its
// alpha (fades) changes nothing but the vertex colour. It is rasterised into a slot of the shared text
// pages, so that the texts of a screen sample one texture; one larger than a page has a texture of its own.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    // Shows this text; a binding to a phrase or to tokens ends here.
    void SetText(std::string text);

    // Shows the phrase in the current language and again whenever the language or a token changes;
    // `format` fills the phrase's placeholders ("$d", "$s") each time.
    void BindPhrase(std::string phrase, std::function<std::string(const std::string&)> format = {});
    // Shows a text with {TOKEN}s, again whenever a token or the language changes.
    void BindTokens(std::string templateText);
    void Unbind();
    bool isBound() const { return binding_ != Binding::None; }
    const std::string& boundPhrase() const { return bindingSource_; }
    // Translates a bound text again now.
    void RefreshBinding();
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines at the rect's width; otherwise lines run past it.
    bool wrapping = true;
    bool richText = true;
    float lineSpacing = 1.0f;
    // The inline sprites that <sprite index=N> shows.
    std::vector<std::shared_ptr<Sprite>> sprites;

    // The lines at the current rect width, in canvas units from the top-left of the text block.
    TextLayoutResult Layout() const;
    // The size the text needs without wrapping.
    Vector2 preferredSize() const;
    // Characters shown, without markup.
    std::string visibleText() const;

    void PopulateMesh(UIMesh& mesh) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    enum class Binding { None, Phrase, Tokens };
    void Subscribe();
    void OnLocalizationChanged();
    Binding binding_ = Binding::None;
    std::string bindingSource_;
    std::function<std::string(const std::string&)> bindingFormat_;
    // The object that subscribed: a copy (which has a new id) subscribes anew.
    ObjectId subscribedAs_;

    std::vector<TextSpan> Spans() const;
    TextLayoutResult LayoutAt(float rasterScale, float maxWidthUnits) const;
    void Rasterise(const TextLayoutResult& layout, int width, int height);
    // The texels a text of `width` x `height` is drawn into, rows bottom to top, `stride` apart: its slot
    // (cleared with its gutter) or its own texture (cleared).
    Color32* RasterTarget(int width, int height, int& stride);

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;

    // What the texture shows, so that an unchanged text is not drawn again.
    struct RasterKey {
        std::string text;
        int pixelSize = 0;
        float maxWidth = 0;
        int alignment = 0;
        bool bold = false, rich = true;
        float lineSpacing = 1;
        float r = 0, g = 0, b = 0;
        bool operator==(const RasterKey&) const = default;
    };
    RasterKey rasterKey_;
    // What the kept layout was built from: a text that shows the same is not laid out again each frame.
    struct LayoutKey {
        std::string text;
        int pixelSize = 0;
        float maxWidth = -1;
        bool bold = false, rich = true;
        float lineSpacing = 1;
        std::vector<const Sprite*> sprites;
    };
    // The layout at this raster size and width, kept until one of its inputs changes.
    const TextLayoutResult& KeptLayout(float rasterScale, float maxWidthUnits);
    LayoutKey layoutKey_;
    TextLayoutResult layout_;
    bool layoutValid_ = false;
    // Where the text is drawn: its slot of the shared pages, or, when it has none, its own texture.
    detail::TextPageSlot slot_;
    std::shared_ptr<Texture2D> texture_;
    // The size of what was last rasterised, which a slot's rounded room does not tell.
    int rasterWidth_ = 0;
    int rasterHeight_ = 0;
    bool warnedMissingSprite_ = false;
};

}  // namespace engine
