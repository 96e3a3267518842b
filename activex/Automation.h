#pragma once

#include <QHash>
#include <QString>
#include <oaidl.h>

class QObject;

namespace KorvaleAddin {
class Error;
}

namespace KorvaleAddin::ActiveX {

/**
 * The members of one dual interface as its type information describes them, called on a
 * control through the library's call by name: one path for IDispatch and for the vtable,
 * so both reach the same member in the same way. Errors come back as automation's: the
 * member's error number in the control facility (75 is 0x800A004B, which a script shows as
 * Err.Number 75) with its description.
 */
class Automation
{
public:
    /// info: the dual interface's type information, which names the members and their ids.
    Automation(ITypeInfo *info, const QString &source);
    Automation(const Automation &) = delete;
    Automation &operator=(const Automation &) = delete;
    ~Automation();

    HRESULT IdsOfNames(LPOLESTR *names, UINT count, DISPID *ids) const;
    /// IDispatch::Invoke on control.
    HRESULT Invoke(QObject &control, DISPID id, WORD flags, DISPPARAMS *params, VARIANT *result,
                   EXCEPINFO *exception, UINT *argumentError) const;
    /// A call from the vtable: args in the member's own order, references where it takes
    /// them; an error is handed on through SetErrorInfo.
    HRESULT Call(QObject &control, const wchar_t *name, INVOKEKIND kind, VARIANT *args, UINT count,
                 VARIANT *result) const;

private:
    struct Member
    {
        QString name;
        bool property = false;
        short minArguments = 0; // of a method; a property takes none to read, one to write
        short maxArguments = 0;
    };

    /// Calls member with args in their own order; a failure is an Error.
    void Run(QObject &control, const Member &member, INVOKEKIND kind, VARIANT *args, UINT count,
             VARIANT *result) const;
    /// The error as automation's exception information.
    void Describe(const Error &error, EXCEPINFO &exception) const;
    /// The error as the calling thread's error information, for a caller of the vtable.
    void Report(const Error &error) const;

    ITypeInfo *m_info;
    GUID m_interface = GUID();
    QString m_source;
    QHash<DISPID, Member> m_members;
};

/// The failure code that carries error's number: the control facility's, as scripts read it.
HRESULT ResultOf(const Error &error);

} // namespace KorvaleAddin::ActiveX
