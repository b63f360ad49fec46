/*
 * Loads small settings files and compares each field of the result, along with the errors logged
 * on the way. Two kinds of trouble are covered: text that is unusable as a whole, which leaves all
 * defaults, and single bad fields, which leave the other fields as read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <engine/core/Log.h>
#include <engine/services/ServiceSettings.h>

#include "engine/services/ServiceTestSupport.h"

namespace engine::services {
namespace {

TEST(ServiceSettingsTest, FieldsAreReadAndBadOnesKeepTheirDefaultsWithTheirNameLogged) {
    struct Case {
        const char* what;
        const char* text;
        // An empty {} stands for the defaults. The "number for a text" case spells out 10 for the
        // HTTP timeout its text does not mention, which is the default, and still expects "id-2"
        // from the good field beside the bad one.
        ServiceSettings expected;
        const char* logged;  // a text the error names, or empty
    };
    // In the first case the base address loses its trailing slash, so paths can be appended with
    // one. The tolerance case uses 24 * 3600 + 1 = 86401, one second more than a day.
    const Case cases[] = {
        {"all fields",
         R"({"functionsBaseUrl": "https://fn.example.org/", "googleWebClientId": "id-1",
             "googleAccount": "pilot@example.com", "httpTimeoutSeconds": 20, "timeSyncThresholdSeconds": 30})",
         {"https://fn.example.org", "id-1", "pilot@example.com", 20, 30},
         ""},
        {"not JSON", "{functionsBaseUrl: ", {}, "settings.json"},
        {"an array", "[1, 2]", {}, "not a JSON object"},
        {"a key twice",
         R"({"googleAccount": "a", "googleAccount": "b"})",
         {},
         "duplicate key \"googleAccount\""},
        {"a number for a text",
         R"({"googleAccount": 7, "googleWebClientId": "id-2"})",
         {"", "id-2", "", 10},
         "\"googleAccount\""},
        {"a base address that is no web address",
         R"({"functionsBaseUrl": "file:///etc"})",
         {},
         "\"functionsBaseUrl\""},
        {"a timeout out of range", R"({"httpTimeoutSeconds": 0})", {}, "\"httpTimeoutSeconds\""},
        {"a clock tolerance of more than a day",
         R"({"timeSyncThresholdSeconds": 86401})",
         {},
         "\"timeSyncThresholdSeconds\""},
    };
    testing::TempFolder folder;
    for (const auto& c : cases) {
        const auto file = folder.path() / "settings.json";
        // The temporary stream replaces the previous case's text and is closed at the end of the
        // statement, so Load sees the complete file.
        std::ofstream(file) << c.text;
        // One capture per case, so an error from an earlier case cannot satisfy this one or spoil
        // its count of zero.
        ScopedLogCapture log(true);
        const auto s = ServiceSettings::Load(file);
        EXPECT_EQ(s.functionsBaseUrl, c.expected.functionsBaseUrl) << c.what;
        EXPECT_EQ(s.googleWebClientId, c.expected.googleWebClientId) << c.what;
        EXPECT_EQ(s.googleAccount, c.expected.googleAccount) << c.what;
        EXPECT_EQ(s.httpTimeoutSeconds, c.expected.httpTimeoutSeconds) << c.what;
        EXPECT_EQ(s.timeSyncThresholdSeconds, c.expected.timeSyncThresholdSeconds) << c.what;
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << c.what;
        } else {
            EXPECT_EQ(log.Count(LogType::Error), 0) << c.what;
        }
    }
    // A file that does not exist must not throw; it gives settings without any server.
    const auto none = ServiceSettings::Load(folder.path() / "absent.json");
    EXPECT_TRUE(none.ConfiguredServers().empty());
}

}  // namespace
}  // namespace engine::services
