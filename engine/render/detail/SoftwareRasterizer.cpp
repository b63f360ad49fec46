#include <engine/render/detail/SoftwareRasterizer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::detail {
namespace {

// a * b / 255, rounded, for bytes.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

struct Tint {
    uint32_t r, g, b, a;
};

enum class Sample { Nearest, Bilinear };

// One texel (ARGB) at 16.16 texel coordinates, clamped to the sprite's own rectangle.
struct Sampler {
    const uint32_t* pixels;
    int pitch;
    int32_t sLo, sHi, tLo, tHi;  // texel rectangle, inclusive

    bool Inside(int32_t s, int32_t t) const {
        return (s >> 16) >= sLo && (s >> 16) <= sHi && (t >> 16) >= tLo && (t >> 16) <= tHi;
    }
    uint32_t Nearest(int32_t s, int32_t t) const {
        const int32_t x = std::clamp(s >> 16, sLo, sHi);
        const int32_t y = std::clamp(t >> 16, tLo, tHi);
        return pixels[static_cast<size_t>(y) * pitch + x];
    }

    uint32_t Bilinear(int32_t s, int32_t t) const {
        // Texel centres sit at half coordinates.
        s -= 1 << 15;
        t -= 1 << 15;
        const int32_t x0 = std::clamp(s >> 16, sLo, sHi);
        const int32_t y0 = std::clamp(t >> 16, tLo, tHi);
        const int32_t x1 = std::min(x0 + 1, sHi);
        const int32_t y1 = std::min(y0 + 1, tHi);
        const uint32_t fx = (static_cast<uint32_t>(s) >> 8) & 0xFF;
        const uint32_t fy = (static_cast<uint32_t>(t) >> 8) & 0xFF;
        const uint32_t* r0 = pixels + static_cast<size_t>(y0) * pitch;
        const uint32_t* r1 = pixels + static_cast<size_t>(y1) * pitch;
        const uint32_t p00 = r0[x0], p10 = r0[x1], p01 = r1[x0], p11 = r1[x1];
        return Lerp(Lerp(p00, p10, fx), Lerp(p01, p11, fx), fy);
    }

    // One row of texels blended between the two rows about t, columns lo to hi (inclusive) into `out`.
    void BlendRows(int32_t t, int32_t lo, int32_t hi, uint32_t* out) const {
        t -= 1 << 15;
        const int32_t y0 = std::clamp(t >> 16, tLo, tHi);
        const int32_t y1 = std::min(y0 + 1, tHi);
        const uint32_t fy = (static_cast<uint32_t>(t) >> 8) & 0xFF;
        const uint32_t* r0 = pixels + static_cast<size_t>(y0) * pitch;
        const uint32_t* r1 = pixels + static_cast<size_t>(y1) * pitch;
        for (int32_t x = lo; x <= hi; ++x) out[x - lo] = Lerp(r0[x], r1[x], fy);
    }

    // Between two ARGB values by f / 256, two channels at a time in 0x00FF00FF lanes.
    static uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
        const uint32_t lo = ((a & 0x00FF00FFu) * (256 - f) + (b & 0x00FF00FFu) * f) >> 8;
        const uint32_t hi = (((a >> 8) & 0x00FF00FFu) * (256 - f) + ((b >> 8) & 0x00FF00FFu) * f) >> 8;
        return (lo & 0x00FF00FFu) | ((hi & 0x00FF00FFu) << 8);
    }
};

// rgb (0RGB) over d at alpha a: colour and alpha as SDL blends them, two channels to a multiply. Each lane
// holds at most 255 * a + 255 * (255 - a), so lanes never spill into each other.
inline uint32_t Over(uint32_t d, uint32_t rgb, uint32_t a) {
    const uint32_t ia = 255 - a;
    uint32_t rb = (rgb & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // The alpha lane blends a source alpha of 255: the result is a + da * (1 - a).
    uint32_t ag = (0x00FF0000u | ((rgb >> 8) & 0xFFu)) * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// The usual case: a texel put over the screen as it is.
inline void PutOver(uint32_t& dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 0) return;
    dst = a == 255 ? src : Over(dst, src, a);
}

// Source over destination as the SDL blend modes define them for a 32-bit ARGB target.
template <BlendMode Mode, bool Tinted>
inline void Put(uint32_t& dst, uint32_t src, const Tint& tint) {
    if constexpr (Mode == BlendMode::Alpha && !Tinted) {
        PutOver(dst, src);
        return;
    }
    uint32_t sa = src >> 24;
    uint32_t sr = (src >> 16) & 0xFF;
    uint32_t sg = (src >> 8) & 0xFF;
    uint32_t sb = src & 0xFF;
    if constexpr (Tinted) {
        sa = Mul255(sa, tint.a);
        sr = Mul255(sr, tint.r);
        sg = Mul255(sg, tint.g);
        sb = Mul255(sb, tint.b);
    }
    if constexpr (Mode == BlendMode::Opaque) {
        dst = (sa << 24) | (sr << 16) | (sg << 8) | sb;
        return;
    }
    const uint32_t d = dst;
    const uint32_t da = d >> 24;
    const uint32_t dr = (d >> 16) & 0xFF;
    const uint32_t dg = (d >> 8) & 0xFF;
    const uint32_t db = d & 0xFF;
    if constexpr (Mode == BlendMode::Alpha) {
        if (sa == 0) return;
        if (sa == 255) {
            dst = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
            return;
        }
        dst = Over(d, (sr << 16) | (sg << 8) | sb, sa);
    } else if constexpr (Mode == BlendMode::Additive) {
        if (sa == 0) return;
        const uint32_t r = std::min(255u, dr + Mul255(sr, sa));
        const uint32_t g = std::min(255u, dg + Mul255(sg, sa));
        const uint32_t b = std::min(255u, db + Mul255(sb, sa));
        dst = (da << 24) | (r << 16) | (g << 8) | b;
    } else {  // Multiply
        dst = (da << 24) | (Mul255(sr, dr) << 16) | (Mul255(sg, dg) << 8) | Mul255(sb, db);
    }
}

struct Setup {
    // Pixel centre (x + 0.5, y + 0.5) to the quad's own coordinates a, b in [0, 1).
    double a0, adx, ady;  // a = a0 + adx * px + ady * py
    double b0, bdx, bdy;
    // And to texel coordinates.
    double s0, sdx, sdy;
    double t0, tdx, tdy;
    int yLo, yHi;   // rows, inclusive
    bool triangle;  // only where a + b < 1 as well
    // Per-vertex colours: the tint at a and b, as colour (c0 at a = b = 0) plus a * ca + b * cb.
    double c0[4], ca[4], cb[4];
};

// The pixels of a row whose centres fall in [0, 1) of the linear function f(px) = f0 + fdx * px;
// `inv` is 1 / fdx (0 when f does not change along the row).
inline void Span(double f0, double fdx, double inv, double& lo, double& hi) {
    if (fdx > 0.0 && inv != 0.0) {
        lo = std::max(lo, -f0 * inv);
        hi = std::min(hi, (1.0 - f0) * inv);
    } else if (fdx < 0.0 && inv != 0.0) {
        lo = std::max(lo, (1.0 - f0) * inv);
        hi = std::min(hi, -f0 * inv);
    } else if (f0 < 0.0 || f0 >= 1.0) {
        hi = lo - 1;  // the whole row is outside
    }
}

// Narrows the pixels [xs, xe) of a row to those whose centre px = x + 0.5 has f = f0 + fdx * px + fdy * py
// at least 0, one edge of a triangle. A centre right on the edge belongs to the triangle on the side the
// edge's normal points right (or up, for a level edge): two triangles that share an edge then share no
// pixel and leave none out. Where f is 0 is snapped to 1/1024 of a pixel, so that both triangles of a
// shared edge, computing it each in their own rounding, agree on it.
inline void TriangleEdge(double f0, double fdx, double fdy, double py, int& xs, int& xe) {
    const bool inclusive = fdx > 0.0 || (fdx == 0.0 && fdy > 0.0);
    auto snap = [](double v) { return std::round(v * 1024.0) / 1024.0; };
    if (fdx == 0.0) {
        if (fdy == 0.0) {
            if (f0 < 0.0) xe = xs;
            return;
        }
        const double edgeY = snap(-f0 / fdy);
        const bool in = fdy > 0.0 ? py >= edgeY : py < edgeY;
        if (!in) xe = xs;
        return;
    }
    const double edgeX = snap(-(f0 + fdy * py) / fdx);
    if (fdx > 0.0) {
        const double first = inclusive ? std::ceil(edgeX - 0.5) : std::floor(edgeX - 0.5) + 1.0;
        if (first > xs) xs = static_cast<int>(std::min(first, 1e9));
    } else {
        const double end = inclusive ? std::floor(edgeX - 0.5) + 1.0 : std::ceil(edgeX - 0.5);
        if (end < xe) xe = static_cast<int>(std::max(end, -1e9));
    }
}

inline double Inverse(double f) {
    return std::abs(f) > 1e-12 ? 1.0 / f : 0.0;
}

template <BlendMode Mode, Sample How, bool Tinted, bool Shaded>
void Fill(const PixelImage& target, const ClipRect& clip, const Setup& q, const Sampler* sampler,
          uint32_t flat, const Tint& tint) {
    const int xMin = std::max(clip.x, 0);
    const int xMax = std::min(clip.x + clip.w, target.width);  // exclusive
    const double invA = Inverse(q.adx);
    const double invB = Inverse(q.bdx);

    const auto ds = static_cast<int32_t>(std::lround(q.sdx * 65536.0));
    const auto dt = static_cast<int32_t>(std::lround(q.tdx * 65536.0));
    for (int y = q.yLo; y <= q.yHi; ++y) {
        // Device coordinates are relative to the clip rectangle's corner.
        const double py = (y - clip.y) + 0.5;
        int xs = xMin - clip.x;
        int xe = xMax - clip.x;
        if (q.triangle) {
            // a >= 0, b >= 0 and a + b <= 1.
            TriangleEdge(q.a0, q.adx, q.ady, py, xs, xe);
            TriangleEdge(q.b0, q.bdx, q.bdy, py, xs, xe);
            TriangleEdge(1.0 - q.a0 - q.b0, -(q.adx + q.bdx), -(q.ady + q.bdy), py, xs, xe);
        } else {
            double lo = xs + 0.5;
            double hi = xe + 0.5;  // exclusive, as a pixel centre
            Span(q.a0 + q.ady * py, q.adx, invA, lo, hi);
            Span(q.b0 + q.bdy * py, q.bdx, invB, lo, hi);
            // Pixels whose centre px = x + 0.5 lies in [lo, hi).
            xs = static_cast<int>(std::ceil(lo - 0.5));
            xe = static_cast<int>(std::ceil(hi - 0.5));
        }
        if (xe <= xs) continue;
        uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch + clip.x;
        if constexpr (Shaded) {
            // Colours blended across the triangle: each pixel its own tint (rare, and never the sprites).
            for (int x = xs; x < xe; ++x) {
                const double px = x + 0.5;
                const double a = q.a0 + q.adx * px + q.ady * py;
                const double b = q.b0 + q.bdx * px + q.bdy * py;
                auto channel = [&](int k) {
                    return static_cast<uint32_t>(std::clamp(q.c0[k] + a * q.ca[k] + b * q.cb[k], 0.0, 255.0) +
                                                 0.5);
                };
                const Tint here{channel(0), channel(1), channel(2), channel(3)};
                uint32_t texel = flat;
                if (sampler) {
                    const auto s =
                        static_cast<int32_t>(std::floor((q.s0 + q.sdx * px + q.sdy * py) * 65536.0));
                    const auto t =
                        static_cast<int32_t>(std::floor((q.t0 + q.tdx * px + q.tdy * py) * 65536.0));
                    texel = How == Sample::Nearest ? sampler->Nearest(s, t) : sampler->Bilinear(s, t);
                }
                Put<Mode, true>(row[x], texel, here);
            }
            continue;
        }
        if (!sampler) {
            for (int x = xs; x < xe; ++x) Put<Mode, Tinted>(row[x], flat, tint);
            continue;
        }
        const double px = xs + 0.5;
        auto s = static_cast<int32_t>(std::floor((q.s0 + q.sdx * px + q.sdy * py) * 65536.0));
        auto t = static_cast<int32_t>(std::floor((q.t0 + q.tdx * px + q.tdy * py) * 65536.0));
        const int32_t sLast = s + ds * (xe - 1 - xs);
        const int32_t tLast = t + dt * (xe - 1 - xs);
        if (How == Sample::Nearest && sampler->Inside(s, t) && sampler->Inside(sLast, tLast)) {
            // Both ends inside the sprite, so every texel between is: no clamping.
            if (dt == 0) {
                // A row of the texture (unturned, unmirrored in y): the texel row stays put.
                const uint32_t* texels = sampler->pixels + static_cast<size_t>(t >> 16) * sampler->pitch;
                for (int x = xs; x < xe; ++x, s += ds) Put<Mode, Tinted>(row[x], texels[s >> 16], tint);
            } else {
                for (int x = xs; x < xe; ++x, s += ds, t += dt) {
                    Put<Mode, Tinted>(
                        row[x], sampler->pixels[static_cast<size_t>(t >> 16) * sampler->pitch + (s >> 16)],
                        tint);
                }
            }
            continue;
        }
        if (How == Sample::Bilinear && dt == 0) {
            // An unturned quad keeps to one texel row pair along the row: blend the two rows once, then
            // only across.
            // Only the columns this row reaches, one more on either side for the blend.
            const int32_t lo =
                std::clamp(((std::min(s, sLast) - (1 << 15)) >> 16), sampler->sLo, sampler->sHi);
            const int32_t hi = std::clamp(((std::max(s, sLast) - (1 << 15)) >> 16) + 1, lo, sampler->sHi);
            static thread_local std::vector<uint32_t> blended;
            if (blended.size() < static_cast<size_t>(hi - lo + 1))
                blended.resize(static_cast<size_t>(hi - lo + 1));
            sampler->BlendRows(t, lo, hi, blended.data());
            for (int x = xs; x < xe; ++x, s += ds) {
                const int32_t sh = s - (1 << 15);
                const int32_t x0 = std::clamp(sh >> 16, lo, hi);
                const int32_t x1 = std::min(x0 + 1, hi);
                const uint32_t fx = (static_cast<uint32_t>(sh) >> 8) & 0xFF;
                Put<Mode, Tinted>(row[x],
                                  Sampler::Lerp(blended[static_cast<size_t>(x0 - lo)],
                                                blended[static_cast<size_t>(x1 - lo)], fx),
                                  tint);
            }
            continue;
        }
        for (int x = xs; x < xe; ++x, s += ds, t += dt) {
            const uint32_t texel = How == Sample::Nearest ? sampler->Nearest(s, t) : sampler->Bilinear(s, t);
            Put<Mode, Tinted>(row[x], texel, tint);
        }
    }
}

template <BlendMode Mode>
void FillAs(bool bilinear, bool tinted, bool shaded, const PixelImage& target, const ClipRect& clip,
            const Setup& q, const Sampler* sampler, uint32_t flat, const Tint& tint) {
    if (shaded) {
        if (bilinear) return Fill<Mode, Sample::Bilinear, true, true>(target, clip, q, sampler, flat, tint);
        return Fill<Mode, Sample::Nearest, true, true>(target, clip, q, sampler, flat, tint);
    }
    if (bilinear) {
        if (tinted) return Fill<Mode, Sample::Bilinear, true, false>(target, clip, q, sampler, flat, tint);
        return Fill<Mode, Sample::Bilinear, false, false>(target, clip, q, sampler, flat, tint);
    }
    if (tinted) return Fill<Mode, Sample::Nearest, true, false>(target, clip, q, sampler, flat, tint);
    return Fill<Mode, Sample::Nearest, false, false>(target, clip, q, sampler, flat, tint);
}

bool SameColor(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The quad with corners o, o + (pa - o), o + (pb - o) and their sum (a parallelogram), or with
// `triangle` the triangle o, pa, pb: both are one affine map from the pixel to the shape's own a, b.
void DrawShape(const PixelImage& target, const ClipRect& clip, const DrawVertex& o, const DrawVertex& pa,
               const DrawVertex& pb, bool triangle, const TexelImage& texture, BlendMode blend, int firstRow,
               int endRow) {
    // Edges from corner o towards pa and pb.
    const double e1x = pa.x - o.x, e1y = pa.y - o.y;
    const double e2x = pb.x - o.x, e2y = pb.y - o.y;
    const double det = e1x * e2y - e1y * e2x;
    if (!(std::abs(det) > 1e-9)) return;  // no area (or not a number)

    Setup q{};
    q.triangle = triangle;
    q.adx = e2y / det;
    q.ady = -e2x / det;
    q.a0 = -(o.x * q.adx + o.y * q.ady);
    q.bdx = -e1y / det;
    q.bdy = e1x / det;
    q.b0 = -(o.x * q.bdx + o.y * q.bdy);

    // The fourth corner of the parallelogram; a triangle's bounds are its three corners.
    const float fx = triangle ? o.x : pa.x + pb.x - o.x;
    const float fy = triangle ? o.y : pa.y + pb.y - o.y;
    const float minY = std::min({o.y, pa.y, pb.y, fy}), maxY = std::max({o.y, pa.y, pb.y, fy});
    const float minX = std::min({o.x, pa.x, pb.x, fx}), maxX = std::max({o.x, pa.x, pb.x, fx});
    // Off the clip rectangle altogether: nothing to do.
    if (maxX <= 0 || maxY <= 0 || minX >= clip.w || minY >= clip.h) return;
    const int rowLo = std::max({0, clip.y, firstRow, clip.y + static_cast<int>(std::floor(minY))});
    const int rowHi = std::min(
        {target.height - 1, clip.y + clip.h - 1, endRow - 1, clip.y + static_cast<int>(std::ceil(maxY))});
    if (rowHi < rowLo) return;
    q.yLo = rowLo;
    q.yHi = rowHi;

    const Color32 c = o.color;
    const Tint tint{c.r, c.g, c.b, c.a};
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    // Only triangles come with colours that differ corner to corner (IsQuad takes one colour).
    const bool shaded = triangle && (!SameColor(c, pa.color) || !SameColor(c, pb.color));
    if (shaded) {
        const Color32 cs[3] = {o.color, pa.color, pb.color};
        for (int k = 0; k < 4; ++k) {
            auto at = [k](Color32 v) {
                return static_cast<double>(k == 0 ? v.r : k == 1 ? v.g : k == 2 ? v.b : v.a);
            };
            q.c0[k] = at(cs[0]);
            q.ca[k] = at(cs[1]) - at(cs[0]);
            q.cb[k] = at(cs[2]) - at(cs[0]);
        }
    }
    Sampler sampler{};
    const Sampler* samplerOrNone = nullptr;
    bool bilinear = false;
    if (texture.pixels) {
        const double w = texture.width;
        const double h = texture.height;
        const double du1 = (pa.u - o.u) * w, du3 = (pb.u - o.u) * w;
        const double dv1 = (pa.v - o.v) * h, dv3 = (pb.v - o.v) * h;
        // s = u0 * w + a * du1 + b * du3, a and b linear in the pixel centre.
        q.sdx = du1 * q.adx + du3 * q.bdx;
        q.sdy = du1 * q.ady + du3 * q.bdy;
        q.s0 = o.u * w + du1 * q.a0 + du3 * q.b0;
        q.tdx = dv1 * q.adx + dv3 * q.bdx;
        q.tdy = dv1 * q.ady + dv3 * q.bdy;
        q.t0 = o.v * h + dv1 * q.a0 + dv3 * q.b0;
        const float fu = triangle ? o.u : pa.u + pb.u - o.u;
        const float fv = triangle ? o.v : pa.v + pb.v - o.v;
        const float uLo = std::min({o.u, pa.u, pb.u, fu});
        const float uHi = std::max({o.u, pa.u, pb.u, fu});
        const float vLo = std::min({o.v, pa.v, pb.v, fv});
        const float vHi = std::max({o.v, pa.v, pb.v, fv});
        sampler.pixels = texture.pixels;
        sampler.pitch = texture.pitch;
        sampler.sLo = std::clamp(static_cast<int32_t>(std::floor(uLo * w + 1e-3)), 0, texture.width - 1);
        sampler.sHi =
            std::clamp(static_cast<int32_t>(std::ceil(uHi * w - 1e-3)) - 1, sampler.sLo, texture.width - 1);
        sampler.tLo = std::clamp(static_cast<int32_t>(std::floor(vLo * h + 1e-3)), 0, texture.height - 1);
        sampler.tHi =
            std::clamp(static_cast<int32_t>(std::ceil(vHi * h - 1e-3)) - 1, sampler.tLo, texture.height - 1);
        samplerOrNone = &sampler;
        // Smoothed where a texel covers clearly more than a pixel; one to one (turned or not) stays sharp.
        const double texelsPerPixel = std::abs(q.sdx * q.tdy - q.sdy * q.tdx);
        bilinear = texture.smooth && (texture.smoothAlways || texelsPerPixel < 0.8);
    }
    const uint32_t flat = 0xFFFFFFFFu;
    switch (blend) {
        case BlendMode::Alpha:
            return FillAs<BlendMode::Alpha>(bilinear, tinted, shaded, target, clip, q, samplerOrNone, flat,
                                            tint);
        case BlendMode::Additive:
            return FillAs<BlendMode::Additive>(bilinear, tinted, shaded, target, clip, q, samplerOrNone, flat,
                                               tint);
        case BlendMode::Multiply:
            return FillAs<BlendMode::Multiply>(bilinear, tinted, shaded, target, clip, q, samplerOrNone, flat,
                                               tint);
        case BlendMode::Opaque:
            return FillAs<BlendMode::Opaque>(bilinear, tinted, shaded, target, clip, q, samplerOrNone, flat,
                                             tint);
    }
}

template <BlendMode Mode, bool Tinted>
void BlitRows(const PixelImage& target, int x0, int x1, int y0, int y1, int sx, int sy,
              const TexelImage& image, const Tint& tint) {
    // Clear texels change nothing blended over or added: only the part of each row that shows is copied.
    constexpr bool kSpans = Mode == BlendMode::Alpha || Mode == BlendMode::Additive;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
        const uint32_t* src = image.pixels + static_cast<size_t>(y - sy) * image.pitch;
        int from = x0, to = x1;
        if (kSpans && image.rowSpans) {
            const uint16_t* span = image.rowSpans + 2 * static_cast<size_t>(y - sy);
            from = std::max(x0, sx + span[0]);
            to = std::min(x1, sx + span[1]);
        }
        for (int x = from; x < to; ++x) Put<Mode, Tinted>(row[x], src[x - sx], tint);
    }
}

template <BlendMode Mode>
void BlitAs(bool tinted, const PixelImage& target, int x0, int x1, int y0, int y1, int sx, int sy,
            const TexelImage& image, const Tint& tint) {
    if (tinted) return BlitRows<Mode, true>(target, x0, x1, y0, y1, sx, sy, image, tint);
    return BlitRows<Mode, false>(target, x0, x1, y0, y1, sx, sy, image, tint);
}

}  // namespace

void SoftwareRasterizer::Blit(const PixelImage& target, const ClipRect& clip, int x, int y,
                              const TexelImage& image, Color32 tint, BlendMode blend, int firstRow,
                              int endRow) {
    // In target pixels: where the image's top-left lands, and the part of it inside everything.
    const int sx = clip.x + x;
    const int sy = clip.y + y;
    const int x0 = std::max({sx, clip.x, 0});
    const int x1 = std::min({sx + image.width, clip.x + clip.w, target.width});
    const int y0 = std::max({sy, clip.y, 0, firstRow});
    const int y1 = std::min({sy + image.height, clip.y + clip.h, target.height, endRow});
    if (x1 <= x0 || y1 <= y0 || !image.pixels) return;
    const Tint t{tint.r, tint.g, tint.b, tint.a};
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    switch (blend) {
        case BlendMode::Alpha:
            return BlitAs<BlendMode::Alpha>(tinted, target, x0, x1, y0, y1, sx, sy, image, t);
        case BlendMode::Additive:
            return BlitAs<BlendMode::Additive>(tinted, target, x0, x1, y0, y1, sx, sy, image, t);
        case BlendMode::Multiply:
            return BlitAs<BlendMode::Multiply>(tinted, target, x0, x1, y0, y1, sx, sy, image, t);
        case BlendMode::Opaque:
            return BlitAs<BlendMode::Opaque>(tinted, target, x0, x1, y0, y1, sx, sy, image, t);
    }
}

bool SoftwareRasterizer::IsQuad(std::span<const DrawVertex> vertices, std::span<const int> indices) {
    if (indices.size() < 6) return false;
    const int b = indices[0];
    // Split along the 1-3 diagonal (sprites, particles) or along the 0-2 diagonal (UI meshes).
    const bool splitOneThree = indices[1] == b + 1 && indices[2] == b + 3 && indices[3] == b + 1 &&
                               indices[4] == b + 2 && indices[5] == b + 3;
    const bool splitZeroTwo = indices[1] == b + 1 && indices[2] == b + 2 && indices[3] == b &&
                              indices[4] == b + 2 && indices[5] == b + 3;
    if ((!splitOneThree && !splitZeroTwo) || b < 0 || static_cast<size_t>(b) + 4 > vertices.size()) {
        return false;
    }
    const DrawVertex* v = &vertices[static_cast<size_t>(b)];
    const Color32 c = v[0].color;
    for (int i = 1; i < 4; ++i) {
        if (v[i].color.r != c.r || v[i].color.g != c.g || v[i].color.b != c.b || v[i].color.a != c.a) {
            return false;
        }
    }
    // A parallelogram in position and texture both, so one affine map covers it.
    constexpr float kPixel = 0.05f;
    constexpr float kTexel = 1e-5f;
    return std::abs(v[0].x + v[2].x - v[1].x - v[3].x) < kPixel &&
           std::abs(v[0].y + v[2].y - v[1].y - v[3].y) < kPixel &&
           std::abs(v[0].u + v[2].u - v[1].u - v[3].u) < kTexel &&
           std::abs(v[0].v + v[2].v - v[1].v - v[3].v) < kTexel;
}

void SoftwareRasterizer::DrawQuad(const PixelImage& target, const ClipRect& clip, const DrawVertex* v,
                                  const TexelImage& texture, BlendMode blend, int firstRow, int endRow) {
    DrawShape(target, clip, v[0], v[1], v[3], false, texture, blend, firstRow, endRow);
}

void SoftwareRasterizer::DrawTriangle(const PixelImage& target, const ClipRect& clip, const DrawVertex& a,
                                      const DrawVertex& b, const DrawVertex& c, const TexelImage& texture,
                                      BlendMode blend, int firstRow, int endRow) {
    DrawShape(target, clip, a, b, c, true, texture, blend, firstRow, endRow);
}

}  // namespace engine::detail
