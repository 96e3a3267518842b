#pragma once

#include <KorvaleAddin/CallType.h>
#include <KorvaleAddin/MessageAnswering.h>
#include <KorvaleAddin/PropertyBag.h>
#include <KorvaleAddin/korvaleaddin_export.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

/// \file
/// Hosting the library's public controls by name: HostedControl, CreateControl, CallByName
/// MemberDescription and SetMessageAnswering, for a launcher that links the library.

namespace KorvaleAddin {

/**
 * A public control of the library, as a launcher hosts it.
 *
 * The container creates the control (CreateControl), then hands it its saved
 * properties: InitProperties for an instance placed for the first time, else
 * ReadProperties with the bag it saved before. When propertyChanged is emitted the
 * container should save again, calling WriteProperties with a fresh bag.
 * @code
 * KorvaleAddin::HostedControl *control = KorvaleAddin::CreateControl("KorvaleAddin.TaLmIrE", page);
 * if (saved.isEmpty())
 *     control->InitProperties();
 * else
 *     control->ReadProperties(KorvaleAddin::PropertyBag::FromByteArray(saved));
 * QObject::connect(control, &KorvaleAddin::HostedControl::propertyChanged, [&] {
 *     KorvaleAddin::PropertyBag bag;
 *     control->WriteProperties(bag);
 *     saved = bag.ToByteArray();
 * });
 * @endcode
 */
class KORVALEADDIN_EXPORT HostedControl : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Sets up an instance that has no saved properties yet.
    virtual void InitProperties() {}
    /// Takes the saved properties from bag; names not in bag get their defaults.
    virtual void ReadProperties(const PropertyBag &bag) = 0;
    /// Writes the saved properties into bag, each with its default.
    virtual void WriteProperties(PropertyBag &bag) const = 0;

Q_SIGNALS:
    /// The saved property name changed, so the container should save the control again.
    void propertyChanged(const QString &name);
};

/**
 * Creates the public control registered under name ("KorvaleAddin.TaLmIrE",
 * "KorvaleAddin.KorvaleNumberBox"); names match without regard to case.
 * Throws Error (CantCreateObject) for any other name. (A launcher that loads the
 * add-in plugin instead of linking the library calls AddinPlugin::CreateControl, which
 * returns errors as values.)
 */
KORVALEADDIN_EXPORT HostedControl *CreateControl(const QString &name, QWidget *parent = nullptr);

/// The names that CreateControl takes, as the controls registered them, in alphabetical
/// order. (AddinPlugin::ControlNames gives the same.)
/// @since 0.2.0
KORVALEADDIN_EXPORT QStringList ControlNames();

/**
 * Calls a member of control by its name, as a container's automation call does. Errors
 * are thrown; AddinPlugin::CallByName is the same call with errors as values.
 *
 * Member names match without regard to case, and a control's own member wins over one of
 * the same letters in a class it derives from (its "Enabled" over QWidget's "enabled",
 * however the caller writes it). A Q_INVOKABLE member is chosen by the
 * number of arguments (a member with default arguments offers each shorter form).
 * Each argument is converted to its parameter's type; whole-number parameters take
 * numbers rounded half to even. A parameter taken by non-const reference (QString &,
 * bool &, QVariant & ...) is written back into args, so the member's changes reach the
 * caller. The result is the member's return value, or the property's value for Get,
 * and an invalid QVariant otherwise.
 *
 * A property that forms and Qt Designer edit as int while callers by name see a 16-bit
 * number names that type in a class-info entry "Type:" followed by the property's name,
 * and CallByName gives, takes and range-checks the property's value in that type:
 * @code
 * Q_PROPERTY(int Min READ Min WRITE setMin NOTIFY MinChanged)
 * Q_CLASSINFO("Type:Min", "qint16")
 * @endcode
 *
 * Errors: an unknown member (or a Let of a read-only property) is Error
 * ObjectDoesntSupportProperty; a wrong number of arguments is InvalidProcedureCall; an
 * argument that does not convert is TypeMismatch, one out of its whole-number type's
 * range Overflow. An error thrown by the member itself reaches the caller unchanged.
 * @code
 * QVariantList args{QStringLiteral("Arena")};
 * CallByName(addin, "AddItem", CallType::Method, args);
 * QString text = CallByName(addin, "MODDir", CallType::Get).toString();
 * @endcode
 */
KORVALEADDIN_EXPORT QVariant CallByName(QObject &control, const QString &member, CallType type,
                                        QVariantList &args);
/**
 * The texts of the message boxes that the last member called by name (CallByName) showed
 * its user, who answered them (MessageAnswering::ByUser), in the order they were shown;
 * empty when it showed none. A member tells of some failures only so, as StartGame of a
 * roster it could not write ("Error writing 'botnames.cfg'") while the call itself
 * succeeds: a launcher whose user reads the boxes learns of them here, without reading the
 * screen.
 * @code
 * KorvaleAddin::CallByName(*page, "StartGame", KorvaleAddin::CallType::Method);
 * if (!KorvaleAddin::MessagesShownByLastCall().isEmpty())
 *     return; // the user has been told why; the game is not started
 * @endcode
 * @since 0.2.0
 */
KORVALEADDIN_EXPORT QStringList MessagesShownByLastCall();

/// CallByName for arguments that the caller does not read back.
inline QVariant CallByName(QObject &control, const QString &member, CallType type,
                           QVariantList &&args = {})
{
    return CallByName(control, member, type, args);
}

/**
 * The description that control publishes for member, empty when it publishes none.
 *
 * A control publishes a description with one class-info entry per member, keyed
 * "Description:" followed by the member's name:
 * @code
 * Q_CLASSINFO("Description:SaveData", "Save's the data for this control")
 * @endcode
 * Member names match without regard to case; the text is UTF-8.
 */
KORVALEADDIN_EXPORT QString MemberDescription(const QObject &control, const QString &member);

/**
 * Chooses who answers the library's message boxes and dialogs, for the whole application,
 * from the next one on (see MessageAnswering). Under MessageAnswering::Unattended a member
 * called directly rather than by name still completes, and the texts nobody read are only
 * logged; call it by name (CallByName) to have them as its error. A launcher that loads the
 * add-in plugin chooses through AddinAnswering (AddinPlugin.h) instead.
 * @code
 * KorvaleAddin::SetMessageAnswering(KorvaleAddin::MessageAnswering::Unattended);
 * KorvaleAddin::CallByName(*page, "StartGame", KorvaleAddin::CallType::Method); // may throw 1000
 * @endcode
 * @since 0.2.0
 */
KORVALEADDIN_EXPORT void SetMessageAnswering(MessageAnswering answering);

} // namespace KorvaleAddin
