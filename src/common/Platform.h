#pragma once

#include <QString>

// What the library needs to know about the machine it runs on.
namespace KorvaleAddin::Platform {

/// The library's title, which names its log file.
QString ComponentTitle();

/// The absolute folder of the loaded library file; empty when it cannot be found.
QString LibraryFolder();

/// A path text as the file system takes it. Paths come from Windows habits, so off
/// Windows a "\" separates as "/" does.
QString FileSystemPath(const QString &path);

} // namespace KorvaleAddin::Platform
