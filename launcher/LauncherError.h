#pragma once

#include <QString>
#include <stdexcept>

namespace KorvaleLauncher {

/// A failure that ends what the launcher was doing; its message is one line for the user.
class LauncherError : public std::runtime_error
{
public:
    explicit LauncherError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace KorvaleLauncher
