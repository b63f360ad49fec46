/*
 * Redirects stderr to a temporary file, writes before, during and after the life of an
 * engine::QuietStderr, and checks that the file holds only the text from before and after.
 */
#include <engine/audio/QuietStderr.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Writes to the descriptor itself, bypassing the stdio buffer, as a C library may do.
void WriteRaw(const char* text) {
    const std::string line(text);
    ASSERT_EQ(::write(STDERR_FILENO, line.data(), line.size()), static_cast<ssize_t>(line.size()));
}

TEST(QuietStderrTest, DropsWhatDriversWriteToStderrAndPutsStderrBack) {
    const auto file =
        std::filesystem::temp_directory_path() / ("starwake-stderr-" + std::to_string(::getpid()));
    std::fflush(stderr);
    // This duplicate keeps the real stderr reachable so that it can be put back below.
    const int original = ::dup(STDERR_FILENO);
    const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(original, 0);
    ASSERT_GE(capture, 0);
    ::dup2(capture, STDERR_FILENO);
    ::close(capture);

    WriteRaw("before\n");
    {
        engine::QuietStderr quiet;
        WriteRaw("ALSA lib pcm.c: Unknown PCM default\n");
        std::fprintf(stderr, "buffered noise\n");
    }
    std::fprintf(stderr, "after\n");
    // Pushes out any buffered text while the descriptor still leads to the file.
    std::fflush(stderr);

    ::dup2(original, STDERR_FILENO);
    ::close(original);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    EXPECT_EQ(text, "before\nafter\n");
}

}  // namespace
