// Any bytes as a language's phrase table, read next to a good one and over a good earlier version of
// itself: a bad table never takes a language away, and a table that reads gives back its texts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <engine/assets/Json.h>
#include <engine/core/Log.h>
#include <engine/i18n/Localization.h>

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition) std::abort();
}

fs::path Folder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("starwake-fuzz-phrases-" + std::to_string(::getpid()));
    return folder;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Localization;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A fresh start, then a good German table, then the fuzzed one read over it.
    Write(Folder() / "German.json", R"({"Greeting": "Hallo"})");
    Check(Localization::LoadFolder(Folder()));
    Localization::SetCurrentLanguage("German");
    Write(Folder() / "German.json", text);
    Check(Localization::LoadFolder(Folder()));

    Check(Localization::Languages().size() == 2);
    Check(Localization::CurrentLanguage() == "German");
    nlohmann::json table;
    const bool readable = engine::Json::Parse(text, table).ok && table.is_object();
    bool allTexts = readable;
    if (readable) {
        for (const auto& entry : table.items()) allTexts = allTexts && entry.value().is_string();
    }
    if (allTexts) {
        for (const auto& entry : table.items()) {
            Check(Localization::Translate(entry.key(), false) == entry.value().get<std::string>());
            Localization::ReplaceTokens(entry.value().get<std::string>());
            Localization::ReplacePlaceholder(entry.value().get<std::string>(), "$d", "12");
        }
    } else {
        Check(Localization::Translate("Greeting") == "Hallo");
    }
    Localization::SetCurrentLanguage("English");
    Check(Localization::Translate("Greeting") == "Hello");
    Localization::ReplaceTokens(text);
    Localization::ReplacePlaceholder(text, "$s", "name");
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    fs::create_directories(Folder());
    Write(Folder() / "English.json", R"({"Greeting": "Hello", "Level": "Level {PLAYERLVL}"})");
    engine::Localization::SetSystemLocaleOverride("en_GB.UTF-8");
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    });
    return 0;
}
