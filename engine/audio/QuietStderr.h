#pragma once

namespace engine {

// While it lives, whatever is written to the process's standard error (file descriptor 2) is dropped.
// The sound drivers SDL tries on a machine without a sound device write lines of their own straight to
// stderr; opening the device inside one of these keeps the terminal to the one line our log writes.
// Not for long stretches: our own console log is on stderr too.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace engine
