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

/// Any saved number or numeric text, rounded to a whole number of Int (halves to the even
/// neighbour); Int is qint16 or quint32.
template <typename Int>
Int ReadWholeNumber(const PropertyBag &bag, const char *name, Int defaultValue);
/// Any saved number or numeric text; true when it is not 0.
bool ReadFlag(const PropertyBag &bag, const char *name, bool defaultValue);
/// A saved font only.
QFont ReadFont(const PropertyBag &bag, const char *name, const QFont &defaultValue);
/// Any saved value that reads as text.
QString ReadText(const PropertyBag &bag, const char *name, const QString &defaultValue);
/// A saved text whose leading number fits a double, as a number box holds it ("12abc").
QString ReadNumberText(const PropertyBag &bag, const char *name, const QString &defaultValue);

/// Writes value under name, or leaves it out when it equals defaultValue.
template <typename T>
void Write(PropertyBag &bag, const char *name, const T &value, const T &defaultValue)
{
    bag.WriteProperty(QLatin1String(name), QVariant::fromValue(value),
                      QVariant::fromValue(defaultValue));
}

} // namespace KorvaleAddin::SavedProperties
