#include <KorvaleAddin/PropertyBag.h>

#include "SavedProperties.h"
#include "common/Numbers.h"
#include "common/StandardErrors.h"
#include "files/PlainFile.h"

#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <cmath>
#include <optional>
#include <utility>

namespace KorvaleAddin {

namespace {

// Marks the bytes as a property bag, so that other bytes are refused rather than misread.
constexpr quint32 BagMagic = 0x4B504231; // "KPB1"
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

Error NotAPropertyBag()
{
    return StandardErrors::InvalidPropertyValue(
        QStringLiteral("The saved properties are damaged or of another kind"));
}

// The kinds of value a control's property has, and the only ones a bag keeps: reading any
// other kind from saved bytes would hand them to whichever of Qt's stream readers they name,
// and some of those trust a count in the bytes.
bool IsKeptType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QFont:
        return true;
    default:
        return false;
    }
}

// Qt reads a saved font's family list by first making room for as many names as its count
// says, so a damaged count asks for gigabytes; and it writes a font by its first family, so
// a font read without one cannot be saved again. A font keeps one name at least, and each
// name takes four bytes at least: any other count is damage. The stream version fixes the
// fields before it.
bool FontFamiliesAreWhole(QDataStream &in)
{
    constexpr int FieldsAfterStyleName = 31; // sizes, hints, weight, bits, stretch, spacing
    QString family;
    QString styleName;
    quint32 count = 0;
    in >> family >> styleName;
    in.skipRawData(FieldsAfterStyleName);
    in >> count;
    return in.status() == QDataStream::Ok && count >= 1 &&
           count <= in.device()->bytesAvailable() / 4;
}

// The next value of in, checked to be of a kept kind before Qt reads it.
QVariant ReadValue(QDataStream &in)
{
    QIODevice &device = *in.device();
    const qint64 start = device.pos();
    quint32 typeId = 0;
    qint8 isNull = 0;
    in >> typeId >> isNull;
    const bool readable =
        IsKeptType(int(typeId)) && (typeId != QMetaType::QFont || FontFamiliesAreWhole(in));
    if (in.status() != QDataStream::Ok || !readable)
        throw NotAPropertyBag();
    device.seek(start);
    QVariant value;
    in >> value;
    return value;
}

} // namespace

class PropertyBag::Private : public QSharedData
{
public:
    qsizetype IndexOf(const QString &name) const
    {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries[i].first.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QList<std::pair<QString, QVariant>> entries;
};

PropertyBag::PropertyBag() : d(new Private) {}
PropertyBag::PropertyBag(const PropertyBag &other) = default;
PropertyBag &PropertyBag::operator=(const PropertyBag &other) = default;
PropertyBag::~PropertyBag() = default;

bool operator==(const PropertyBag &a, const PropertyBag &b)
{
    return a.d->entries == b.d->entries;
}

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &defaultValue) const
{
    const qsizetype index = d->IndexOf(name);
    return index < 0 ? defaultValue : d->entries[index].second;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &value,
                                const QVariant &defaultValue)
{
    const qsizetype index = d->IndexOf(name);
    if (value == defaultValue) {
        if (index >= 0)
            d->entries.removeAt(index);
        return;
    }
    if (!IsKeptType(value.metaType().id()))
        throw StandardErrors::InvalidPropertyValue(
            QStringLiteral("Invalid property value: a property cannot keep a value of type %1")
                .arg(QLatin1String(value.metaType().name())));
    if (index >= 0) {
        d->entries[index].second = value;
    } else {
        d->entries.append({name, value});
    }
}

QStringList PropertyBag::Names() const
{
    QStringList names;
    for (const auto &entry : d->entries)
        names.append(entry.first);
    return names;
}

QByteArray PropertyBag::ToByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << BagMagic << quint32(d->entries.size());
    for (const auto &[name, value] : d->entries)
        out << name << value;
    return bytes;
}

PropertyBag PropertyBag::FromByteArray(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(StreamVersion);
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    if (in.status() != QDataStream::Ok || magic != BagMagic)
        throw NotAPropertyBag();
    PropertyBag bag;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        in >> name;
        if (in.status() != QDataStream::Ok || bag.d->IndexOf(name) >= 0)
            throw NotAPropertyBag();
        const QVariant value = ReadValue(in);
        if (in.status() != QDataStream::Ok)
            throw NotAPropertyBag();
        bag.d->entries.append({name, value});
    }
    if (!in.atEnd())
        throw NotAPropertyBag();
    return bag;
}

namespace SavedProperties {

namespace {

Error DoesNotFit(const char *name)
{
    return StandardErrors::InvalidPropertyValue(
        QStringLiteral("Invalid property value: the saved \"%1\" does not fit the property")
            .arg(QLatin1String(name)));
}

QVariant ReadSaved(const PropertyBag &bag, const char *name, const QVariant &defaultValue)
{
    return bag.ReadProperty(QLatin1String(name), defaultValue);
}

double ReadNumber(const PropertyBag &bag, const char *name, double defaultValue)
{
    bool ok = false;
    const double number = ReadSaved(bag, name, defaultValue).toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw DoesNotFit(name);
    return number;
}

} // namespace

template <typename Int> Int ReadWholeNumber(const PropertyBag &bag, const Property<Int> &property)
{
    const double number = ReadNumber(bag, property.name, property.byDefault);
    if (const std::optional<Int> whole = Numbers::ToWhole<Int>(number))
        return *whole;
    throw DoesNotFit(property.name);
}
template qint16 ReadWholeNumber(const PropertyBag &, const Property<qint16> &);
template quint32 ReadWholeNumber(const PropertyBag &, const Property<quint32> &);

bool ReadFlag(const PropertyBag &bag, const Property<bool> &property)
{
    return ReadNumber(bag, property.name, property.byDefault) != 0;
}

QFont ReadFont(const PropertyBag &bag, const Property<QFont> &property)
{
    const QVariant saved = ReadSaved(bag, property.name, QVariant::fromValue(property.byDefault));
    if (saved.metaType() != QMetaType::fromType<QFont>())
        throw DoesNotFit(property.name);
    return saved.value<QFont>();
}

QString ReadText(const PropertyBag &bag, const Property<QString> &property)
{
    const QVariant saved = ReadSaved(bag, property.name, property.byDefault);
    if (!saved.canConvert<QString>())
        throw DoesNotFit(property.name);
    return saved.toString();
}

QString ReadPathText(const PropertyBag &bag, const Property<QString> &property)
{
    const QString text = ReadText(bag, property);
    if (PlainFile::HoldsNul(text))
        throw StandardErrors::InvalidPropertyValue(
            QStringLiteral("Invalid property value: the saved \"%1\" holds a NUL character, "
                           "which no file or folder name can hold")
                .arg(QLatin1String(property.name)));
    return text;
}

QString ReadNumberText(const PropertyBag &bag, const Property<QString> &property)
{
    const QString text = ReadText(bag, property);
    try {
        Numbers::LeadingValue(text);
    } catch (const Error &) {
        throw DoesNotFit(property.name);
    }
    return text;
}

} // namespace SavedProperties

} // namespace KorvaleAddin
