#pragma once

// The empty payload of a notification. Payload records derive from it; events without data pass
// the shared EventArgs::Empty.
struct EventArgs {
    virtual ~EventArgs() = default;

    static const EventArgs Empty;
};

inline const EventArgs EventArgs::Empty{};
