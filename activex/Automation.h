#pragma once

#include "Contract.h"

#include <QHash>
#include <QList>
#include <QString>
#include <oaidl.h>
#include <span>
#include <vector>

class QObject;

namespace KorvaleAddin {
class Error;
}

namespace KorvaleAddin::ActiveX {

/// The kind of a contract's member as the type library gives it, and as IDispatch's flags.
constexpr INVOKEKIND InvokeKind(Contract::Kind kind)
{
    switch (kind) {
    case Contract::Kind::Get:
        return INVOKE_PROPERTYGET;
    case Contract::Kind::Let:
        return INVOKE_PROPERTYPUT;
    case Contract::Kind::Set:
        return INVOKE_PROPERTYPUTREF;
    case Contract::Kind::Method:
    case Contract::Kind::Event:
        break;
    }
    return INVOKE_FUNC;
}

/**
 * The members of one control's dual interface as its contract gives them, called on the
 * control through the library's call by name: one path for IDispatch and for the vtable,
 * so both reach the same member in the same way. The table from an id, or a place of the
 * vtable, to a member is made once, with the object. Arguments are converted to the types the
 * contract gives before the member runs, so a member that is refused an argument
 * has done nothing; an argument by reference is written back only when the member changed
 * it. Errors come back as automation's: the member's error number in the control facility
 * with its description.
 */
class Automation
{
public:
    /// members: the contract's, in the vtable's order; info: the dual interface's type
    /// information, which finds an id by its name as containers expect.
    Automation(std::span<const Contract::Member> members, ITypeInfo *info, const QString &source);
    Automation(const Automation &) = delete;
    Automation &operator=(const Automation &) = delete;
    ~Automation();

    HRESULT IdsOfNames(LPOLESTR *names, UINT count, DISPID *ids) const;
    /// IDispatch::Invoke on control.
    HRESULT Invoke(QObject &control, DISPID id, WORD flags, DISPPARAMS *params, VARIANT *result,
                   EXCEPINFO *exception, UINT *argumentError) const;
    /// A call from the vtable of the member at place: args in the member's own order,
    /// references where it takes them; an error is handed on through SetErrorInfo.
    HRESULT Call(QObject &control, int place, VARIANT *args, UINT count, VARIANT *result) const;
    /// The type that the property name takes when written (VT_UI4 for a colour); VT_EMPTY
    /// where the interface has no such property.
    VARTYPE WrittenType(const QString &name) const;

    /// The dual interface, as error information names it.
    const GUID &Interface() const { return m_interface; }
    /// The ProgID that error information names as the source.
    const QString &Source() const { return m_source; }

private:
    struct Parameter
    {
        VARTYPE type = VT_EMPTY; // VT_DISPATCH for an object, VT_VARIANT for any value
        bool byReference = false;
        bool optional = false;
    };
    /// One of a member's functions: the method, or a property's read, write or set.
    struct Function
    {
        INVOKEKIND kind = INVOKE_FUNC;
        QList<Parameter> parameters; // those the caller passes, the result not among them
    };
    struct Member
    {
        QString name;
        QList<Function> functions;

        const Function *Find(INVOKEKIND kind) const;
        /// The function that IDispatch::Invoke's flags ask for, given the value of a write.
        const Function *ForFlags(WORD flags, const VARIANT *written) const;
    };

    /// The first argument of args that a parameter of function cannot take at all, with the
    /// failure's code (an argument left out that is not optional, a reference of another
    /// type than the parameter's, a null reference); S_OK when there is none.
    static HRESULT Unfit(const Function &function, const VARIANT *args, UINT count, UINT *position);
    /// Calls member with args in their own order; a failure is an Error.
    void Run(QObject &control, const Member &member, const Function &function, VARIANT *args,
             UINT count, VARIANT *result) const;
    /// The error as automation's exception information.
    void Describe(const Error &error, EXCEPINFO &exception) const;

    ITypeInfo *m_info;
    GUID m_interface = GUID();
    QString m_source;
    QHash<DISPID, Member> m_members;
    /// Each place of the vtable's: its member and function in m_members.
    std::vector<std::pair<const Member *, const Function *>> m_places;
};

} // namespace KorvaleAddin::ActiveX
