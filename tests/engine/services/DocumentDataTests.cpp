#include <gtest/gtest.h>

#include <string>

#include <engine/services/DocumentData.h>

namespace engine::services {
namespace {

// Stored and received documents are read within the same bounds as every other JSON the game reads, so a
// hostile row in the store or the cache cannot exhaust the stack or slip a second value in under one key.
TEST(DocumentDataTest, StoredTextOutsideTheJsonBoundsReadsAsCorrupt) {
    const std::string deep = "{\"a\":" + std::string(60000, '[') + std::string(60000, ']') + ",\"b\":0}";
    struct Case {
        const char* what;
        std::string text;
        bool readable;
    };
    const Case cases[] = {
        {"a plain document", R"({"level": 3, "ships": {"m_keys": [0], "m_values": [{}]}})", true},
        {"nesting far beyond the bound", deep, false},
        {"a key twice", R"({"level": 3, "level": 4})", false},
        {"broken text", R"({"level": )", false},
    };
    for (const auto& c : cases) {
        const DocumentData data = ParseDocumentText(c.text);
        EXPECT_EQ(!data.is_discarded(), c.readable) << c.what;
    }
    EXPECT_EQ(ParseDocumentText(cases[0].text)["level"], 3);
}

}  // namespace
}  // namespace engine::services
