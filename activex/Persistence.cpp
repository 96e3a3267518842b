#include "Persistence.h"

#include "Automation.h"
#include "Variants.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/Error.h>
#include <KorvaleAddin/PropertyBag.h>

#include <QMetaProperty>

namespace KorvaleAddin::ActiveX::Persistence {

namespace {

/// Reads size bytes from stream into bytes; false when the stream ends before.
bool ReadAll(IStream &stream, void *bytes, ULONG size)
{
    ULONG read = 0;
    return SUCCEEDED(stream.Read(bytes, size, &read)) && read == size;
}

bool WriteAll(IStream &stream, const void *bytes, ULONG size)
{
    ULONG written = 0;
    return SUCCEEDED(stream.Write(bytes, size, &written)) && written == size;
}

} // namespace

QStringList SavedNames(const QObject &control)
{
    const QMetaObject *meta = control.metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isWritable())
            names.append(QLatin1String(property.name()));
    }
    return names;
}

HRESULT Load(HostedControl &control, IPropertyBag &bag, IErrorLog *log)
{
    try {
        PropertyBag saved;
        for (const QString &name : SavedNames(control)) {
            VARIANT value;
            VariantInit(&value);
            if (SUCCEEDED(bag.Read(reinterpret_cast<LPCOLESTR>(name.utf16()), &value, log))) {
                const QVariant read = PropertyValue(control, name, FromVariant(value));
                if (read.isValid())
                    saved.WriteProperty(name, read);
            }
            VariantClear(&value);
        }
        control.ReadProperties(saved);
        return S_OK;
    } catch (const Error &error) {
        return ResultOf(error);
    }
}

HRESULT Save(const HostedControl &control, IPropertyBag &bag)
{
    try {
        PropertyBag saved;
        control.WriteProperties(saved);
        for (const QString &name : saved.Names()) {
            VARIANT value = ToVariant(saved.ReadProperty(name));
            const HRESULT written = bag.Write(reinterpret_cast<LPCOLESTR>(name.utf16()), &value);
            VariantClear(&value);
            if (FAILED(written))
                return written;
        }
        return S_OK;
    } catch (const Error &error) {
        return ResultOf(error);
    }
}

HRESULT Load(HostedControl &control, IStream &stream)
{
    quint32 size = 0;
    if (!ReadAll(stream, &size, sizeof(size)))
        return STG_E_READFAULT;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!ReadAll(stream, bytes.data(), size))
        return STG_E_READFAULT;
    try {
        control.ReadProperties(PropertyBag::FromByteArray(bytes));
        return S_OK;
    } catch (const Error &error) {
        return ResultOf(error);
    }
}

HRESULT Save(const HostedControl &control, IStream &stream)
{
    try {
        PropertyBag saved;
        control.WriteProperties(saved);
        const QByteArray bytes = saved.ToByteArray();
        const quint32 size = quint32(bytes.size());
        if (!WriteAll(stream, &size, sizeof(size)) || !WriteAll(stream, bytes.constData(), size))
            return STG_E_WRITEFAULT;
        return S_OK;
    } catch (const Error &error) {
        return ResultOf(error);
    }
}

ULARGE_INTEGER SizeMax(const HostedControl &control)
{
    PropertyBag saved;
    control.WriteProperties(saved);
    ULARGE_INTEGER size;
    size.QuadPart = sizeof(quint32) + quint64(saved.ToByteArray().size());
    return size;
}

} // namespace KorvaleAddin::ActiveX::Persistence
