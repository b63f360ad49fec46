// Any bytes as rich-text markup: parsing never fails, and escaped text always shows exactly as written
// without styling what follows it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <engine/core/Log.h>
#include <engine/ui/RichText.h>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using engine::RichText;
    using engine::TextSpan;

    for (const TextSpan& span : RichText::Parse(text)) {
        Check(span.kind != TextSpan::Kind::Text || !span.text.empty());
        Check(span.kind != TextSpan::Kind::Sprite || span.spriteIndex >= 0);
    }
    RichText::Plain(text);

    const std::string escaped = RichText::Escape(text);
    Check(RichText::VisibleText(escaped) == text);
    for (const TextSpan& span : RichText::Parse(escaped + "after")) {
        Check(!span.hasColor && !span.bold && span.kind != TextSpan::Kind::Sprite);
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}
