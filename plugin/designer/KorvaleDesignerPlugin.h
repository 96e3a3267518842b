#pragma once

#include <QList>
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace KorvaleAddin {

/// One public control as Qt Designer's widget box and QUiLoader see it.
class DesignerControl : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    /// control: the control's class; objectName: the name a newly placed instance takes.
    DesignerControl(const QMetaObject &control, const QString &objectName, QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    QString domXml() const override;

private:
    /// The class name without its namespace, as in the control's header and picture files.
    QString ClassName() const;

    const QMetaObject &m_control;
    QString m_objectName;
};

/// The library's controls for Qt Designer (and QUiLoader, which loads the same plugins).
class DesignerControls : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetCollectionInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit DesignerControls(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface *> m_controls;
};

} // namespace KorvaleAddin
