/*
 * Converts colours between float channels, 8-bit channels, hue/saturation/value and HTML-style
 * text. Float colours become bytes through ToByte, and the hex writers take that route too, so
 * their output is clamped to 0..1 first. Text goes the other way: a hex string or a table name
 * yields a Color32, which is then widened to Color. Unreadable text gives nullopt, and no function
 * here keeps state between calls.
 */
#include <engine/core/Color.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Clamping comes before the cast because a larger value would wrap: 1.2 scales to 306, which as a
// byte is 50.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// The colour names that authored rich text and data may use.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can have, hence
        // the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Expects the digits without the leading '#'. Any other length, including zero, or a single
// non-hex character rejects the whole string.
std::optional<Color> ParseHex(std::string_view digits) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    std::array<int, 8> values{};
    for (size_t i = 0; i < n; ++i) {
        values[i] = HexValue(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    // Alpha starts opaque, so the 3- and 6-digit forms, which never write the fourth channel, give
    // 255.
    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    if (n <= 4) {
        // Short form: each digit stands for a doubled pair, so "#F80" is "#FF8800".
        for (size_t i = 0; i < n; ++i) channels[i] = static_cast<uint8_t>(values[i] * 17);
    } else {
        for (size_t i = 0; i < n / 2; ++i)
            channels[i] = static_cast<uint8_t>(values[2 * i] * 16 + values[2 * i + 1]);
    }
    return Color(Color32{channels[0], channels[1], channels[2], channels[3]});
}

}  // namespace

Color32 Color32::Lerp(Color32 from, Color32 to, float t) {
    t = Mathf::Clamp01(t);
    // The difference is taken in float, so falling channels work: 200 to 100 at t 0.25 gives 175.
    auto channel = [t](uint8_t p, uint8_t q) {
        return static_cast<uint8_t>(
            Mathf::RoundToInt(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

Color::operator Color32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::string Color::ToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r),
                  static_cast<double>(g), static_cast<double>(b), static_cast<double>(a));
    return buffer;
}

// Hue is in turns, not degrees, and wraps. For h 0.25 with s and v 1, h6 is 1.5, so sector 1 with
// f 0.5 gives (0.5, 1, 0).
Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    const float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The remainder sends an h6 of exactly 6 back to sector 0.
    const int sector = static_cast<int>(std::floor(h6)) % 6;
    const float f = h6 - std::floor(h6);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float maxC = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
    const float minC = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = maxC - minC;
    v = maxC;
    // Black has no maximum to divide by, so its saturation is 0.
    s = maxC > 0.0f ? delta / maxC : 0.0f;
    // Greys have no hue; returning 0 here also avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    if (maxC == rgb.r) {
        hue = (rgb.g - rgb.b) / delta;
    } else if (maxC == rgb.g) {
        hue = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        hue = 4.0f + (rgb.r - rgb.g) / delta;
    }
    hue /= 6.0f;
    // Reds leaning towards blue come out negative: magenta gives -1/6, which becomes 5/6.
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

std::optional<Color> ColorUtility::TryParseHtmlString(std::string_view htmlString) {
    // front() on an empty view is undefined, so this check must come first.
    if (htmlString.empty()) return std::nullopt;
    if (htmlString.front() == '#') return ParseHex(htmlString.substr(1));
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(named.name, htmlString)) return Color(named.value);
    }
    return std::nullopt;
}

// Alpha is dropped and no '#' is written; TryParseHtmlString needs one put in front to read the
// digits back.
std::string ColorUtility::ToHtmlStringRGB(Color color) {
    const Color32 c = color;
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    const Color32 c = color;
    // Eight digits and the terminator need nine bytes.
    char buffer[10];
    std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}

}  // namespace engine
