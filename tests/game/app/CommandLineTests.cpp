/*
 * Feeds argument lists to the command-line parser and checks the options or the error that come
 * back; ok() tells which of the two counts. Tables cover the switches with many good and bad
 * spellings, and single tests cover the rest. The lists hold only real arguments, with no program
 * name in front. A value may be the next argument or follow an equals sign, and both forms are
 * used.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using starwake::ParseCommandLine;

namespace {

// One row of the table. An empty optional means that the switch was not given. When ok is false
// the remaining fields are not compared, so they only fill the row.
struct LineCase {
    std::vector<std::string> args;
    bool ok;
    bool headless;
    std::optional<long long> frames;
    std::optional<unsigned int> seed;
};

class CommandLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTable, Parses) {
    const LineCase& c = GetParam();
    auto r = ParseCommandLine(c.args);
    // ASSERT ends the test on a wrong verdict, as comparing the options would then say nothing.
    ASSERT_EQ(r.ok(), c.ok) << r.error;
    if (!c.ok) {
        EXPECT_FALSE(r.error.empty());
        return;
    }
    EXPECT_EQ(r.options.headless, c.headless);
    EXPECT_EQ(r.options.frames, c.frames);
    EXPECT_EQ(r.options.seed, c.seed);
}

// A seed of -1 is accepted and wraps to 4294967295, the largest 32-bit value, while a negative
// frame count is refused. The seed 99999999999 does not fit 32 bits and is refused instead of cut
// down, and 12x fails because the whole text must be a number. The lambda names the rows Line0 to
// Line9.
INSTANTIATE_TEST_SUITE_P(
    App, CommandLineTable,
    ::testing::Values(LineCase{{}, true, false, std::nullopt, std::nullopt},
                      LineCase{{"--headless", "--frames", "120", "--seed", "7"}, true, true, 120, 7u},
                      LineCase{{"--frames=3", "--seed=42"}, true, false, 3, 42u},
                      LineCase{{"--seed", "-1"}, true, false, std::nullopt, 4294967295u},
                      LineCase{{"--frames"}, false, false, std::nullopt, std::nullopt},
                      LineCase{{"--frames", "ten"}, false, false, std::nullopt, std::nullopt},
                      LineCase{{"--frames", "-5"}, false, false, std::nullopt, std::nullopt},
                      LineCase{{"--frames", "12x"}, false, false, std::nullopt, std::nullopt},
                      LineCase{{"--seed", "99999999999"}, false, false, std::nullopt, std::nullopt},
                      LineCase{{"--fly"}, false, false, std::nullopt, std::nullopt}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST(CommandLine, HelpAndPathsAreRead) {
    auto r = ParseCommandLine(
        {"--help", "--screenshot", "shot.png", "--data-dir", "/tmp/sw", "--data-root=/opt/starwake/data"});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.help);
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_EQ(r.options.dataDir, "/tmp/sw");
    EXPECT_EQ(r.options.dataRoot, "/opt/starwake/data");
    EXPECT_NE(starwake::UsageText("starwake").find("--frames N"), std::string::npos);
}

TEST(CommandLine, TheRendererIsOneOfTwoNames) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string renderer;
    };
    // Names must match in exact case, so Software is refused although software is accepted. The
    // renderer column is compared only for accepted rows.
    const Case cases[] = {{{}, true, ""},
                          {{"--renderer", "software"}, true, "software"},
                          {{"--renderer=opengl"}, true, "opengl"},
                          {{"--renderer", "vulkan"}, false, ""},
                          {{"--renderer", "Software"}, false, ""},
                          {{"--renderer"}, false, ""}};
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        if (c.ok) {
            EXPECT_EQ(r.options.renderer, c.renderer);
        }
    }
    EXPECT_NE(starwake::UsageText("starwake").find("--renderer"), std::string::npos);
}

}  // namespace

namespace {

TEST(CommandLine, ServiceOverridesAreReadAndABadAddressIsRefused) {
    auto r =
        ParseCommandLine({"--google-account", "pilot@example.com", "--functions-url=https://fn.example.org"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.googleAccount, "pilot@example.com");
    EXPECT_EQ(r.options.functionsBaseUrl, "https://fn.example.org");
    // The account is optional, so a switch that was not given can be told from one that was.
    EXPECT_FALSE(ParseCommandLine({}).options.googleAccount.has_value());
    EXPECT_FALSE(ParseCommandLine({"--functions-url", "ftp://fn.example.org"}).ok());
    // A switch that needs a value is refused when it is the last argument.
    EXPECT_FALSE(ParseCommandLine({"--google-account"}).ok());
}

TEST(CommandLine, SizeIsReadAsWidthByHeight) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> size;
    };
    // The first three bad rows lack the separator or one of the numbers. The last two are well
    // formed but out of range: 50 is too narrow and 90000 too tall.
    const Case cases[] = {
        {"1600x900", std::make_pair(1600, 900)},
        {"720x1280", std::make_pair(720, 1280)},
        {"1600", std::nullopt},
        {"1600x", std::nullopt},
        {"x900", std::nullopt},
        {"50x900", std::nullopt},
        {"1600x90000", std::nullopt},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine({"--size", c.text});
        EXPECT_EQ(r.ok(), c.size.has_value()) << c.text;
        // Refused sizes are compared too: they must leave the option empty, not half read.
        EXPECT_EQ(r.options.size, c.size) << c.text;
    }
}

}  // namespace

namespace {

TEST(CommandLine, DebugAndFpsAreOffUnlessAskedFor) {
    const auto plain = ParseCommandLine({"--headless"});
    // Another switch is given on its own here, and it must not bring debug or fps with it.
    EXPECT_FALSE(plain.options.debug);
    EXPECT_FALSE(plain.options.fps);
    const auto asked = ParseCommandLine({"--debug", "--fps"});
    ASSERT_TRUE(asked.ok()) << asked.error;
    EXPECT_TRUE(asked.options.debug);
    EXPECT_TRUE(asked.options.fps);
}

}  // namespace
