#pragma once

#include <QAccessible>
#include <QLatin1String>

namespace KorvaleAddin {

/**
 * Has assistive technology see every Control through an Interface made as
 * Interface(Control &), in place of what Qt gives its base class. Call it whenever a
 * Control is made: only the first call installs the QAccessible factory.
 * @code
 * Slider::Slider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
 * {
 *     PresentAccessibleAs<Slider, AccessibleSlider>();
 * }
 * @endcode
 */
template <typename Control, typename Interface> void PresentAccessibleAs()
{
    // Removed again as the library goes, should a host unload it.
    static const struct Factory
    {
        Factory() { QAccessible::installFactory(&Make); }
        ~Factory() { QAccessible::removeFactory(&Make); }

        static QAccessibleInterface *Make(const QString &className, QObject *object)
        {
            if (className != QLatin1String(Control::staticMetaObject.className()))
                return nullptr;
            return new Interface(*static_cast<Control *>(object));
        }
    } factory;
}

} // namespace KorvaleAddin
