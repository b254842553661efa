#pragma once

#include "core/progress.h"

#include <QElapsedTimer>
#include <memory>

class QProgressDialog;

namespace zan {

/// Shows long work while it lives, and keeps the windows painted. Short work passes without a window.
class ProgressWindow : public Progress {
public:
    explicit ProgressWindow(const QString& title, bool cancellable = false);
    ~ProgressWindow() override;

    void setText(const QString& text) override;
    void setDone(qint64 done, qint64 total) override;
    bool isCancelled() const override;

private:
    void breathe();

    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceShown;
    QString m_text;
    int m_permille = -1;
    bool m_cancellable;
};

} // namespace zan
