#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/UI/DockWidget.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class AudioNetworkDevice_Abstract;
class AudioNetworkDeviceSettingsWidget;
class AudioNetworkDeviceTableView;
class C3dVenueViewWidget;
class MainArraySettingsWidget;
class MainArraySettingsWidgetMany;
class Menu;
class MixedSourceGroupsSettingsWidget;
class PointSourceGroupSettingsWidget;
class QAction;
class QFrame;
class QSplitter;
class QTextEdit;
class RiggingPlotMainArraySettingsWidget;
class RiggingPlotPointSourceGroupSettingsWidget;
class SourceGroup_Abstract;
class SourceGroupsDockTableView;
class SourceGroupsMultiEditingModeButtonsWidget;
class SourceGroupVeloxSettingsWidget;
class StackedWidget;
class SubArraySettingsWidget;
class SubArraySettingsWidgetMany;
class TabDockWidget;
class TriStateButton;
class ViewManager;
class VeloxUnusedChannelsWidget;

// The left-hand editing area: in one vertical splitter the source groups
// (with a second tab for the audio-network devices), the settings panel
// that fits the selection, a 3D venue view, the unused amplifier channels
// and the rigging comment; which sections show follows the page. The
// splitter's sizes are remembered per page while the program runs and
// one height per section is kept in the user settings (group
// "UI/SourceGroupsDock") between runs. The home page holds a second dock
// in the view look with the source list alone.
class SourceGroupsDockWidget : public QWidget
{
    Q_OBJECT

public:
    // The panels of the settings section, by their index in its stack.
    enum PanelIndex : int
    {
        PanelNone = -1,
        PanelMainArray = 0,
        PanelPointSourceGroups = 1,
        PanelSubArray = 2,
        PanelRiggingPlotMainArrays = 3,
        PanelRiggingPlotPointSourceGroup = 4,
        PanelRemoteControl = 5,
        PanelMixed = 6,
        PanelMainArrays = 7,
        PanelAudioNetworkDevice = 8,
        PanelSubArrays = 9,
        PanelCount = 10
    };

    // With a null application the widget stays empty.
    SourceGroupsDockWidget(
        ApplicationExtended_Interface* application, QWidget* parent, DockWidget::StyleType styleType);
    // Writes the sections' heights to the user settings, once the dock
    // has been shown (default look only).
    ~SourceGroupsDockWidget() override;

    void Update();
    // Starts editing the name of the first selected source group; nothing
    // without a selection.
    void RenameSelectedSourceGroup();
    void SetAudioNetworkingWarningState(bool warning);
    // Remembers the splitter's sizes for the page the application reports
    // as selected; the sources, alignment and 3D-plot pages share one
    // division.
    void StoreSplitterSizesOfSelectedView();
    void UpdateToViewStyle(ApplicationExtended_Interface::ViewType view);
    void UpdateToCurrentViewStyle();
    void ReadSplitterSizesFromUserSettings();
    // The splitter sizes the user settings give (40 pixels at least per
    // section). Where a key is absent the list gets the height its rows
    // need (ListHeightForRows), the venue view and the unused channels a
    // sixth of the splitter's size hint each, the settings panel the rest.
    QList<int> GetSizesFromUserSettings() const;
    // The height of the list with its header for the project's rows and
    // one row more, and never fewer rows than a project with a main array,
    // its fills and a SUB array has.
    int ListHeightForRows() const;
    // The list's height for the few rows it keeps at least when the
    // settings panel's fields take the rest of the dock (with an empty row
    // below them where they are all).
    int ListHeightBesideTheFields() const;
    // The height of the settings section that shows its panel's fields
    // without scrolling (0: folded or empty).
    int SettingsHeightForFields() const;
    // The heights with every section raised to its least height (0 for a
    // hidden one), each shortfall taken from the section with the most
    // above its own least; what no section can give stays short.
    static QList<int> RaiseToLeastHeights(QList<int> sizes, const QList<int>& least);
    void ShowSplitterWidget(QWidget* widget);
    void HideSplitterWidget(QWidget* widget);
    void UpdateCollapsedStates();
    // Once shown: a section the splitter squeezed below its heading (on a
    // small screen, or shown again with no height of its own), and the
    // list below the height given, get it back from the sections with the
    // most to spare; with fieldsFirst the settings panel also the height
    // its fields need (SettingsHeightForFields), as far as the others'
    // headings and the list's few rows leave it, and the list what the
    // fields leave of its rows.
    void GiveEveryShownSectionItsHeading(int listHeight = 0, bool fieldsFirst = false);
    // After the splitter has laid out the sections shown just now: the
    // shown panel lays its rows out for the dock's width, and every shown
    // section gets its heading (GiveEveryShownSectionItsHeading).
    // rememberedHeight: the splitter's height at the page's last visit, 0 for
    // none kept, -1 for the fields first.
    void LayOutShownPanelLater(int listHeight, int rememberedHeight);
    void AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group);

    // The panel for a kind of selection, on the rigging-plot page or
    // elsewhere; PanelNone for none.
    static int GetSourceGroupSettingsTab(SourceGroupSelectionType type, bool riggingPlot);
    // The heights after a section collapsed (or expanded) with its open
    // height: the candidates, top first, share what it frees (or gives
    // up), the last one the remainder; a candidate that would go negative
    // keeps its height.
    static QList<int> RedistributeCollapsedHeight(
        QList<int> sizes, const QList<int>& candidates, int section, bool collapsed, int openHeight, int minimumHeight);
    // 1: a collapsed section this high expands; -1: an open one collapses.
    static int CollapseChange(bool collapsed, int height);

    void SelectSources(const QList<QSharedPointer<SourceGroup_Abstract>>& sources);
    void SelectAudioNetworkDevice(AudioNetworkDevice_Abstract* device);
    void ShowSourceGroupSettingsDockWidget(int index, const QString& title);
    void UpdateSettingsDockTitle(const QString& title);

    DockWidget::StyleType GetStyleType() const;
    QSplitter* GetSplitter() const;
    TabDockWidget* GetTabDock() const;
    SourceGroupsDockTableView* GetSourceTable() const;
    DockWidget* GetSettingsDock() const;
    QString GetSettingsDockTitle() const;
    StackedWidget* GetPanelStack() const;
    SourceGroupsMultiEditingModeButtonsWidget* GetEditingModeSwitch() const;
    TriStateButton* GetMuteAllButton() const;
    QAction* GetConfigurationAction() const;
    QAction* GetLayoutAction() const;
    QWidget* GetRiggingWarning() const;
    QStringList GetSourceGroupNames() const;
    bool IsAudioNetworkingWarningShown() const;
    // The sizes remembered for a page; empty when none are.
    QList<int> GetRememberedSizes(ApplicationExtended_Interface::ViewType view) const;

public slots:
    void OnActionReducedConfigurationModeToggled(bool checked);
    void OnActionSettingsDockHideLayoutSectionToggled(bool checked);
    void OnApplicationReset();
    void OnCommentsTextEditChanged();
    void OnDockWidgetCollapsedChanged(bool collapsed, QSize size);
    void OnEditingModeChanged(bool relative);
    void OnMuteAllTriggered(Qt::CheckState mute);
    void OnRiggingCommentChanged();
    void OnSourceGroupAdded(QSharedPointer<SourceGroup_Abstract> sourceGroup);
    void OnSourceGroupDockTabIndexChanged(uint tabNumber);
    void OnSourceGroupNameChanged(QString name);
    void OnSourceGroupReset();
    void OnSourcesSelected(QList<QSharedPointer<SourceGroup_Abstract>> selectedSources);
    void OnAudioNetworkDeviceSelected(AudioNetworkDevice_Abstract* selectedAudioNetworkDevice);
    void OnAudioNetworkDeviceNameChanged(AudioNetworkDevice_Abstract* audioNetworkDevice);
    void OnAudioNetworkDeviceAboutToBeRemoved(AudioNetworkDevice_Abstract* audioNetworkDevice);
    void OnSplitterMoved();
    void OnMuteAllStateChanged(Qt::CheckState muteAllState);
    void OnDisplayingOptionsChanged();
    void OnAudioNetworkingEnabledChanged();
    void OnBeamcraftAvailableChanged(bool enabled);
    void OnSelectedViewChanged(ApplicationExtended_Interface::ViewType viewType);
    void OnDayModeChanged(bool dayMode);
    void OnSettingsDockTableViewScrollToWidget(QWidget* widget, int xmargin, int ymargin);

public:
    // On the dock's first show, once its layout has given the splitter its
    // height: the list as high as its rows, the panel the rest. The
    // window calls it in the turn of the page switch that shows the dock
    // (again false), so that the page's first picture holds the division;
    // the dock's own call a turn later sets it once the list is laid out.
    void GiveTheListItsRows(bool again = false);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The panels the settings section shows on a page, whatever is
    // selected there.
    static QList<int> PanelsOn(ApplicationExtended_Interface::ViewType view);
    // The widest the dock goes on a page: as its widest panel there wants
    // it, so that the page beside it keeps its place across selections.
    int WidestOn(ApplicationExtended_Interface::ViewType view) const;
    void SetWidthBoundsFor(ApplicationExtended_Interface::ViewType view);
    // The list section's height without its rows.
    int ListHeightAround() const;
    void SetupUi();
    // The list's header buttons and menus; made before the lists, so that
    // Tab reaches them first, as they are read.
    void CreateDockButtonsAndMenus();
    // The settings panel's header buttons; made before its panels.
    void CreateSettingsDockActions();
    void CreateAllSourcesMenu();
    void CreateAudioNetworkDevicesMenu();
    QWidget* CreateRiggingViewWarningWidget();
    DockWidget* CreateSection(const QString& title, QWidget* content);
    void UpdateIcons(bool dayMode);
    void UpdateMuteAllButton(Qt::CheckState state);
    void UpdateDisplayingOptions();
    void UpdateSourceGroupSettingsDockActionVisibiltiy();
    void UpdateSubMenus(bool plain, ApplicationExtended_Interface::ViewType view);
    void PrepareSourceGroupSettingsWidget(const QList<QSharedPointer<SourceGroup_Abstract>>& sources);
    void ClearSettingsWidgetFromOldSources();
    void EmptyPanels(const QList<int>& panels);
    SourceGroupsManager* Manager() const;
    bool IsAudioNetworkingEnabled() const;

    ApplicationExtended_Interface* m_application = nullptr;
    QFrame* m_mainFrame = nullptr;
    SourceGroupsDockTableView* m_sourceTable = nullptr;
    AudioNetworkDeviceTableView* m_deviceTable = nullptr;
    TabDockWidget* m_tabDock = nullptr;
    DockWidget* m_settingsDock = nullptr;
    DockWidget* m_unusedChannelsDock = nullptr;
    DockWidget* m_venueViewDock = nullptr;
    StackedWidget* m_panelStack = nullptr;
    MainArraySettingsWidget* m_mainArrayPanel = nullptr;
    MainArraySettingsWidgetMany* m_mainArraysPanel = nullptr;
    PointSourceGroupSettingsWidget* m_pointSourceGroupsPanel = nullptr;
    MixedSourceGroupsSettingsWidget* m_mixedPanel = nullptr;
    SourceGroupVeloxSettingsWidget* m_remoteControlPanel = nullptr;
    AudioNetworkDeviceSettingsWidget* m_audioNetworkDevicePanel = nullptr;
    SubArraySettingsWidget* m_subArrayPanel = nullptr;
    SubArraySettingsWidgetMany* m_subArraysPanel = nullptr;
    RiggingPlotMainArraySettingsWidget* m_riggingPlotMainArraysPanel = nullptr;
    RiggingPlotPointSourceGroupSettingsWidget* m_riggingPlotPointSourceGroupPanel = nullptr;
    TriStateButton* m_muteAllButton = nullptr;
    QAction* m_configurationAction = nullptr;
    QAction* m_layoutAction = nullptr;
    Menu* m_sourcesMenu = nullptr;
    Menu* m_devicesMenu = nullptr;
    Menu* m_importMenu = nullptr;
    Menu* m_exportMenu = nullptr;
    Menu* m_printMenu = nullptr;
    Menu* m_printPreviewMenu = nullptr;
    QSplitter* m_splitter = nullptr;
    QHash<ApplicationExtended_Interface::ViewType, QList<int>> m_sizesPerView;
    // The sizes last remembered for a page other than the devices page,
    // and the page whose division the splitter holds.
    QList<int> m_sizesBesideTheDevices;
    ApplicationExtended_Interface::ViewType m_divisionView = ApplicationExtended_Interface::ViewHome;
    QWidget* m_riggingWarning = nullptr;
    SourceGroupsMultiEditingModeButtonsWidget* m_editingModeSwitch = nullptr;
    DockWidget::StyleType m_styleType = DockWidget::Dock;
    QList<int> m_panelWidths;
    // The list's width wanted beside the panels, as the dock was made.
    int m_listWidth = 0;
    bool m_shownOnce = false;
    // No list height was stored: once the dock has its height, the list
    // gets what its rows need and the settings panel the rest.
    bool m_listHeightFromRows = false;
    DockWidget* m_commentsDock = nullptr;
    QTextEdit* m_comments = nullptr;
    ViewManager* m_viewManager = nullptr;
    bool m_settingsDockCollapsed = false;
    bool m_warningShown = false;
    QString m_settingsDockTitle;
};
