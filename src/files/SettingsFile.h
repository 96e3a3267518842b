#pragma once

#include "IniFile.h"

#include <QString>
#include <functional>

// A settings file in INI text (IniFile), read whole and saved whole under a SaveLock, so
// that programs saving it at once each keep what the others saved. What goes wrong comes
// back as data, for each program to tell its user in its own words.
namespace KorvaleAddin::SettingsFile {

enum class Fault {
    None,
    // Reading (and saving, which reads first):
    IsFolder,   ///< a folder stands where the file belongs
    Unreadable, ///< detail: the system's reason
    Damaged,    ///< damagedLine: the first line that is not a setting
    // Saving:
    FolderBlocked,  ///< detail: the file that stands where one of the file's folders belongs
    FolderNotMade,  ///< detail: the file's folder
    Locked,         ///< another program held the lock all the while
    FolderReadOnly, ///< detail: the file's folder, where the lock file cannot be made
    LockUnwritable, ///< detail: the system's reason
    Unwritable,     ///< detail: the system's reason
};

struct Result
{
    Fault fault = Fault::None;
    QString detail;
    int damagedLine = 0;
    /// What the file holds (after a save, what was written); empty for a missing file.
    IniFile::Sections sections;
};

/// The file at path; a missing one holds nothing.
Result Read(const QString &path);

/**
 * Reads the file at path under its lock, lets change(sections) change what it holds and
 * replaces it whole with that. change is not called when the file cannot be read; on any
 * fault the file is left as it was. The file's folders are made where they are missing.
 */
Result Save(const QString &path, const std::function<void(IniFile::Sections &)> &change);

/// Phrases an English text in the caller's language; the texts' context in the catalogues is
/// "KorvaleAddin::SettingsFile".
using Translate = std::function<QString(const char *text)>;

/// Why a save failed, for the faults that only saving meets ("the folder '/x' is
/// read-only"); empty for the others, which each program tells in its own words. In English,
/// or phrased by translate where one is given.
QString SavingFaultReason(const Result &result, const Translate &translate = {});

} // namespace KorvaleAddin::SettingsFile
