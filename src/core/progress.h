#pragma once

#include <QString>

namespace zan {

/// How long work tells where it stands. Telling is also what keeps the window alive, so tell often.
class Progress {
public:
    virtual ~Progress() = default;

    /// What is being done now.
    virtual void setText(const QString& text) = 0;
    virtual void setDone(qint64 done, qint64 total) = 0;
    /// Whether the user has asked to stop. Work that can stop half way looks at this between its steps.
    virtual bool isCancelled() const { return false; }
};

class SilentProgress final : public Progress {
public:
    void setText(const QString&) override {}
    void setDone(qint64, qint64) override {}
};

} // namespace zan
