#include <engine/render/detail/GpuBatches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <engine/render/Texture.h>
#include <engine/render/detail/SoftwareRasterizer.h>

#include "engine/render/TexelTestSupport.h"

using engine::BlendMode;
using engine::CameraProjection;
using engine::Color32;
using engine::DrawList;
using engine::DrawVertex;
using engine::Texture;
using engine::Texture2D;
using namespace engine::detail;

namespace {

constexpr int kScreenW = 120;
constexpr int kScreenH = 100;
const Color32 kWhite{255, 255, 255, 255};

CameraProjection Screen() {
    CameraProjection p;
    p.pixelWidth = kScreenW;
    p.pixelHeight = kScreenH;
    return p;
}

// A device-space quad (corners bottom-left, bottom-right, top-right, top-left on screen) showing the
// texture rectangle [u0, u1] x [v0, v1] (device v, rows from the top), as the draw list's sprites are.
void Quad(DrawVertex (&v)[4], float x, float y, float w, float h, float u0 = 0, float v0 = 0, float u1 = 1,
          float v1 = 1) {
    v[0] = {x, y + h, kWhite, u0, v1};
    v[1] = {x + w, y + h, kWhite, u1, v1};
    v[2] = {x + w, y, kWhite, u1, v0};
    v[3] = {x, y, kWhite, u0, v0};
}

void AddQuads(DrawList& list, const Texture* texture, BlendMode blend,
              const std::vector<std::vector<DrawVertex>>& quads) {
    list.Begin(texture, blend, {});
    for (const auto& q : quads) {
        const int indices[6] = {0, 1, 3, 1, 2, 3};
        list.AddTriangles(q, indices);
    }
}

std::vector<DrawVertex> QuadAt(float x, float y, float w, float h, float u0 = 0, float v0 = 0, float u1 = 1,
                               float v1 = 1) {
    DrawVertex v[4];
    Quad(v, x, y, w, h, u0, v0, u1, v1);
    return {v, v + 4};
}

// Fills every triangle the batches hand the device, as the device would, into a screen of `kScreenW` x
// `kScreenH` black pixels; the indices count from vertex `base`.
std::vector<uint32_t> Paint(const std::vector<DrawVertex>& vertices, const std::vector<int>& indices,
                            int first, int count, const TexelImage& texels, BlendMode blend, int base = 0) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenW) * kScreenH, 0xFF000000u);
    const PixelImage screen{pixels.data(), kScreenW, kScreenW, kScreenH};
    auto at = [&](int i) -> const DrawVertex& { return vertices[static_cast<size_t>(base + indices[i])]; };
    for (int i = first; i + 2 < first + count; i += 3) {
        SoftwareRasterizer::DrawTriangle(screen, {0, 0, kScreenW, kScreenH}, at(i), at(i + 1), at(i + 2),
                                         texels, blend);
    }
    return pixels;
}

// What a run of the batches puts on the screen.
std::vector<uint32_t> PaintRun(const GpuBatches& batches, const GpuBatches::Run& run,
                               const TexelImage& texels, BlendMode blend) {
    return Paint(batches.vertices(), batches.indices(), run.firstIndex, run.indexCount, texels, blend,
                 run.firstVertex);
}

// Quads wholly off the screen are left out, also those that end exactly at an edge (they cover no pixel
// centre); a quad reaching a pixel centre by a hair stays, and so does one covering the whole screen.
TEST(GpuBatches, LeavesOutOnlyWhatCoversNoPixelOfTheScreen) {
    struct Case {
        const char* name;
        float x, y, w, h;
        bool kept;
    };
    const Case cases[] = {
        {"left", -30, 10, 20, 20, false},
        {"right", 125, 10, 20, 20, false},
        {"above", 10, -50, 20, 20, false},
        {"below", 10, 101, 20, 20, false},
        {"ends at the left edge", -20, 10, 20, 20, false},
        {"starts at the right edge", 120, 10, 20, 20, false},
        {"starts at the bottom edge", 10, 100, 20, 20, false},
        {"a hair inside the left", -20, 10, 20.6f, 20, true},
        {"across the top", 30, -10, 20, 20, true},
        {"the whole screen and more", -50, -50, 300, 300, true},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Reset(Screen());
        AddQuads(list, nullptr, BlendMode::Alpha, {QuadAt(c.x, c.y, c.w, c.h)});
        list.Finish();
        GpuBatches batches;
        batches.Build(list, {});
        const size_t triangles = batches.runs().empty() ? 0 : batches.runs()[0].indexCount / 3;
        EXPECT_EQ(triangles, c.kept ? 2u : 0u) << c.name;
    }
}

// Off-screen triangles of a mesh go too, the rest keep their order: one wholly on the screen keeps its
// corners, one across the edge is cut to the screen and still fills the same pixels.
TEST(GpuBatches, KeepsTheOnScreenTrianglesOfAMeshInOrder) {
    DrawList list;
    list.Reset(Screen());
    list.Begin(nullptr, BlendMode::Alpha, {});
    const DrawVertex v[] = {{10, 10, kWhite, 0, 0}, {30, 10, kWhite, 0, 0}, {10, 30, kWhite, 0, 0},
                            {-40, 0, kWhite, 0, 0}, {-10, 0, kWhite, 0, 0}, {-20, 20, kWhite, 0, 0},
                            {50, 50, kWhite, 0, 0}, {70, 90, kWhite, 0, 0}, {200, 60, kWhite, 0, 0}};
    const int indices[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    list.AddTriangles(v, indices);
    list.Finish();
    GpuBatches batches;
    batches.Build(list, {});
    ASSERT_EQ(batches.runs().size(), 1u);
    const GpuBatches::Run& run = batches.runs()[0];
    ASSERT_GE(run.indexCount, 6);
    const auto& out = batches.vertices();
    const auto& idx = batches.indices();
    EXPECT_EQ(out[idx[0]].x, 10);
    EXPECT_EQ(out[idx[1]].x, 30);
    EXPECT_EQ(out[idx[2]].y, 30);
    // After the first triangle, only the cut one: every corner at x = 50 or more.
    for (int i = 3; i < run.indexCount; ++i) EXPECT_GE(out[static_cast<size_t>(idx[i])].x, 50) << i;
    const TexelImage none;
    EXPECT_EQ(Paint(out, idx, 3, run.indexCount - 3, none, BlendMode::Alpha),
              Paint(list.vertices(), list.indices(), 6, 3, none, BlendMode::Alpha));
}

// A corner past the screen's edge sends the whole draw down the device's slow clipping path, so shapes
// across an edge are cut to it: every vertex handed over lies inside the screen, and the screen shows
// the same pixels (texels and blended corner colours) as with the whole shape.
TEST(GpuBatches, CutsShapesAcrossTheEdgeToTheScreenAndShowsTheSamePixels) {
    std::vector<uint32_t> texels(16 * 16);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010305u);
    const TexelImage image{texels.data(), 16, 16, 16, false};
    Texture2D texture(16, 16);
    // Turned 30 degrees about the screen's top-left corner, so that it sticks out past two edges.
    std::vector<DrawVertex> tilted = QuadAt(-20, -20, 64, 64);
    for (DrawVertex& v : tilted) {
        const float x = v.x, y = v.y;
        v.x = x * 0.8660254f - y * 0.5f;
        v.y = x * 0.5f + y * 0.8660254f;
    }
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 128};
    struct Case {
        const char* name;
        std::vector<DrawVertex> corners;  // four make a quad, three a triangle
        int tolerance;  // per channel: a cut corner's colour and alpha are rounded to bytes, then blended
    };
    const Case cases[] = {
        {"across the left edge", QuadAt(-9.3f, 20, 32, 32), 0},
        {"across the bottom right corner", QuadAt(100, 80, 32, 32), 0},
        {"larger than the screen", QuadAt(-40, -30, 192, 160), 0},
        {"mirrored across the right edge", QuadAt(130, 40, -32, 32), 0},
        {"turned across the top-left corner", tilted, 0},
        {"a triangle with blended colours across the top",
         {{20, -30, red, 0, 0}, {90, 40, blue, 1, 0}, {30, 60, kWhite, 0.5f, 1}},
         2},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Reset(Screen());
        // The triangle shows its blended colours alone.
        const bool quad = c.corners.size() == 4;
        const TexelImage shown = quad ? image : TexelImage{};
        if (quad) {
            AddQuads(list, &texture, BlendMode::Alpha, {c.corners});
        } else {
            list.Begin(nullptr, BlendMode::Alpha, {});
            const int indices[] = {0, 1, 2};
            list.AddTriangles(c.corners, indices);
        }
        list.Finish();
        GpuBatches batches;
        batches.Build(list, {});
        ASSERT_EQ(batches.runs().size(), 1u) << c.name;
        const GpuBatches::Run& run = batches.runs()[0];
        for (int i = 0; i < run.vertexCount; ++i) {
            const DrawVertex& v = batches.vertices()[static_cast<size_t>(run.firstVertex + i)];
            EXPECT_TRUE(v.x >= 0 && v.x <= kScreenW && v.y >= 0 && v.y <= kScreenH)
                << c.name << ": vertex " << i << " at " << v.x << "," << v.y;
        }
        const int listIndices = static_cast<int>(list.indices().size());
        const auto cut = PaintRun(batches, run, shown, BlendMode::Alpha);
        const auto whole = Paint(list.vertices(), list.indices(), 0, listIndices, shown, BlendMode::Alpha);
        EXPECT_LE(engine::testing::WorstChannelDifference(cut, whole), c.tolerance) << c.name;
        EXPECT_NE(whole, std::vector<uint32_t>(whole.size(), 0xFF000000u)) << c.name << " shows something";
    }
}

// Each draw is handed only its own vertices, and its indices count from the first of them.
TEST(GpuBatches, EachDrawIndexesOnlyItsOwnVertices) {
    const Texture2D a(8, 8), b(8, 8);
    DrawList list;
    list.Reset(Screen());
    AddQuads(list, &a, BlendMode::Alpha, {QuadAt(0, 0, 10, 10), QuadAt(20, 0, 10, 10)});
    AddQuads(list, &b, BlendMode::Alpha, {QuadAt(40, 0, 10, 10)});
    // Cut at the edge: more vertices than a quad has.
    AddQuads(list, &a, BlendMode::Additive, {QuadAt(-5, 50, 10, 10), QuadAt(60, 50, 10, 10)});
    list.Finish();
    GpuBatches batches;
    batches.Build(list, {});
    const auto& runs = batches.runs();
    ASSERT_EQ(runs.size(), 3u);
    int next = 0;
    for (const GpuBatches::Run& run : runs) {
        EXPECT_EQ(run.firstVertex, next);
        next += run.vertexCount;
        for (int i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
            EXPECT_GE(batches.indices()[static_cast<size_t>(i)], 0);
            EXPECT_LT(batches.indices()[static_cast<size_t>(i)], run.vertexCount);
        }
    }
    EXPECT_EQ(next, static_cast<int>(batches.vertices().size()));
    EXPECT_EQ(runs[0].vertexCount, 8);
    EXPECT_EQ(runs[1].vertexCount, 4);
    // The third run's second quad starts where its cut first one ends.
    EXPECT_EQ(batches.vertices()[static_cast<size_t>(runs[2].firstVertex + runs[2].vertexCount - 4)].x, 60);
}

// A texture 64 x 64, clear but for a few opaque texels at known places.
void MakeSparse(Texture2D& texture) {
    texture.Fill(Color32{0, 0, 0, 0});
    // (x, row from the top); Texture2D rows run from the bottom.
    const int marks[][2] = {{3, 4}, {40, 7}, {20, 35}, {57, 57}, {44, 50}};
    for (const auto& m : marks) texture.SetPixel(m[0], 63 - m[1], engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
}

// The texture's texels in the device's words and rows, for the reference painter.
std::vector<uint32_t> DeviceTexels(const Texture2D& t) {
    std::vector<uint32_t> out(static_cast<size_t>(t.width()) * t.height());
    for (int row = 0; row < t.height(); ++row) {
        for (int x = 0; x < t.width(); ++x) {
            const Color32 c = t.data()[static_cast<size_t>(t.height() - 1 - row) * t.width() + x];
            out[static_cast<size_t>(row) * t.width() + x] =
                (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
        }
    }
    return out;
}

// A large quad of a mostly clear texture is cut into cells and only those with a visible texel are
// drawn: upright, mirrored or turned, the screen shows exactly what drawing the whole quad shows, with far
// fewer pixels filled.
TEST(GpuBatches, CutsALargeClearQuadToItsVisibleCellsAndShowsTheSamePixels) {
    Texture2D texture(64, 64);
    MakeSparse(texture);
    AlphaBlocks blocks;
    blocks.Build(texture.data(), texture.width(), texture.height());
    const std::vector<uint32_t> texels = DeviceTexels(texture);
    const TexelImage image{texels.data(), 64, 64, 64, false};
    struct Case {
        const char* name;
        std::vector<DrawVertex> quad;
    };
    // Turned a quarter: the texture's u runs down the screen.
    const std::vector<DrawVertex> quarter = {
        {-6, -14, kWhite, 0, 1}, {-6, 114, kWhite, 1, 1}, {122, 114, kWhite, 1, 0}, {122, -14, kWhite, 0, 0}};
    // Turned 30 degrees about (60, 50).
    std::vector<DrawVertex> tilted = QuadAt(-4, -14, 128, 128);
    for (DrawVertex& v : tilted) {
        const float dx = v.x - 60, dy = v.y - 50;
        v.x = 60 + dx * 0.8660254f - dy * 0.5f;
        v.y = 50 + dx * 0.5f + dy * 0.8660254f;
    }
    // Twice magnified from whole pixels, so that no pixel centre falls on a texel's edge.
    const Case cases[] = {
        {"upright", QuadAt(-8, -10, 128, 128)},
        {"mirrored", QuadAt(100, 2, -128, 128)},
        {"part of the texture", QuadAt(4, 4, 96, 96, 0.25f, 0.0f, 1.0f, 0.75f)},
        {"turned a quarter", quarter},
        {"tilted", tilted},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Reset(Screen());
        AddQuads(list, &texture, BlendMode::Alpha, {c.quad});
        list.Finish();
        GpuBatches batches;
        batches.Build(list, [&](const Texture*) { return &blocks; });
        ASSERT_EQ(batches.runs().size(), 1u) << c.name;
        const auto& run = batches.runs()[0];
        const auto whole = Paint(list.vertices(), list.indices(), 0, 6, image, BlendMode::Alpha);
        EXPECT_EQ(PaintRun(batches, run, image, BlendMode::Alpha), whole) << c.name;
        // Cut: the marks in view show in several cells of the sixteen, at most four cells each (a cell
        // across the screen's edge is cut to it, a few more triangles).
        EXPECT_GE(run.indexCount / 6, 2) << c.name;
        EXPECT_LE(run.indexCount / 6, 32) << c.name;
    }
}

// Multiplied or opaque texels change the screen even where they are clear, so those quads stay whole;
// small quads and textures that cannot be looked into stay whole too.
TEST(GpuBatches, DrawsWholeWhatCuttingWouldChangeOrNotPayFor) {
    Texture2D texture(64, 64);
    MakeSparse(texture);
    AlphaBlocks blocks;
    blocks.Build(texture.data(), texture.width(), texture.height());
    struct Case {
        const char* name;
        BlendMode blend;
        std::vector<DrawVertex> quad;
        bool lookup;
    };
    const Case cases[] = {
        {"multiplied", BlendMode::Multiply, QuadAt(0, 0, 128, 128), true},
        {"opaque", BlendMode::Opaque, QuadAt(0, 0, 128, 128), true},
        {"small", BlendMode::Alpha, QuadAt(0, 0, 40, 40), true},
        {"no blocks", BlendMode::Alpha, QuadAt(0, 0, 128, 128), false},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Reset(Screen());
        AddQuads(list, &texture, c.blend, {c.quad});
        list.Finish();
        GpuBatches batches;
        batches.Build(list, [&](const Texture*) { return c.lookup ? &blocks : nullptr; });
        ASSERT_EQ(batches.runs().size(), 1u) << c.name;
        EXPECT_EQ(batches.runs()[0].indexCount, 6) << c.name;
        EXPECT_EQ(batches.runs()[0].blend, c.blend) << c.name;
    }
}

// A block shows when a texel within one texel of it has any alpha (a filtered read at its edge reaches
// that far), and not otherwise.
TEST(AlphaBlocks, MarksTheBlocksAFilteredReadCouldSeeATexelFrom) {
    struct Case {
        int x, row;  // the one visible texel, row counted from the top
        std::vector<std::pair<int, int>> shown;
    };
    const Case cases[] = {
        {8, 8, {{0, 0}}},  {15, 8, {{0, 0}, {1, 0}}}, {16, 16, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {30, 1, {{1, 0}}}, {31, 1, {{1, 0}, {2, 0}}}, {47, 40, {{2, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<Color32> texels(48 * 48, Color32{255, 255, 255, 0});
        texels[static_cast<size_t>(47 - c.row) * 48 + c.x].a = 1;
        AlphaBlocks blocks;
        blocks.Build(texels.data(), 48, 48);
        for (int by = 0; by < 3; ++by) {
            for (int bx = 0; bx < 3; ++bx) {
                const bool want =
                    std::find(c.shown.begin(), c.shown.end(), std::pair{bx, by}) != c.shown.end();
                EXPECT_EQ(blocks.Shows(bx, by), want) << c.x << "," << c.row << " block " << bx << "," << by;
            }
        }
        EXPECT_FALSE(blocks.Shows(3, 0));
        EXPECT_FALSE(blocks.Shows(-1, 0));
    }
}

// Quads shown from a device image open their own draws, in the place of the quad in the order, and
// carry the image's quad; neighbouring quads of the same image share one draw.
TEST(GpuBatches, QuadsShownFromAnImageKeepTheirPlaceInTheOrder) {
    const Texture2D texture(16, 16);
    int token = 0;
    auto* image = reinterpret_cast<SDL_Texture*>(&token);
    DrawList list;
    list.Reset(Screen());
    // The image stands for quads 10 pixels wide.
    AddQuads(list, &texture, BlendMode::Alpha,
             {QuadAt(0, 0, 12, 12), QuadAt(20, 0, 10, 10), QuadAt(40, 0, 10, 10), QuadAt(60, 0, 12, 12)});
    list.Finish();
    GpuBatches batches;
    batches.Build(list, {},
                  [&](const Texture*, const DrawVertex* q, DrawVertex(&onImage)[4]) -> SDL_Texture* {
                      if (q[1].x - q[0].x != 10) return nullptr;
                      for (int i = 0; i < 4; ++i)
                          onImage[i] = {q[i].x + 0.5f, q[i].y, q[i].color, q[i].u, q[i].v};
                      return image;
                  });
    const auto& runs = batches.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].image, nullptr);
    EXPECT_EQ(runs[1].image, image);
    EXPECT_EQ(runs[2].image, nullptr);
    EXPECT_EQ(runs[0].indexCount, 6);
    EXPECT_EQ(runs[1].indexCount, 12);
    EXPECT_EQ(runs[2].indexCount, 6);
    auto firstCorner = [&](const GpuBatches::Run& r) {
        return batches.vertices()[static_cast<size_t>(r.firstVertex + batches.indices()[r.firstIndex])];
    };
    EXPECT_EQ(firstCorner(runs[1]).x, 20.5f);
    EXPECT_EQ(firstCorner(runs[2]).x, 60.0f);
    for (const auto& r : runs) EXPECT_EQ(r.texture, &texture);
}

}  // namespace
