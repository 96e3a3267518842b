#pragma once

#include <KorvaleAddin/korvaleaddin_export.h>

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

/// \file
/// PropertyBag, a control's saved properties.

namespace KorvaleAddin {

/**
 * The saved properties of one control, as its container keeps them.
 *
 * A control writes its properties with their defaults and reads them back with the
 * same defaults; a value equal to its default is not stored, so a bag holds only what
 * differs from a new instance. Names match without regard to case and keep the order
 * in which they were first written. A launcher keeps a bag between runs as bytes.
 * Values are of the kinds a control's properties have: flags, whole numbers, numbers,
 * texts and fonts.
 * @code
 * PropertyBag bag;
 * bag.WriteProperty("MODDir", "Arena", "Talmire");   // stored
 * bag.WriteProperty("Min", 0, 0);                    // equal to its default: not stored
 * bag.ReadProperty("moddir", "Talmire");             // "Arena"
 * QByteArray saved = bag.ToByteArray();
 * PropertyBag again = PropertyBag::FromByteArray(saved);
 * @endcode
 */
class KORVALEADDIN_EXPORT PropertyBag
{
public:
    // Copies share the entries until one of them is written to; a copy is as cheap as a move.
    /// An empty bag, as for a control placed for the first time.
    PropertyBag();
    /// A bag with other's entries.
    PropertyBag(const PropertyBag &other);
    /// Takes other's entries.
    PropertyBag &operator=(const PropertyBag &other);
    ~PropertyBag();

    /// The value stored under name, or defaultValue when nothing is.
    QVariant ReadProperty(const QString &name, const QVariant &defaultValue = QVariant()) const;
    /// Stores value under name; a value equal to defaultValue removes what was stored instead.
    /// Throws Error (InvalidPropertyValue) for a value of another kind than those above.
    void WriteProperty(const QString &name, const QVariant &value,
                       const QVariant &defaultValue = QVariant());

    /// The names stored, in the order they were first written.
    QStringList Names() const;

    /// The bag as bytes for the launcher's own store; values keep their types.
    QByteArray ToByteArray() const;
    /// The bag that ToByteArray gave. Throws Error (InvalidPropertyValue) for other bytes,
    /// bytes holding values of other kinds among them.
    static PropertyBag FromByteArray(const QByteArray &bytes);

    /// The same names, in the same order, with equal values.
    friend KORVALEADDIN_EXPORT bool operator==(const PropertyBag &a, const PropertyBag &b);

private:
    class KORVALEADDIN_NO_EXPORT Private;
    QSharedDataPointer<Private> d;
};

} // namespace KorvaleAddin
