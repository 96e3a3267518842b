/*
 * Offers two of the library's controls to Qt Designer and QUiLoader. DesignerControls builds one
 * DesignerControl for each and hands out the list. A DesignerControl answers from its control's
 * static meta-object: the class name yields the header path, the picture path and the name to
 * create by, and the declared QString properties go into the XML. A control added to the list must
 * therefore have its header and bitmap named after its class.
 */
#include "KorvaleDesignerPlugin.h"

#include <KorvaleAddin/ControlHosting.h>
#include <KorvaleAddin/KorvaleNumberBox.h>
#include <KorvaleAddin/TaLmIrE.h>

#include <QIcon>
#include <QMetaProperty>

namespace KorvaleAddin {

// Only a reference to the meta-object is kept, so control must outlive this object, as a class's
// staticMetaObject does.
DesignerControl::DesignerControl(const QMetaObject &control, const QString &objectName,
                                 QObject *parent)
    : QObject(parent), m_control(control), m_objectName(objectName)
{
}

QString DesignerControl::ClassName() const
{
    // Takes what follows the last "::", so KorvaleAddin::KorvaleNumberBox gives KorvaleNumberBox.
    return QString::fromLatin1(m_control.className()).section(QStringLiteral("::"), -1);
}

QString DesignerControl::name() const
{
    return QString::fromLatin1(m_control.className());
}

QString DesignerControl::group() const
{
    return QStringLiteral("Korvale");
}

QString DesignerControl::toolTip() const
{
    return QString::fromUtf8(
        m_control.classInfo(m_control.indexOfClassInfo("Description")).value());
}

QString DesignerControl::whatsThis() const
{
    return toolTip();
}

QString DesignerControl::includeFile() const
{
    return QStringLiteral("KorvaleAddin/%1.h").arg(ClassName());
}

QIcon DesignerControl::icon() const
{
    return QIcon(QStringLiteral(":/KorvaleAddin/designer/%1.bmp").arg(ClassName()));
}

bool DesignerControl::isContainer() const
{
    return false;
}

QWidget *DesignerControl::createWidget(QWidget *parent)
{
    // Designer and QUiLoader create every instance here, a placed one before its saved
    // properties arrive from the form, so each starts as a new instance.
    HostedControl *control = CreateControl(QStringLiteral("KorvaleAddin.") + ClassName(), parent);
    control->InitProperties();
    return control;
}

QString DesignerControl::domXml() const
{
    // The controls' texts are data (a folder, a number), never words to translate.
    QString textProperties;
    // Starting at propertyOffset limits the list to properties the class declares itself and
    // leaves out inherited ones such as QWidget's styleSheet.
    for (int i = m_control.propertyOffset(); i < m_control.propertyCount(); ++i) {
        const QMetaProperty property = m_control.property(i);
        if (property.metaType() == QMetaType::fromType<QString>()) {
            textProperties += QStringLiteral("<stringpropertyspecification name=\"%1\" "
                                             "notr=\"true\" type=\"singleline\"/>")
                                  .arg(QLatin1String(property.name()));
        }
    }
    return QStringLiteral("<ui language=\"c++\">"
                          "<widget class=\"%1\" name=\"%2\"/>"
                          "<customwidgets><customwidget><class>%1</class>"
                          "<propertyspecifications>%3</propertyspecifications>"
                          "</customwidget></customwidgets>"
                          "</ui>")
        .arg(name(), m_objectName, textProperties);
}

// Each entry has this object as its parent and is deleted with it; the list holds plain pointers.
DesignerControls::DesignerControls(QObject *parent)
    : QObject(parent),
      m_controls{
          new DesignerControl(TaLmIrE::staticMetaObject, QStringLiteral("modOptions"), this),
          new DesignerControl(KorvaleNumberBox::staticMetaObject, QStringLiteral("nbNumber"), this),
      }
{
}

QList<QDesignerCustomWidgetInterface *> DesignerControls::customWidgets() const
{
    return m_controls;
}

} // namespace KorvaleAddin
