#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class PointSourceGroup;

class PointSourceGroupSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    PointSourceGroupSettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    void SetPointSourceGroups(const QList<QSharedPointer<PointSourceGroup>>& groups);
    void SetConfigurationEditable(bool editable);
    void SetLayoutSectionVisible(bool visible);

signals:
    void ScrollToWidget(QWidget* widget, int xmargin, int ymargin);

private:
    int m_count = 0;
    bool m_configurationEditable = true;
    bool m_layoutSectionVisible = true;
};
