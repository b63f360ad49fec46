#pragma once

#include <optional>
#include <vector>

namespace engine {

// A pixel rectangle with integer corner and size (bottom-left origin when used in textures).
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RectInt&) const = default;
    bool Overlaps(const RectInt& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// Places rectangles into a fixed-size page with a skyline (the top outline of what is placed): each
// new rectangle goes where it leaves the lowest top edge. `padding` pixels stay free around every
// rectangle so bilinear sampling never bleeds a neighbour in.
class AtlasPacker {
public:
    AtlasPacker(int width, int height, int padding = 1);

    // Where a w x h rectangle goes, or nothing when it no longer fits (or is empty or too large).
    std::optional<RectInt> Insert(int w, int h);
    int width() const { return width_; }
    int height() const { return height_; }
    // Fraction of the page covered by placed rectangles (padding not counted).
    float Occupancy() const;

private:
    struct Segment {
        int x;
        int y;
        int width;
    };
    int width_;
    int height_;
    int padding_;
    long usedArea_ = 0;
    std::vector<Segment> skyline_;
};

}  // namespace engine
