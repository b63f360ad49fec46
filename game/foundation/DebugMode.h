#pragma once

// Whether the development tools (debug menu, frame stepping, capture keys, sign-in test panel) may be
// reached. They are on in builds without NDEBUG and in a run started with --debug; in a normal run of a
// release build they are off, and the scene builder never adds them.
class DebugMode {
public:
    static bool Enabled() {
#ifndef NDEBUG
        return true;
#else
        return requested_;
#endif
    }
    // Set once by main from the --debug flag.
    static void Request(bool on) {
        requested_ = on;
    }
    static bool Requested() {
        return requested_;
    }

private:
    inline static bool requested_ = false;
};
