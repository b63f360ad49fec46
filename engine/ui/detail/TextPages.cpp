#include <engine/ui/detail/TextPages.h>

#include <algorithm>
#include <string>

#include <engine/core/Runtime.h>
#include <engine/render/Texture.h>

namespace engine::detail {

namespace {
int RoundUp(int value, int step) {
    return (std::max(1, value) + step - 1) / step * step;
}

// Never destroyed: texts destroyed at exit still give their slots back to it.
TextPages& Instance() {
    static auto* pages = new TextPages;
    return *pages;
}
}  // namespace

TextPages::TextPages(int pageSize, int maxPages)
    : pageSize_(std::max(1, pageSize)), defaultMaxPages_(maxPages), maxPages_(maxPages) {}

TextPages& TextPages::Shared() {
    // Reset hooks run once; the first use after each Reset hooks the next one.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Runtime::AddResetHook([] {
            Instance().Clear();
            hooked = false;
        });
    }
    return Instance();
}

int TextPages::RoundedWidth(int width) {
    return RoundUp(width, kWidthStep);
}
int TextPages::RoundedHeight(int height) {
    return RoundUp(height, kHeightStep);
}

const std::shared_ptr<Texture2D>& TextPages::page(int index) const {
    return pages_[static_cast<size_t>(index)].texture;
}

bool TextPages::Holds(const Slot& slot) const {
    return slot.generation == generation_ && slot.page >= 0 && slot.page < pageCount();
}

bool TextPages::Take(int width, int height, Slot& out) {
    const int roomW = RoundedWidth(width);
    const int roomH = RoundedHeight(height);
    const int outerW = roomW + 2 * kGutter;
    const int outerH = roomH + 2 * kGutter;
    if (outerW > pageSize_ || outerH > pageSize_) return false;
    int x = 0;
    int y = 0;
    int index = 0;
    for (; index < pageCount(); ++index) {
        if (TakeOn(pages_[static_cast<size_t>(index)], outerW, outerH, x, y)) break;
    }
    if (index == pageCount()) {
        if (pageCount() >= maxPages_) return false;
        Page& fresh = pages_.emplace_back();
        fresh.texture = std::make_shared<Texture2D>(pageSize_, pageSize_);
        fresh.texture->SetName("text page " + std::to_string(index));
        // Texts change a slot at a time; working out the transparent blocks of the whole page again
        // each time would cost more than the cut quads save.
        fresh.texture->cutTransparentBlocks = false;
        if (!TakeOn(fresh, outerW, outerH, x, y)) return false;
    }
    out = Slot{index, x + kGutter, y + kGutter, roomW, roomH, generation_};
    ++slotsInUse_;
    return true;
}

bool TextPages::TakeSpan(Shelf& shelf, int outerW, int& x) {
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
        if (it->width < outerW) continue;
        x = it->x;
        it->x += outerW;
        it->width -= outerW;
        if (it->width == 0) shelf.free.erase(it);
        ++shelf.used;
        return true;
    }
    return false;
}

bool TextPages::TakeOn(Page& page, int outerW, int outerH, int& x, int& y) {
    // The lowest shelf that fits without wasting more than half the slot's height, or any empty one.
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height < outerH) continue;
        if (shelf.used > 0 && shelf.height > outerH + outerH / 2) continue;
        const bool room = std::any_of(shelf.free.begin(), shelf.free.end(),
                                      [outerW](const Span& s) { return s.width >= outerW; });
        if (room && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best) {
        if (page.top + outerH > pageSize_) return false;
        best = &page.shelves.emplace_back(Shelf{page.top, outerH, {Span{0, pageSize_}}, 0});
        page.top += outerH;
    }
    y = best->y;
    return TakeSpan(*best, outerW, x);
}

void TextPages::Give(Slot& slot) {
    if (!Holds(slot)) {
        slot = {};
        return;
    }
    Page& page = pages_[static_cast<size_t>(slot.page)];
    const int outerX = slot.x - kGutter;
    const int outerY = slot.y - kGutter;
    const int outerW = slot.width + 2 * kGutter;
    slot = {};
    auto shelf = std::find_if(page.shelves.begin(), page.shelves.end(),
                              [outerY](const Shelf& s) { return s.y == outerY; });
    if (shelf == page.shelves.end()) return;
    std::vector<Span>& free = shelf->free;
    auto next = std::find_if(free.begin(), free.end(), [outerX](const Span& s) { return s.x > outerX; });
    auto at = free.insert(next, Span{outerX, outerW});
    // Joined with the free stretches it touches, so a wide slot fits where narrow ones were.
    if (auto after = at + 1; after != free.end() && at->x + at->width == after->x) {
        at->width += after->width;
        free.erase(after);
    }
    if (at != free.begin()) {
        if (auto before = at - 1; before->x + before->width == at->x) {
            before->width += at->width;
            free.erase(at);
        }
    }
    --shelf->used;
    --slotsInUse_;
    // Empty shelves at the top go back to the page, so a slot of any height can be cut from there again.
    while (!page.shelves.empty() && page.shelves.back().used == 0) {
        page.top = page.shelves.back().y;
        page.shelves.pop_back();
    }
}

void TextPages::Clear() {
    pages_.clear();
    maxPages_ = defaultMaxPages_;
    slotsInUse_ = 0;
    ++generation_;
}

TextPageSlot& TextPageSlot::operator=(const TextPageSlot& other) {
    if (this != &other) Release();
    return *this;
}

TextPageSlot::Fitted TextPageSlot::Fit(int width, int height) {
    TextPages& pages = TextPages::Shared();
    if (pages.Holds(slot_) && slot_.width == TextPages::RoundedWidth(width) &&
        slot_.height == TextPages::RoundedHeight(height)) {
        return Fitted::Kept;
    }
    Release();
    if (!pages.Take(width, height, slot_)) return Fitted::NoRoom;
    page_ = pages.page(slot_.page);
    return Fitted::Moved;
}

// Giving back needs no reset hook: a slot from before a Reset is ignored anyway (and texts are destroyed
// during Reset and at exit, when no hook may be added).
void TextPageSlot::Release() {
    Instance().Give(slot_);
    page_.reset();
}

bool TextPageSlot::held() const {
    return Instance().Holds(slot_);
}

}  // namespace engine::detail
