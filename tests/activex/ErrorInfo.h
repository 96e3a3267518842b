#pragma once

// What the hosts of the ActiveX suites read of a failed call: the error information that the
// server hands to the calling thread.

#include <windows.h>

#include <oleauto.h>

#include <QString>

/// The description of the calling thread's error information, which it takes.
inline QString ErrorDescription()
{
    IErrorInfo *info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return {};
    BSTR description = nullptr;
    info->GetDescription(&description);
    info->Release();
    const QString text = QString::fromWCharArray(description, int(SysStringLen(description)));
    SysFreeString(description);
    return text;
}
