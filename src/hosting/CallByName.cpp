#include <KorvaleAddin/ControlHosting.h>

#include "MessageBox.h"
#include "common/Numbers.h"
#include "common/StandardErrors.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QScopeGuard>
#include <optional>
#include <vector>

namespace KorvaleAddin {

namespace {

// The message boxes that the last call by name showed its user (MessagesShownByLastCall).
QStringList g_shownByLastCall;

bool SameName(QByteArrayView name, const QString &member)
{
    return QString::fromUtf8(name).compare(member, Qt::CaseInsensitive) == 0;
}

constexpr QMetaType kVariantType = QMetaType::fromType<QVariant>();

/// value converted to type; an empty value becomes the type's default, as an empty
/// variant does on the platform.
QVariant Convert(const QVariant &value, QMetaType type)
{
    if (!type.isValid())
        throw StandardErrors::TypeMismatch();
    if (!value.isValid())
        return QVariant(type);
    if (value.metaType() == type)
        return value;
    QVariant converted = value;
    // Whole-number parameters take numbers as the platform's conversions do: rounded half to
    // even, and refused when out of the type's range rather than wrapped.
    if (const auto range = Numbers::WholeNumberRangeOf(type)) {
        if (!converted.convert(QMetaType::fromType<double>()))
            throw StandardErrors::TypeMismatch();
        const std::optional<double> whole = Numbers::ToWhole(converted.toDouble(), *range);
        if (!whole)
            throw StandardErrors::Overflow();
        converted = QVariant(*whole);
    }
    if (!converted.convert(type))
        throw StandardErrors::TypeMismatch();
    return converted;
}

// A member's own error must reach the caller without unwinding through Qt's library code.
// So the member is reached through the dispatcher that moc generated for the class that
// declares it, called directly: the only frame between the member and CallByName is that
// dispatcher, compiled together with the member.
void Dispatch(QObject &control, const QMetaObject &declaring, QMetaObject::Call call, int index,
              void **argv)
{
    if (!declaring.d.static_metacall)
        throw StandardErrors::ObjectDoesntSupportProperty();
    declaring.d.static_metacall(&control, call, index, argv);
}

/// Where a dispatcher reads or writes a value of type that holder holds.
void *DataOf(QVariant &holder, QMetaType type)
{
    return type == kVariantType ? static_cast<void *>(&holder) : holder.data();
}

/// The index of the entry named member among count entries of a meta-object's table (its
/// properties, methods or class infos), where name(i) is entry i's name and takes(i), where
/// given, tells whether it answers the call; -1 for none. Every member is found by name here, in
/// one order: the most derived class first, so that a control's "Enabled" wins over QWidget's
/// "enabled" in whatever case the caller writes it.
template <typename Name, typename Takes = bool (*)(int)>
int Named(
    int count, const QString &member, Name name, Takes takes = [](int) { return true; })
{
    for (int i = count - 1; i >= 0; --i) {
        if (SameName(name(i), member) && takes(i))
            return i;
    }
    return -1;
}

QMetaProperty PropertyNamed(const QMetaObject &meta, const QString &member)
{
    const int index =
        Named(meta.propertyCount(), member, [&](int i) { return meta.property(i).name(); });
    return index < 0 ? QMetaProperty() : meta.property(index);
}

/// The public Q_INVOKABLE member named member that takes count arguments (a member with
/// default arguments appears once per form); throws ObjectDoesntSupportProperty where none
/// has the name, InvalidProcedureCall where no form of it takes count arguments.
QMetaMethod MethodNamed(const QMetaObject &meta, const QString &member, qsizetype count)
{
    const auto name = [&](int i) { return meta.method(i).name(); };
    const auto invokable = [&](int i) {
        const QMetaMethod method = meta.method(i);
        return method.methodType() == QMetaMethod::Method && method.access() == QMetaMethod::Public;
    };
    const int index = Named(meta.methodCount(), member, name, [&](int i) {
        return invokable(i) && meta.method(i).parameterCount() == count;
    });
    if (index >= 0)
        return meta.method(index);
    throw Named(meta.methodCount(), member, name, invokable) >= 0
        ? StandardErrors::InvalidProcedureCall()
        : StandardErrors::ObjectDoesntSupportProperty();
}

/// The type that callers by name give and get for property, when the control names one narrower
/// than the property's own: forms and Designer edit whole numbers as int, while the control's
/// automation interface keeps them at 16 bits. Invalid when the control names none.
QMetaType CallerType(const QObject &control, const QMetaProperty &property)
{
    const QMetaObject &meta = *control.metaObject();
    const int index = meta.indexOfClassInfo(QByteArray("Type:") + property.name());
    return index < 0 ? QMetaType() : QMetaType::fromName(meta.classInfo(index).value());
}

/// True where the control keeps property's number as a text (the number box's Value), which it
/// names with a class info "NumberText:" and the property's name.
bool HoldsNumberAsText(const QObject &control, const QMetaProperty &property)
{
    return control.metaObject()->indexOfClassInfo(QByteArray("NumberText:") + property.name()) >= 0;
}

QVariant ReadProperty(QObject &control, const QMetaProperty &property)
{
    const QMetaType type = property.metaType();
    if (!type.isValid())
        throw StandardErrors::TypeMismatch();
    QVariant value = type == kVariantType ? QVariant() : QVariant(type);
    int status = -1;
    int flags = 0;
    void *argv[] = {DataOf(value, type), nullptr, &status, &flags};
    Dispatch(control, *property.enclosingMetaObject(), QMetaObject::ReadProperty,
             property.relativePropertyIndex(), argv);
    const QMetaType callerType = CallerType(control, property);
    return callerType.isValid() ? Convert(value, callerType) : value;
}

void WriteProperty(QObject &control, const QMetaProperty &property, const QVariant &value)
{
    const QMetaType type = property.metaType();
    QVariant converted = value;
    if (type != kVariantType) {
        // In the caller's type first, so that a number too big for it overflows.
        if (const QMetaType callerType = CallerType(control, property); callerType.isValid())
            converted = Convert(converted, callerType);
        converted = Convert(converted, type);
    }
    // A number that no double holds is an overflow, as a number given as a number would be,
    // and the control never sees it.
    if (HoldsNumberAsText(control, property))
        Numbers::LeadingValue(converted.toString());
    int status = -1;
    int flags = 0;
    void *argv[] = {DataOf(converted, type), nullptr, &status, &flags};
    Dispatch(control, *property.enclosingMetaObject(), QMetaObject::WriteProperty,
             property.relativePropertyIndex(), argv);
}

struct Parameter
{
    QMetaType type;
    bool byReference;
};

Parameter ParameterOf(const QMetaMethod &method, int index)
{
    // moc records no type for a non-const reference parameter; its name still says it.
    const QByteArray name = method.parameterTypeName(index);
    if (name.endsWith('&'))
        return {QMetaType::fromName(name.chopped(1)), true};
    return {method.parameterMetaType(index), false};
}

QVariant Invoke(QObject &control, const QMetaMethod &method, QVariantList &args)
{
    const QMetaType returnType = method.returnMetaType();
    const bool returnsValue = returnType.id() != QMetaType::Void;
    if (returnsValue && !returnType.isValid())
        throw StandardErrors::TypeMismatch();

    // values[0] takes the result, the others the arguments, all converted before the
    // member runs; the vector is sized once, so the pointers into it stay valid.
    const qsizetype count = args.size();
    std::vector<Parameter> parameters;
    std::vector<QVariant> values(count + 1);
    std::vector<void *> argv(count + 1, nullptr);
    if (returnsValue) {
        values[0] = returnType == kVariantType ? QVariant() : QVariant(returnType);
        argv[0] = DataOf(values[0], returnType);
    }
    for (qsizetype i = 0; i < count; ++i) {
        const Parameter parameter = ParameterOf(method, int(i));
        parameters.push_back(parameter);
        values[i + 1] = parameter.type == kVariantType ? args[i] : Convert(args[i], parameter.type);
        argv[i + 1] = DataOf(values[i + 1], parameter.type);
    }

    Dispatch(control, *method.enclosingMetaObject(), QMetaObject::InvokeMetaMethod,
             method.relativeMethodIndex(), argv.data());

    for (qsizetype i = 0; i < count; ++i) {
        if (parameters[i].byReference)
            args[i] = values[i + 1];
    }
    return values[0];
}

QVariant CallMember(QObject &control, const QString &member, CallType type, QVariantList &args)
{
    const QMetaObject &meta = *control.metaObject();
    if (type == CallType::Let) {
        const QMetaProperty property = PropertyNamed(meta, member);
        if (!property.isWritable())
            throw StandardErrors::ObjectDoesntSupportProperty();
        if (args.size() != 1)
            throw StandardErrors::InvalidProcedureCall();
        WriteProperty(control, property, args.front());
        return QVariant();
    }
    // A read without arguments is the property's where there is one, else a method's.
    if (type == CallType::Get && args.isEmpty()) {
        if (const QMetaProperty property = PropertyNamed(meta, member); property.isReadable())
            return ReadProperty(control, property);
    }
    return Invoke(control, MethodNamed(meta, member, args.size()), args);
}

} // namespace

QVariant CallByName(QObject &control, const QString &member, CallType type, QVariantList &args)
{
    // A caller by name may have no user to tell: what the member could only show, it gets
    // as the call's error. What the user was shown, the caller may ask for afterwards.
    const UnansweredMessages messages;
    const auto keepShown = qScopeGuard([&] { g_shownByLastCall = messages.Shown(); });
    QVariant result = CallMember(control, member, type, args);
    if (!messages.Texts().isEmpty())
        throw Error(ErrorNumber::MessageUnanswered, messages.Texts().join(u'\n'));
    return result;
}

QStringList MessagesShownByLastCall()
{
    return g_shownByLastCall;
}

QString MemberDescription(const QObject &control, const QString &member)
{
    const QMetaObject &meta = *control.metaObject();
    const int index = Named(meta.classInfoCount(), QStringLiteral("Description:") + member,
                            [&](int i) { return meta.classInfo(i).name(); });
    return index < 0 ? QString() : QString::fromUtf8(meta.classInfo(index).value());
}

} // namespace KorvaleAddin
