#pragma once

#include <utility>

#include <engine/animation/AnimationCurve.h>
#include <engine/animation/Gradient.h>
#include <engine/core/Color.h>

namespace engine {

enum class ParticleSystemCurveMode { Constant, Curve, TwoCurves, TwoConstants };

// A particle value: a constant, a random pick between two constants, a curve over the particle's
// life, or a random blend between two curves. Each particle draws its own blend factor once, so
// a "random between" value stays the same for that particle all its life.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0;
    float constantMax = 0;  // the value in Constant mode
    AnimationCurve curveMin;
    AnimationCurve curveMax;  // the curve in Curve mode
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMax(constant) {}  // NOLINT(google-explicit-constructor)
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves),
          curveMin(std::move(min)),
          curveMax(std::move(max)),
          curveMultiplier(multiplier) {}

    float constant() const { return constantMax; }
    void SetConstant(float value) {
        mode = ParticleSystemCurveMode::Constant;
        constantMax = value;
    }

    // `time` is the fraction of the particle's life (or of the system's duration); `lerp` its own
    // random factor in [0, 1].
    float Evaluate(float time, float lerp = 1) const {
        switch (mode) {
            case ParticleSystemCurveMode::Constant:
                return constantMax;
            case ParticleSystemCurveMode::TwoConstants:
                return constantMin + (constantMax - constantMin) * lerp;
            case ParticleSystemCurveMode::Curve:
                return curveMax.Evaluate(time) * curveMultiplier;
            case ParticleSystemCurveMode::TwoCurves: {
                const float a = curveMin.Evaluate(time);
                return (a + (curveMax.Evaluate(time) - a) * lerp) * curveMultiplier;
            }
        }
        return 0;
    }

    // The overall scale: the constant itself in Constant mode, the larger constant (the smaller one
    // scales along) in TwoConstants mode, the curve multiplier otherwise.
    float multiplier() const {
        return mode == ParticleSystemCurveMode::Constant || mode == ParticleSystemCurveMode::TwoConstants
                   ? constantMax
                   : curveMultiplier;
    }
    void SetMultiplier(float value) {
        switch (mode) {
            case ParticleSystemCurveMode::Constant:
                constantMax = value;
                break;
            case ParticleSystemCurveMode::TwoConstants:
                constantMin = constantMax != 0 ? constantMin * value / constantMax : value;
                constantMax = value;
                break;
            default:
                curveMultiplier = value;
                break;
        }
    }
};

enum class ParticleSystemGradientMode { Color, TwoColors, Gradient, TwoGradients };

// A particle colour: fixed, a random pick between two colours, or a gradient (over the particle's
// life where a module evaluates it over life; at a random point for start colours).
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white;
    Color colorMax = Color::white;  // the colour in Color mode
    Gradient gradientMin;
    Gradient gradientMax;  // the gradient in Gradient mode

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMax(c) {}  // NOLINT(google-explicit-constructor)
    MinMaxGradient(Color min, Color max)
        : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(Gradient g)
        : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(g)) {}  // NOLINT

    Color color() const { return colorMax; }

    Color Evaluate(float time, float lerp = 1) const {
        switch (mode) {
            case ParticleSystemGradientMode::Color:
                return colorMax;
            case ParticleSystemGradientMode::TwoColors:
                return Color::Lerp(colorMin, colorMax, lerp);
            case ParticleSystemGradientMode::Gradient:
                return gradientMax.Evaluate(time);
            case ParticleSystemGradientMode::TwoGradients:
                return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
        }
        return colorMax;
    }
};

}  // namespace engine
