#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class PointSourceGroup;

class RiggingPlotPointSourceGroupSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    RiggingPlotPointSourceGroupSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    void SetPointSourceGroup(const QSharedPointer<PointSourceGroup>& group);

private:
    QSharedPointer<PointSourceGroup> m_group;
};
