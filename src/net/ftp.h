#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QIODevice;

namespace zan {

struct FtpServer {
    QString host;
    QString port = "21";
    QString user;
    QString password;
    bool passive = false;     ///< Else the server connects back for every transfer.
    QString authorities = {}; ///< A file of certificates to trust instead of the system's.
};

/// What the FTP client asks of the program around it while a call runs.
struct FtpHooks {
    /// A short text that does not hold up the work.
    std::function<void(const QString&)> notice = {};
    /// A yes/no question under a title; true for yes.
    std::function<bool(const QString& title, const QString& question)> ask = {};
    /// Called often while the network is waited for, so that the window stays alive.
    std::function<void()> keepAlive = {};
    /// A steady clock; the system's when empty.
    std::function<std::chrono::milliseconds()> now = {};
};

/// The client of the update server. Each call after the opening logs in anew and goes back into the folder that the
/// last call left, so the folder, not a held connection, carries the position from one call to the next. An
/// encrypted session is taken whenever the server offers one, and its certificate is verified.
class FtpService {
public:
    explicit FtpService(FtpServer server, FtpHooks hooks = {});

    /// Logs in and remembers the server's folder. The arguments fill in what the server settings lack, and are needed
    /// only then.
    bool openinternet(const std::optional<QString>& user = {}, const std::optional<QString>& password = {},
                      const std::optional<QString>& host = {}, const std::optional<QString>& port = {});
    /// The folder is taken inside the remembered one, unless it is absolute; the remembered one follows.
    bool changeftpdirectory(const QString& folder);
    /// A binary copy of the file in the remembered folder. The local file is written whole or not at all. A file
    /// larger than `maxBytes` (when above zero) is broken off and not kept.
    bool getftpfile(const QString& remote, const QString& local, bool failIfExists = false, qint64 maxBytes = 0);
    void closeinternet();

    bool isOpen() const { return m_open; }
    const QString& cipaddress() const { return m_server.host; }
    const QString& ccurrentdir() const { return m_currentDir; }
    /// Of the last call: its result code, and the server's last reply.
    long resultCode() const { return m_resultCode; }
    const QString& extendedMessage() const { return m_extendedMessage; }

    /// A notice or a question comes when a step takes longer than this.
    static constexpr std::chrono::milliseconds slowStep{5000};

private:
    struct Session;
    std::chrono::milliseconds now() const;
    /// Logs in, goes through the commands and fetches the file, if one is named, into the device. The server's
    /// replies are kept in the session. True when all worked.
    bool run(Session& session, const QStringList& commands, const QString& file = {}, QIODevice* into = nullptr,
             qint64 maxBytes = 0);

    FtpServer m_server;
    FtpHooks m_hooks;
    bool m_open = false;
    QString m_currentDir;
    QString m_address; ///< Where the host was found when the service opened.
    long m_resultCode = 0;
    QString m_extendedMessage;
};

/// Whether a folder or file name can be sent to the server as it stands: no line breaks or other control characters.
bool isSafeFtpName(const QString& name);

} // namespace zan
