/*
 * Checks how a material stores named properties and picks its blend mode, and how renderers share,
 * copy and tint with materials. The first tests use a bare Material. The fixture tests put
 * renderers in a scene and compare material colours, or draw it with Frame and read the pixel at
 * (50, 50) through At. A renderer keeps using the material it was given until material() is called
 * on it, which gives it a copy of its own.
 */
#include "engine/render/RenderTestFixture.h"

#include <engine/core/World.h>

namespace engine::testing {
namespace {

TEST(MaterialTest, PropertiesByNameWithDefaultsWhenUnset) {
    Material m("Custom/Ramp");
    // Reading an unset name yields a default instead of failing, so only HasProperty tells an
    // unset colour from one set to white.
    EXPECT_FALSE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Color::white);
    EXPECT_EQ(m.GetFloat("_Speed"), 0.0f);
    EXPECT_TRUE(m.GetVectorArray("_Points").empty());
    EXPECT_EQ(m.GetTexture("_Ramp"), nullptr);

    auto ramp = std::make_shared<Texture2D>(256, 1);
    m.SetColor("_RampColorTint", Color(0.5f, 0.25f, 1, 1));
    m.SetFloat("_Speed", 2.5f);
    m.SetVector("_Center", Vector4{1, 2, 3, 4});
    m.SetVectorArray("_Points", {Vector4{1, 0, 0, 0}, Vector4{0, 1, 0, 0}});
    m.SetTexture("_Ramp", ramp);
    EXPECT_TRUE(m.HasProperty("_RampColorTint"));
    EXPECT_EQ(m.GetColor("_RampColorTint"), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(m.GetFloat("_Speed"), 2.5f);
    EXPECT_EQ(m.GetVector("_Center").w, 4.0f);
    EXPECT_EQ(m.GetVectorArray("_Points").size(), 2u);
    EXPECT_EQ(m.GetTexture("_Ramp"), ramp);
}

TEST(MaterialTest, CopyIsDeepForValuesAndSharesTextures) {
    Material m("Sprites/Default");
    auto tex = std::make_shared<Texture2D>(2, 2);
    m.SetColor("_Color", Color::red);
    m.SetTexture("_MainTex", tex);
    Material copy(m);
    copy.SetColor("_Color", Color::blue);
    // The values were set by property name and are read back through accessors, so this also ties
    // color() to "_Color" and mainTexture() to "_MainTex".
    EXPECT_EQ(m.color(), Color::red);
    EXPECT_EQ(copy.color(), Color::blue);
    EXPECT_EQ(copy.mainTexture(), tex);
}

TEST(MaterialTest, BlendFollowsTheShaderName) {
    EXPECT_EQ(Material("Sprites/Default").blendMode(), BlendMode::Alpha);
    EXPECT_EQ(Material("Particles/Additive").blendMode(), BlendMode::Additive);
    Material m("Sprites/Default");
    // The mode must follow a rename after construction, and "Additive" counts here although more
    // text follows it.
    m.SetShaderName("FX/Additive Glow");
    EXPECT_EQ(m.blendMode(), BlendMode::Additive);
}

class RendererMaterialTest : public RenderTest {};

TEST_F(RendererMaterialTest, OwnMaterialIsACopyOnFirstUseAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Sprites/Default");
    shared->SetName("Hull");
    SpriteRenderer& a = Square("a", {0, 0, 0}, Color::white);
    SpriteRenderer& b = Square("b", {0, 0, 0}, Color::white);
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // This first material() call makes the copy, so the red lands there and b still sees the
    // shared white.
    a.material().SetColor(Color::red);
    EXPECT_EQ(a.material().name(), "Hull (Instance)");
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(b.sharedMaterial(), shared);
    // Changing the shared material reaches every renderer that still uses it.
    shared->SetColor(Color::green);
    EXPECT_EQ(b.materialColor(), Color::green);
    EXPECT_EQ(a.materialColor(), Color::red);
}

TEST_F(RendererMaterialTest, ACloneGetsItsOwnCopyOfAnOwnMaterial) {
    SpriteRenderer& a = Square("a", {0, 0, 0}, Color::white);
    a.material().SetColor(Color::red);
    GameObject* clone = Instantiate(a.gameObject());
    auto* b = clone->GetComponent<SpriteRenderer>();
    ASSERT_NE(b, nullptr);
    b->material().SetColor(Color::blue);
    // Had the clone kept pointing at a's own material, the blue would show here.
    EXPECT_EQ(a.materialColor(), Color::red);
    EXPECT_EQ(b->materialColor(), Color::blue);
    EXPECT_EQ(b->sprite(), a.sprite());
}

TEST_F(RendererMaterialTest, MaterialColourAndRendererColourBothTint) {
    SpriteRenderer& s = Square("s", {0, 0, 0}, Color(1, 1, 1, 1));
    s.material().SetColor(Color(1, 0.5f, 0, 1));
    s.color = Color(0.5f, 1, 1, 1);
    const Color32 c = At(Frame(), 50, 50);
    // The two colours multiply per channel: red 1 x 0.5 and green 0.5 x 1 give about 127.5 of 255,
    // hence the tolerance, while blue 0 x 1 is exactly 0.
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(c.b, 0);
}

TEST_F(RendererMaterialTest, MainTextureOfTheMaterialReplacesTheSprite) {
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel(0, 0, Color::green);
    GameObject* go = GameObject::Create("model");
    auto* mesh = go->AddComponent<MeshRenderer>();
    mesh->SetSprite(white);
    EXPECT_EQ(At(Frame(), 50, 50), (Color32{255, 255, 255, 255}));
    mesh->material().SetMainTexture(tex);
    EXPECT_EQ(At(Frame(), 50, 50), (Color32{0, 255, 0, 255}));
    // The model's tint is its material's "_Color".
    mesh->material().SetColor(Color(0, 0.5f, 0, 1));
    // The green texel times the tint's 0.5 gives about 127.5.
    EXPECT_NEAR(At(Frame(), 50, 50).g, 128, 2);
}

TEST_F(RendererMaterialTest, AdditiveMaterialAddsToWhatIsBehind) {
    SpriteRenderer& back = Square("back", {0, 0, 0}, Color(0.5f, 0, 0, 1));
    (void)back;
    SpriteRenderer& glow = Square("glow", {0, 0, 0}, Color(0, 0, 0.5f, 1));
    glow.SetSharedMaterial(std::make_shared<Material>("Sprites/Additive"));
    const Color32 c = At(Frame(), 50, 50);
    // Both squares are opaque and overlap, so alpha blending would leave only the front one's
    // colour; red and blue both near 128 show that they were added.
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.b, 128, 2);
}

}  // namespace
}  // namespace engine::testing
