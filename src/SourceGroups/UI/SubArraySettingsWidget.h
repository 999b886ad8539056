#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class SubArray;

class SubArraySettingsWidget : public QWidget
{
    Q_OBJECT

public:
    SubArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent);
    void SetSubArray(QSharedPointer<SubArray> subArray);
    void SetConfigurationEditable(bool editable);

signals:
    void ScrollToWidget(QWidget* widget, int xmargin, int ymargin);

private:
    QSharedPointer<SubArray> m_subArray;
    bool m_configurationEditable = true;
};
