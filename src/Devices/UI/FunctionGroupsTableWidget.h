#pragma once

#include <QWidget>

class ApplicationExtended_Interface;
class FunctionGroupsTableView;
class PushButtonTrevalo;
class SourcesToFunctionGroupsTableView;
class TabDockWidget;

// The function groups of the project and the source groups assigned to
// them, on the devices page's second tab while Panorion is on; at most 16
// function groups.
class FunctionGroupsTableWidget : public QWidget
{
    Q_OBJECT

public:
    FunctionGroupsTableWidget(ApplicationExtended_Interface* application, QWidget* parent);

    static constexpr int MaximumFunctionGroups = 16;
    FunctionGroupsTableView* GetFunctionGroupsTable() const { return m_functionGroupsTable; }
    PushButtonTrevalo* GetAddButton() const { return m_add; }
    PushButtonTrevalo* GetRemoveButton() const { return m_remove; }

private slots:
    void OnBtnAddFunctionGroupClicked();
    void OnBtnRemoveFunctionGroupClicked() const;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    TabDockWidget* m_tabDock = nullptr;
    SourcesToFunctionGroupsTableView* m_sourcesTable = nullptr;
    FunctionGroupsTableView* m_functionGroupsTable = nullptr;
    PushButtonTrevalo* m_add = nullptr;
    PushButtonTrevalo* m_remove = nullptr;
};
