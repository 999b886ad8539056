#pragma once

#include <QTableWidget>

class ApplicationExtended_Interface;

// The amplifier channels that no cabinet uses and the problems found in the
// amplifier configuration, one read-only text per row, as the amplifiers
// manager last computed them. The list keeps nothing of its own: it refills
// itself whenever the manager reports a new list and after every reset.
class VeloxUnusedChannelsWidget : public QTableWidget
{
    Q_OBJECT

public:
    VeloxUnusedChannelsWidget(ApplicationExtended_Interface* app, QWidget* parent);

    void SetupUi();

public slots:
    void OnContentUpdateRequested();

private:
    ApplicationExtended_Interface* m_app = nullptr;
};
