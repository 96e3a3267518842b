/*
 * Installs a Qt message handler for the lifetime of the object and stores the text of each
 * warning, finding the object through a static pointer because a handler is a plain function.
 */
#pragma once

#include <QStringList>
#include <QtGlobal>

/// Collects the warnings of Qt's message log while it lives.
class Warnings
{
public:
    Warnings()
    {
        // Set before the handler goes in, since Collect() dereferences it at the first warning;
        // the destructor undoes both in reverse order.
        s_current = this;
        m_previous = qInstallMessageHandler(&Collect);
    }
    ~Warnings()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    Warnings(const Warnings &) = delete;
    Warnings &operator=(const Warnings &) = delete;

    const QStringList &Texts() const { return m_texts; }

private:
    static void Collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg)
            s_current->m_texts.append(text);
    }

    static inline Warnings *s_current = nullptr;
    QStringList m_texts;
    QtMessageHandler m_previous = nullptr;
};
