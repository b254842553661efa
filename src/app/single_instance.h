#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>

#include <functional>

namespace zan {

/// Tells whether the user already runs the program on this desktop, and lets a later copy call the first one forward.
class SingleInstance {
public:
    /// The lock and the socket are made in `folder`, which is private to the user.
    explicit SingleInstance(const QString& folder);

    /// Becomes the first copy; false while another one lives. The claim dies with the process.
    bool claim();
    /// Asks the first copy to show its window.
    void callFirstCopy() const;

    std::function<void()> onCalled;

private:
    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};

} // namespace zan
