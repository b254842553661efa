#pragma once

#include "kit/button.h"

namespace zan::run {

enum class BatchState { Ready, Running, Paused, Finished };

/// The button that starts, pauses and resumes the payroll: green while it runs, red while it waits, otherwise yellow.
class TrafficLight : public Button {
public:
    TrafficLight(Window& window, const BatchState& state, Action action);

    void refresh() override;

private:
    const BatchState& m_state;
    std::optional<BatchState> m_shown;
};

} // namespace zan::run
