// A host that already runs Qt without widgets, as a console tool or a QML program does, with
// the same Qt DLLs as the server: it asks for each control and must get a failure that says
// why, and go on. The server is loaded from beside this program, with nothing registered.
//
// activex_qt_host core|gui: the host's application is a QCoreApplication or a QGuiApplication.
// Each check prints one line; the program ends with the number that failed.

#include <windows.h>

#include <initguid.h>

#include "ErrorInfo.h"
#include "KorvaleAddin_h.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    const bool gui = argc == 2 && qstrcmp(argv[1], "gui") == 0;
    std::unique_ptr<QCoreApplication> application(gui ? new QGuiApplication(argc, argv)
                                                      : new QCoreApplication(argc, argv));
    CoInitialize(nullptr);
    const QString path = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/KorvaleAddin.ocx"));
    const HMODULE server = LoadLibraryExW(reinterpret_cast<const wchar_t *>(path.utf16()), nullptr,
                                          LOAD_WITH_ALTERED_SEARCH_PATH);
    const auto getClassObject =
        server ? reinterpret_cast<HRESULT(STDAPICALLTYPE *)(REFCLSID, REFIID, void **)>(
                     reinterpret_cast<void (*)()>(GetProcAddress(server, "DllGetClassObject")))
               : nullptr;
    if (!getClassObject) {
        std::printf("FAILED: the server does not load from %ls\n",
                    reinterpret_cast<const wchar_t *>(path.utf16()));
        return 1;
    }
    int failures = 0;
    for (const CLSID *id : {&CLSID_TaLmIrE, &CLSID_KorvaleNumberBox}) {
        IClassFactory *factory = nullptr;
        void *object = nullptr;
        HRESULT made = getClassObject(*id, IID_IClassFactory, reinterpret_cast<void **>(&factory));
        if (SUCCEEDED(made)) {
            made = factory->CreateInstance(nullptr, IID_IUnknown, &object);
            factory->Release();
        }
        const QString why = ErrorDescription();
        const bool refused =
            made == CO_E_NOT_SUPPORTED && !object && why.contains(QLatin1String("QApplication"));
        std::printf("%s: CreateInstance in a %s host: 0x%08lX, \"%s\"\n", refused ? "ok" : "FAILED",
                    application->metaObject()->className(), static_cast<unsigned long>(made),
                    qPrintable(why));
        failures += refused ? 0 : 1;
        if (object)
            static_cast<IUnknown *>(object)->Release();
    }
    // The host goes on: its own application still runs its loop.
    QMetaObject::invokeMethod(application.get(), &QCoreApplication::quit, Qt::QueuedConnection);
    application->exec();
    std::printf("qt host: %d failed\n", failures);
    return failures;
}
