#pragma once

#include <KorvaleAddin/PropertyBag.h>

#include <QFont>
#include <QString>
#include <QVariant>

// A control's saved properties, read and written by type. Saved values are checked rather
// than cast, as a bag may come from an older or damaged store: a value that does not fit its
// property is refused with Error (InvalidPropertyValue) naming the property, so that a control
// can read everything before it takes anything. A name that the bag does not hold gives the
// default.
namespace KorvaleAddin::SavedProperties {

/// A saved property: its name, and the value that a bag without it stands for. A control
/// keeps a table of these, so that reading and writing agree on both.
template <typename T> struct Property
{
    const char *name;
    T byDefault;
};

/// Any saved number or numeric text, rounded to a whole number of Int (halves to the even
/// neighbour); Int is qint16 or quint32.
template <typename Int> Int ReadWholeNumber(const PropertyBag &bag, const Property<Int> &property);
/// Any saved number or numeric text; true when it is not 0.
bool ReadFlag(const PropertyBag &bag, const Property<bool> &property);
/// A saved font only.
QFont ReadFont(const PropertyBag &bag, const Property<QFont> &property);
/// Any saved value that reads as text.
QString ReadText(const PropertyBag &bag, const Property<QString> &property);
/// A saved text that names a file or a folder: as ReadText, and refused when it holds a NUL
/// character, where the system would cut the path short (PlainFile::HoldsNul).
QString ReadPathText(const PropertyBag &bag, const Property<QString> &property);
/// A saved text whose leading number fits a double, as a number box holds it ("12abc").
QString ReadNumberText(const PropertyBag &bag, const Property<QString> &property);

/// Writes value under the property's name, or leaves it out when it is the default.
template <typename T> void Write(PropertyBag &bag, const Property<T> &property, const T &value)
{
    bag.WriteProperty(QLatin1String(property.name), QVariant::fromValue(value),
                      QVariant::fromValue(property.byDefault));
}

} // namespace KorvaleAddin::SavedProperties
