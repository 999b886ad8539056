#include "SourceGroups/UI/SourceGroupsDockWidget.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/TabDockWidget.h"
#include "Utility/UI/UiUtilities.h"

#include <QListWidget>
#include <QSettings>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

#include <numeric>

static void InitSourceGroupsDockResources()
{
    Q_INIT_RESOURCE(sourceGroupsDock);
}

namespace
{
constexpr int MinimumDockWidth = 385;
constexpr int MinimumSectionHeight = 40;
const char* const WarningIcon = ":/Resources/kelvonLoadError.svg";
const char* const SettingsGroup = "UI/SourceGroupsDock";
const char* const SourceGroupsKey = "SourceGroups";
const char* const RiggingCommentKey = "RiggingComment";

SourceGroupsManager* SourceGroupsOf(const ApplicationExtended_Interface* application)
{
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}

ViewManager* ViewManagerOf(const ApplicationExtended_Interface* application)
{
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetViewManager() : nullptr;
}

// The home page's list tells the build's development status by its look.
QString SourceTableStyleClass(DockWidget::StyleType styleType)
{
    if (styleType != DockWidget::View)
        return QStringLiteral("tableViewKelvonDefault");
    switch (ApplicationDevelopmentStatusController::GetInstance().GetApplicationDevelopmentStatus())
    {
    case ApplicationDevelopmentStatusController::Release:
        return QStringLiteral("tableViewKelvonHome");
    case ApplicationDevelopmentStatusController::Beta:
        return QStringLiteral("tableViewKelvonHomeBeta");
    default:
        return QStringLiteral("tableViewKelvonHomeAlpha");
    }
}

bool SharesDivision(ApplicationExtended_Interface::ViewType view)
{
    return view == ApplicationExtended_Interface::ViewSources || view == ApplicationExtended_Interface::ViewAlignment
        || view == ApplicationExtended_Interface::View3dPlot;
}
} // namespace

SourceGroupsDockWidget::SourceGroupsDockWidget(
    ApplicationExtended_Interface* application, QWidget* parent, DockWidget::StyleType styleType)
    : QWidget(parent), m_application(application), m_styleType(styleType)
{
    InitSourceGroupsDockResources();
    if (!m_application)
        return;
    SetupUi();
    if (auto* app = dynamic_cast<Application*>(m_application))
    {
        connect(app, &Application::ApplicationReset, this, &SourceGroupsDockWidget::OnApplicationReset);
        connect(app, &Application::SelectedViewChanged, this, &SourceGroupsDockWidget::OnSelectedViewChanged);
    }
    if (SourceGroupsManager* groups = SourceGroupsOf(m_application))
    {
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &SourceGroupsDockWidget::FillSourceTable);
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &SourceGroupsDockWidget::FillSourceTable);
        connect(groups, &SourceGroupsManager::SourceGroupNameChanged, this,
            &SourceGroupsDockWidget::OnSourceGroupNameChanged);
        connect(groups, &SourceGroupsManager::SourceGroupMoved, this, &SourceGroupsDockWidget::FillSourceTable);
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &SourceGroupsDockWidget::OnSourcesSelected);
    }
    if (ViewManager* viewManager = ViewManagerOf(m_application); viewManager && m_comments)
        connect(
            viewManager, &ViewManager::RiggingCommentChanged, this, &SourceGroupsDockWidget::OnRiggingCommentChanged);
    OnApplicationReset();
}

SourceGroupsDockWidget::~SourceGroupsDockWidget()
{
    if (!m_shownOnce || m_styleType == DockWidget::View || !m_splitter)
        return;
    const QList<int> sizes = m_splitter->sizes();
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    settings.setValue(QLatin1String(SourceGroupsKey), sizes.value(m_splitter->indexOf(m_tabDock)));
    // Written for the next look of the dock, never read back: the comments
    // take what the list leaves.
    if (m_commentsDock)
        settings.setValue(QLatin1String(RiggingCommentKey), sizes.value(m_splitter->indexOf(m_commentsDock)));
}

void SourceGroupsDockWidget::ReadSplitterSizesFromUserSettings()
{
    if (!m_splitter || m_styleType == DockWidget::View)
        return;
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    const int sixth = m_splitter->sizeHint().height() / 6;
    m_storedListHeight = qMax(MinimumSectionHeight, settings.value(QLatin1String(SourceGroupsKey), 3 * sixth).toInt());
}

void SourceGroupsDockWidget::SetupUi()
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    setMinimumWidth(MinimumDockWidth);
    m_splitter = new QSplitter(Qt::Vertical, this);
    UiUtilities::SetCustomStyleSheet(m_splitter, QStringLiteral("splitterKelvonDefault"));
    m_tabDock = new TabDockWidget(m_splitter, m_styleType, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
    m_tabDock->SetTitle(tr("Sources"));
    m_sourceTable = new QListWidget(m_tabDock);
    m_sourceTable->setObjectName(QStringLiteral("sourceGroupsTable"));
    m_sourceTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sourceTable->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_sourceTable->setProperty("customStyle",
        m_styleType == DockWidget::View ? QStringLiteral("tableViewKelvonHome")
                                        : QStringLiteral("tableViewKelvonDefault"));
    m_tabDock->SetContentWithTabNumber(m_sourceTable, 0);
    connect(m_sourceTable, &QListWidget::itemSelectionChanged, this,
        &SourceGroupsDockWidget::OnSourceTableSelectionChanged);
    connect(m_sourceTable, &QListWidget::itemChanged, this, &SourceGroupsDockWidget::OnSourceTableItemChanged);
    m_splitter->addWidget(m_tabDock);
    if (m_styleType != DockWidget::View)
    {
        m_tabDock->SetTitleSecondTab(tr("Audio network devices"));
        m_tabDock->SetSecondTabVisible(false);
        constexpr bool contentHideable = true;
        m_commentsDock = new DockWidget(
            m_application, m_splitter, m_styleType, contentHideable, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
        m_commentsDock->SetTitle(tr("Comments"));
        m_comments = new QTextEdit(m_commentsDock);
        m_comments->setObjectName(QStringLiteral("riggingComment"));
        m_comments->setProperty("customStyle", QStringLiteral("textEditKelvonProjectComment"));
        m_comments->setAcceptRichText(false);
        m_commentsDock->SetContent(m_comments);
        m_commentsDock->setMinimumHeight(MinimumSectionHeight);
        connect(m_comments, &QTextEdit::textChanged, this, &SourceGroupsDockWidget::OnCommentsTextEditChanged);
        m_splitter->addWidget(m_commentsDock);
        m_commentsDock->hide();
    }
    auto* layout = new QVBoxLayout(this);
    if (m_styleType == DockWidget::View)
        layout->setContentsMargins(0, 0, 0, 0);
    else
        layout->setContentsMargins(2, 2, 0, 1);
    layout->setSpacing(0);
    layout->addWidget(m_splitter);
    ReadSplitterSizesFromUserSettings();
}

void SourceGroupsDockWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_shownOnce = true;
}

void SourceGroupsDockWidget::OnApplicationReset()
{
    FillSourceTable();
    OnRiggingCommentChanged();
    ReadSplitterSizesFromUserSettings();
    UpdateToViewStyle(m_application ? m_application->GetSelectedView() : ApplicationExtended_Interface::ViewHome);
}

void SourceGroupsDockWidget::FillSourceTable()
{
    if (!m_sourceTable)
        return;
    const QSignalBlocker blocker(m_sourceTable);
    m_sourceTable->clear();
    m_listedGroups.clear();
    SourceGroupsManager* groups = SourceGroupsOf(m_application);
    if (!groups)
        return;
    const QList<QSharedPointer<SourceGroup_Abstract>> selected = groups->GetSelectedSources();
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(
             /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
             /*withGroupsWithoutBalloonData=*/true))
    {
        auto* item = new QListWidgetItem(group->GetName(), m_sourceTable);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setSelected(selected.contains(group));
        m_listedGroups << group;
    }
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsDockWidget::GroupOfRow(int row) const
{
    return m_listedGroups.value(row).toStrongRef();
}

void SourceGroupsDockWidget::OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& selected)
{
    if (!m_sourceTable)
        return;
    const QSignalBlocker blocker(m_sourceTable);
    for (int row = 0; row < m_sourceTable->count(); ++row)
        m_sourceTable->item(row)->setSelected(selected.contains(GroupOfRow(row)));
}

void SourceGroupsDockWidget::OnSourceTableSelectionChanged()
{
    SourceGroupsManager* groups = SourceGroupsOf(m_application);
    if (!groups)
        return;
    QList<QSharedPointer<SourceGroup_Abstract>> selected;
    for (int row = 0; row < m_sourceTable->count(); ++row)
    {
        if (!m_sourceTable->item(row)->isSelected())
            continue;
        if (QSharedPointer<SourceGroup_Abstract> group = GroupOfRow(row))
            selected << group;
    }
    groups->SetSelectedSources(selected);
}

void SourceGroupsDockWidget::OnSourceTableItemChanged(QListWidgetItem* item)
{
    const int row = m_sourceTable->row(item);
    const QSharedPointer<SourceGroup_Abstract> group = GroupOfRow(row);
    if (!group)
        return;
    const QString name = item->text().trimmed();
    if (!name.isEmpty() && name != group->GetName())
    {
        group->SetName(name);
        m_application->SetChanged(true);
    }
    // The row shows the group's name as the group took it (shortened, or
    // the old one for an empty entry).
    OnSourceGroupNameChanged(group.data());
}

void SourceGroupsDockWidget::OnSourceGroupNameChanged(SourceGroup_Abstract* group)
{
    if (!m_sourceTable)
        return;
    const QSignalBlocker blocker(m_sourceTable);
    for (int row = 0; row < m_listedGroups.size() && row < m_sourceTable->count(); ++row)
    {
        if (GroupOfRow(row).data() == group)
            m_sourceTable->item(row)->setText(group->GetName());
    }
}

void SourceGroupsDockWidget::RenameSelectedSourceGroup()
{
    if (!m_sourceTable)
        return;
    const QList<QListWidgetItem*> selected = m_sourceTable->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem* first = selected.first();
    for (QListWidgetItem* item : selected)
    {
        if (m_sourceTable->row(item) < m_sourceTable->row(first))
            first = item;
    }
    m_sourceTable->setCurrentItem(first, QItemSelectionModel::NoUpdate);
    m_sourceTable->editItem(first);
}

void SourceGroupsDockWidget::SetAudioNetworkingWarningState(bool warning)
{
    m_warningShown = warning;
    if (m_tabDock)
        m_tabDock->SetTabIcon(1, warning ? QIcon(QString::fromLatin1(WarningIcon)) : QIcon());
}

bool SourceGroupsDockWidget::IsAudioNetworkingWarningShown() const
{
    return m_warningShown;
}

void SourceGroupsDockWidget::StoreSplitterSizesOfSelectedView()
{
    if (!m_splitter || !m_application)
        return;
    const QList<int> sizes = m_splitter->sizes();
    const ApplicationExtended_Interface::ViewType view = m_application->GetSelectedView();
    if (SharesDivision(view))
    {
        for (ApplicationExtended_Interface::ViewType shared : {ApplicationExtended_Interface::ViewSources,
                 ApplicationExtended_Interface::ViewAlignment, ApplicationExtended_Interface::View3dPlot})
            m_sizesPerView.insert(shared, sizes);
        return;
    }
    m_sizesPerView.insert(view, sizes);
}

QList<int> SourceGroupsDockWidget::GetRememberedSizes(ApplicationExtended_Interface::ViewType view) const
{
    return m_sizesPerView.value(view);
}

void SourceGroupsDockWidget::OnSelectedViewChanged(ApplicationExtended_Interface::ViewType view)
{
    UpdateToViewStyle(view);
}

void SourceGroupsDockWidget::UpdateToViewStyle(ApplicationExtended_Interface::ViewType view)
{
    if (!m_splitter || view == ApplicationExtended_Interface::ViewVenue)
        return;
    const bool plain = view == ApplicationExtended_Interface::ViewHome || m_styleType == DockWidget::View;
    if (plain)
        return;
    if (m_commentsDock)
        m_commentsDock->setVisible(view == ApplicationExtended_Interface::ViewRiggingPlot);
    QList<int> sizes = m_sizesPerView.value(view);
    if (sizes.isEmpty() && m_commentsDock && m_commentsDock->isVisibleTo(this))
    {
        // A page not yet divided starts from the list's height of the
        // last run; the comments take the rest.
        const QList<int> current = m_splitter->sizes();
        const int total = std::accumulate(current.begin(), current.end(), 0);
        sizes = {m_storedListHeight, qMax(MinimumSectionHeight, total - m_storedListHeight)};
    }
    if (m_shownOnce && sizes.size() == m_splitter->count())
        m_splitter->setSizes(sizes);
}

void SourceGroupsDockWidget::OnRiggingCommentChanged()
{
    const ViewManager* viewManager = ViewManagerOf(m_application);
    if (!m_comments || !viewManager || m_comments->toPlainText() == viewManager->GetRiggingComment())
        return;
    m_comments->setPlainText(viewManager->GetRiggingComment());
}

void SourceGroupsDockWidget::OnCommentsTextEditChanged()
{
    ViewManager* viewManager = ViewManagerOf(m_application);
    if (!viewManager || m_comments->toPlainText() == viewManager->GetRiggingComment())
        return;
    viewManager->SetRiggingComment(m_comments->toPlainText());
    m_application->SetChanged(true);
}

DockWidget::StyleType SourceGroupsDockWidget::GetStyleType() const
{
    return m_styleType;
}

QSplitter* SourceGroupsDockWidget::GetSplitter() const
{
    return m_splitter;
}

TabDockWidget* SourceGroupsDockWidget::GetTabDock() const
{
    return m_tabDock;
}

QListWidget* SourceGroupsDockWidget::GetSourceTable() const
{
    return m_sourceTable;
}

QStringList SourceGroupsDockWidget::GetSourceGroupNames() const
{
    QStringList names;
    for (int row = 0; m_sourceTable && row < m_sourceTable->count(); ++row)
        names << m_sourceTable->item(row)->text();
    return names;
}
