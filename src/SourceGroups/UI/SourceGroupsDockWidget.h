#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/UI/DockWidget.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QSplitter;
class QTextEdit;
class SourceGroup_Abstract;
class TabDockWidget;

// The source groups of the project beside the pages that work on them: a
// list of the groups (the selection follows the project's selection both
// ways, a name is edited in place) under the tabs "Sources" and "Audio
// network devices", and in the default look the rigging comment below it,
// in a vertical splitter whose sizes are remembered per page while the
// program runs and kept in the user settings (group "UI/SourceGroupsDock")
// between runs. The main window holds one with the default look beside
// its pages; the home page holds one with the view look, the list alone.
class SourceGroupsDockWidget : public QWidget
{
    Q_OBJECT

public:
    // With a null application the widget stays empty.
    SourceGroupsDockWidget(
        ApplicationExtended_Interface* application, QWidget* parent, DockWidget::StyleType styleType);
    // Writes the sections' heights to the user settings, once the dock
    // has been shown (default look only).
    ~SourceGroupsDockWidget() override;

    // Starts editing the name of the first selected source group; nothing
    // without a selection.
    void RenameSelectedSourceGroup();
    // Shows or removes the warning icon on the audio-network devices' tab.
    void SetAudioNetworkingWarningState(bool warning);
    // Remembers the splitter's sizes for the page the application reports
    // as selected; the sources, alignment and 3D-plot pages share one
    // division.
    void StoreSplitterSizesOfSelectedView();
    // Lays the dock out for a page: the comments on the rigging plot only,
    // the remembered sizes once the dock has been shown.
    void UpdateToViewStyle(ApplicationExtended_Interface::ViewType view);

    DockWidget::StyleType GetStyleType() const;
    QSplitter* GetSplitter() const;
    TabDockWidget* GetTabDock() const;
    QListWidget* GetSourceTable() const;
    QStringList GetSourceGroupNames() const;
    bool IsAudioNetworkingWarningShown() const;
    // The sizes remembered for a page; empty when none are.
    QList<int> GetRememberedSizes(ApplicationExtended_Interface::ViewType view) const;

public slots:
    void OnApplicationReset();
    void OnSelectedViewChanged(ApplicationExtended_Interface::ViewType view);
    void OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& selected);
    void OnRiggingCommentChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetupUi();
    // The source list's height of the last run from the user settings
    // (half the splitter without one, never below 40 pixels).
    void ReadSplitterSizesFromUserSettings();
    void FillSourceTable();
    void OnSourceTableSelectionChanged();
    void OnSourceTableItemChanged(QListWidgetItem* item);
    void OnSourceGroupNameChanged(SourceGroup_Abstract* group);
    void OnCommentsTextEditChanged();
    QSharedPointer<SourceGroup_Abstract> GroupOfRow(int row) const;

    ApplicationExtended_Interface* m_application = nullptr;
    DockWidget::StyleType m_styleType = DockWidget::Dock;
    QSplitter* m_splitter = nullptr;
    TabDockWidget* m_tabDock = nullptr;
    QListWidget* m_sourceTable = nullptr;
    DockWidget* m_commentsDock = nullptr;
    QTextEdit* m_comments = nullptr;
    // Row by row, the groups the source table lists.
    QList<QWeakPointer<SourceGroup_Abstract>> m_listedGroups;
    QHash<ApplicationExtended_Interface::ViewType, QList<int>> m_sizesPerView;
    int m_storedListHeight = 0;
    bool m_shownOnce = false;
    bool m_warningShown = false;
};
