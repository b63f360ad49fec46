/*
 * Sets up the circle effects on enabling, according to the graphics quality. Each OnEnable asks
 * Prepare for the circle and stops if it gets none, then writes its shader values. As this happens
 * on enabling, a changed quality takes effect the next time the object is enabled.
 */
#include "ui/InitWaveShader.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/Material.h>
#include <engine/ui/UICircle.h>

#include "data/DataManager.h"

namespace {
// The circle on the object, switched on for quality 1 and above; none (switched off) for quality 0.
engine::UICircle* Prepare(engine::Component& self, int& quality) {
    auto* circle = self.GetComponent<engine::UICircle>();
    if (!circle) {
        engine::Log::Errorf("'{}' has no UI circle to set up", self.gameObject().name());
        return nullptr;
    }
    const DataManager* data = DataManager::Instance();
    // Without game data the quality counts as 0, so the circle is switched off.
    quality = data && data->gameData ? data->gameData->GraphicQuality() : 0;
    circle->SetEnabled(quality >= 1);
    return quality >= 1 ? circle : nullptr;
}
}  // namespace

void InitWaveShader::OnEnable() {
    int quality = 0;
    engine::UICircle* circle = Prepare(*this, quality);
    if (!circle) return;
    // Quality 1 shows the circle standing still, with speed and strength written as 0; from 2
    // upwards the wave moves.
    const bool animated = quality >= 2;
    engine::Material& m = circle->materialForWrite();
    m.SetFloat("_WaveAmount", 0.0f);
    m.SetFloat("_WaveSpeed", animated ? 8.0f : 0.0f);
    m.SetFloat("_WaveStrength", animated ? 25.0f : 0.0f);
}

void InitScrollShader::OnEnable() {
    int quality = 0;
    engine::UICircle* circle = Prepare(*this, quality);
    if (!circle) return;
    circle->materialForWrite().SetFloat("_TextureScrollYSpeed", quality >= 2 ? -0.5f : 0.0f);
}

void InitDistortionShader::OnEnable() {
    int quality = 0;
    engine::UICircle* circle = Prepare(*this, quality);
    if (!circle) return;
    // The quality is at least 1 here, so 0 is written for quality 1 alone.
    circle->materialForWrite().SetFloat("_DistortAmount", quality >= 2 ? 1.25f : 0.0f);
}
