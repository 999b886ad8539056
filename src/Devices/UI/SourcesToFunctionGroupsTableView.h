#pragma once

#include <QTableWidget>

class ApplicationExtended_Interface;

// The project's source groups with the function group each belongs to.
// For now it lists the groups' names and function groups.
class SourcesToFunctionGroupsTableView : public QTableWidget
{
    Q_OBJECT

public:
    SourcesToFunctionGroupsTableView(ApplicationExtended_Interface* application, QWidget* parent);

public slots:
    void Refresh();

private:
    ApplicationExtended_Interface* m_application = nullptr;
};
