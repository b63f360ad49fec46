#pragma once

// Shared page textures that texts rasterise into, one slot each, so that the texts of a screen sample one
// texture and can share a draw: on SDL's OpenGL renderer every change of texture between draws costs the
// driver far more than the draw itself. Private to engine/ui.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine::detail {

// Slots are handed out from shelves: a shelf is a band of the page as tall as the first slot put on it,
// slots sit side by side along it, space given back is taken again by the next slot that fits, and an
// empty shelf at the top of a page goes back to the page. Main thread only; cleared by Runtime::Reset.
class TextPages {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;
    // Every slot keeps a ring of this many texels around its content, its own: a filtered read at the
    // edge of a text's quad reaches into it and never into another slot.
    static constexpr int kGutter = 1;
    // Slot sizes are rounded up to these steps, so that a counter that grows by a digit keeps its slot.
    static constexpr int kWidthStep = 16;
    static constexpr int kHeightStep = 4;

    // A slot's place: the content's bottom-left texel and its room (the rounded size), without the gutter.
    struct Slot {
        int page = -1;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        uint64_t generation = 0;
    };

    explicit TextPages(int pageSize = kPageSize, int maxPages = kMaxPages);

    // The pages every Text uses.
    static TextPages& Shared();

    // A slot with room for `width` x `height` texels, or none when it is larger than a page or every page
    // allowed is full (the text then keeps a texture of its own).
    bool Take(int width, int height, Slot& out);
    // Gives a slot back; one from before the last Clear (or an empty one) is ignored.
    void Give(Slot& slot);
    // Whether `slot` is still held from these pages (not given back, not from before a Clear).
    bool Holds(const Slot& slot) const;
    // The room a slot taken for `width` x `height` gets.
    static int RoundedWidth(int width);
    static int RoundedHeight(int height);

    const std::shared_ptr<Texture2D>& page(int index) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageSize() const { return pageSize_; }
    // Fewer pages make the cap easy to reach in tests; existing pages beyond it stay until Clear, which
    // also puts the cap back.
    void SetMaxPages(int maxPages) { maxPages_ = maxPages; }
    // Slots currently held, over all pages.
    int slotsInUse() const { return slotsInUse_; }
    // Drops every page and slot; slots held from before read as given back.
    void Clear();
    uint64_t generation() const { return generation_; }

private:
    // A free stretch of a shelf: [x, x + width).
    struct Span {
        int x = 0;
        int width = 0;
    };
    struct Shelf {
        int y = 0;
        int height = 0;          // with the gutters
        std::vector<Span> free;  // in order along the shelf, never touching
        int used = 0;            // slots on it
    };
    struct Page {
        std::shared_ptr<Texture2D> texture;
        std::vector<Shelf> shelves;  // bottom to top
        int top = 0;                 // where the next shelf starts
    };
    bool TakeOn(Page& page, int outerW, int outerH, int& x, int& y);
    static bool TakeSpan(Shelf& shelf, int outerW, int& x);

    int pageSize_;
    int defaultMaxPages_;
    int maxPages_;
    std::vector<Page> pages_;
    int slotsInUse_ = 0;
    uint64_t generation_ = 1;
};

// A Text's hold on a slot of the shared pages. A copy (Instantiate copies components) starts without
// one, and the slot goes back when the holder is destroyed or takes another.
class TextPageSlot {
public:
    TextPageSlot() = default;
    TextPageSlot(const TextPageSlot&) {}
    TextPageSlot& operator=(const TextPageSlot& other);
    ~TextPageSlot() { Release(); }

    enum class Fitted { Kept, Moved, NoRoom };
    // Keeps the slot when its room is the rounded size of `width` x `height`; else gives it back and takes
    // another (Moved: its texels are not this text's yet), or holds none when the pages have no room.
    Fitted Fit(int width, int height);
    void Release();
    bool held() const;
    const TextPages::Slot& slot() const { return slot_; }
    Texture2D* page() const { return page_.get(); }

private:
    TextPages::Slot slot_;
    std::shared_ptr<Texture2D> page_;  // kept alive for draws already listed when the pages are cleared
};

}  // namespace engine::detail
