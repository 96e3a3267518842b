#pragma once

#include <QString>
#include <ostream>

/// The two sets of options that the settings writers save in turn, and that the tests look
/// for: every stored option must be one set's or the other's.
struct SavedOptions
{
    QString modDir;
    int skill;

    bool operator==(const SavedOptions &) const = default;
};

inline void PrintTo(const SavedOptions &options, std::ostream *out)
{
    *out << options.modDir.toStdString() << ", skill " << options.skill;
}

inline const SavedOptions kSavedOptions[2] = {{QStringLiteral("Talmire"), 3},
                                              {QStringLiteral("Skirmish"), 8}};
