#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <engine/tween/TweenCore.h>

namespace engine::detail {

// The timeline behind a Sequence: children placed at start times, driven by the sequence's own time.
class SequenceCore : public TweenCore {
public:
    SequenceCore();

    float EndTime() const;
    float LastStart() const { return lastStart_; }
    void Add(float start, uint64_t childId);
    void AddInterval(float seconds);
    void AddCallback(float time, std::function<void()> callback);

    void ApplyLoop(int loop, double fraction) override;
    void RestoreStart() override;
    void ResetForReplay() override;
    void UnregisterTree() override;

protected:
    void Apply(float, int) override {}

private:
    struct Child {
        float start;
        std::unique_ptr<TweenCore> tween;
    };
    void Insert(float start, std::unique_ptr<TweenCore> child);
    void InsertPending();

    std::vector<Child> children_;
    // Parts added by a callback while the children are being walked; they join once the walk is over.
    std::vector<Child> pending_;
    bool walking_ = false;
    float end_ = 0.0f;
    float lastStart_ = 0.0f;
    int currentLoop_ = 0;
};

}  // namespace engine::detail
