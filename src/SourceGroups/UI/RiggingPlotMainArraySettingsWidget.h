#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class MainArrayController;

class RiggingPlotMainArraySettingsWidget : public QWidget
{
    Q_OBJECT

public:
    RiggingPlotMainArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    void SetMainArrays(const QList<QSharedPointer<MainArrayController>>& mainArrays);
    void SetRelativeEditing(bool relative);

private:
    int m_count = 0;
    bool m_relative = false;
};
