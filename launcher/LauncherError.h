#pragma once

#include <QString>
#include <stdexcept>

namespace KorvaleLauncher {

/// A failure that ends what the launcher was doing; its message is one line for the user,
/// naming the file or program concerned and what to do.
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

/// An error that a member of the add-in returned, told as "<description> (error <number>)".
class MemberError : public LauncherError
{
public:
    using LauncherError::LauncherError;
};

/// A message box that the add-in showed during a call; its text is the call's error. With
/// AnswerMessages::ByUser the user has read and answered it already.
class AddinMessage : public LauncherError
{
public:
    AddinMessage(const QString &text, bool seen) : LauncherError(text), m_seen(seen) {}

    bool seen() const { return m_seen; }

private:
    bool m_seen;
};

/// A settings file that cannot be read as settings. It is never written over: the user
/// repairs it or sets it aside (SetAsideDamagedFile).
class DamagedSettingsError : public LauncherError
{
public:
    DamagedSettingsError(const QString &file, const QString &message)
        : LauncherError(message), m_file(file)
    {
    }

    QString file() const { return m_file; }

private:
    QString m_file;
};

} // namespace KorvaleLauncher
