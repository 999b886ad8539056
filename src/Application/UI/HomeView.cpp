/*
 * Lays out the start page in three columns: action buttons and recent projects on the left, the
 * view buttons above the project's comments in the middle, and the source groups on the right.
 * SetActions has to come before SetupUi, which builds the buttons from the stored actions;
 * SetRecentFiles then fills the recent-project buttons made there. The comment box serves two
 * texts, the project's comments and a hint for an empty project, and a flag held by the
 * application decides which one is shown. Signals connected in the constructor keep the pictures
 * and the comments up to date.
 */
#include "Application/UI/HomeView.h"
#include "Project/Controller/ProjectFileKinds.h"

#include "Application/Controller/Preferences.h"
#include "Application/UI/RecentProjectsButtonTrevalo.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/TrevaloProject.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/DockWidget.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "Utility/UI/FlowGridWidget.h"
#include "Utility/UI/ShownField.h"
#include "Utility/UI/TextEdit.h"
#include "Utility/UI/UiUtilities.h"

#include <QSet>
#include <QMap>
#include <QFileInfo>
#include <QDir>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

// Q_INIT_RESOURCE must not be used inside a namespace, so this function stands at file scope,
// ahead of the unnamed namespace.
static void InitHomeViewResources()
{
    Q_INIT_RESOURCE(homeView);
}

namespace
{
constexpr int ButtonSpacing = 9;
constexpr int ButtonMargin = 11;
constexpr int AreaSpacing = 6;

// These names become parts of picture paths. Their order must match that of the changeView
// actions, because picture and button are paired by index alone.
const char* const MiniViewImages[] = {
    "Venue", "Sources", "Alignment", "3dPlot", "RiggingPlot", "Amplifiers", "Snapshots", "PartList"};
constexpr int MiniViewCount = int(sizeof(MiniViewImages) / sizeof(MiniViewImages[0]));

QVBoxLayout* ButtonColumn(QWidget* area)
{
    auto* layout = new QVBoxLayout(area);
    layout->setSpacing(ButtonSpacing);
    layout->setContentsMargins(ButtonMargin, ButtonMargin, ButtonMargin, ButtonMargin);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}
} // namespace

HomeView::HomeView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    InitHomeViewResources();
    // Without an application there is nothing to connect to; the later functions test the pointer
    // for themselves.
    if (!m_application)
        return;
    // If there is no project, or one of another class, the cast gives null and the connection is
    // left out.
    if (auto* project = dynamic_cast<TrevaloProject*>(m_application->GetProject()))
        connect(project, &TrevaloProject::ProjectInformationChanged, this, &HomeView::OnUpdateCommentsSectionNeeded);
    if (const Preferences* preferences = m_application->GetPreferences())
        connect(preferences, &Preferences::DayModeChanged, this, &HomeView::OnDayModeChanged);
    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
    {
        // A reset and a change of the hint flag both alter what the comment box has to show, so
        // both lead to the same update.
        connect(application, &ApplicationSignals::ApplicationReset, this, &HomeView::OnUpdateCommentsSectionNeeded);
        connect(application, &ApplicationSignals::HintMsgEmptyProjToBeShownChanged, this,
            &HomeView::OnUpdateCommentsSectionNeeded);
    }
}

void HomeView::SetActions(const HomeViewActions& actions)
{
    // Only stored here: buttons that already exist do not change, so a call after SetupUi has no
    // visible effect.
    m_actions = actions;
}

void HomeView::SetupUi()
{
    setProperty("customStyle", UiUtilities::ViewStyleClass());
    m_mainLayout = new QHBoxLayout();
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(AreaSpacing);
    // The left and middle columns need an application with a main window. CreateMidArea uses
    // m_application without a test of its own and relies on this one.
    if (m_application && m_application->GetMainWindow())
    {
        CreateLeftArea();
        CreateMidArea();
    }
    CreateRightArea();
    setLayout(m_mainLayout);
}

void HomeView::CreateLeftArea()
{
    auto* column = new QVBoxLayout();
    column->setSpacing(AreaSpacing);
    struct Panel
    {
        QString title;
        int stretch;
    };
    // The numbers are vertical stretches: of 500 pixels to share, the panels get about 200, 100
    // and 200, as long as their minimum sizes allow it.
    const Panel panels[] = {{tr("Project"), 2}, {tr("Trevalo"), 1}, {tr("Recent projects"), 2}};
    for (int i = 0; i < 3; ++i)
    {
        constexpr bool contentHideable = false;
        auto* panel = new DockWidget(
            m_application, this, DockWidget::View, contentHideable, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
        panel->SetTitle(panels[i].title);
        // The content is picked by the panel's index, so a change in the order of the titles above
        // has to be made here as well.
        QWidget* content = i == 0 ? CreateActionButtonWidget(m_actions.project, panel)
            : i == 1              ? CreateActionButtonWidget(m_actions.application, panel)
                                  : CreateRecentProjectsButtonWidget(panel);
        content->setProperty("customStyle", UiUtilities::ViewStyleClass());
        panel->SetContent(content);
        column->addWidget(panel, panels[i].stretch);
    }
    // The columns have stretches 1, 2 and 2, so this one gets about a fifth of the width and the
    // other two about two fifths each.
    m_mainLayout->addLayout(column, 1);
}

QWidget* HomeView::CreateActionButtonWidget(const QList<QAction*>& actions, QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    QVBoxLayout* layout = ButtonColumn(area);
    for (QAction* action : actions)
    {
        // A null action leaves no hole: the next button simply moves up.
        if (!action)
            continue;
        auto* button = new ActionPushButtonTrevalo(Trevalo::UseActionText | Trevalo::UseActionIcon, area);
        button->setProperty("customStyle", QStringLiteral("buttonKelvonHomeViewLeftAligned"));
        button->SetAction(action);
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        layout->addWidget(button);
    }
    return area;
}

QWidget* HomeView::CreateRecentProjectsButtonWidget(QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    area->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    QVBoxLayout* layout = ButtonColumn(area);
    // Emptied first, so that the list holds only the buttons made by this call.
    m_recentProjectButtons.clear();
    for (int i = 0; i < RecentProjectButtonCount; ++i)
    {
        // A fixed number of buttons is made in advance, hidden and without a path. SetRecentFiles
        // later hands out paths to these same buttons and creates none.
        auto* button = new RecentProjectsButtonTrevalo(m_application, area);
        m_recentProjectButtons.append(button);
        connect(button, &QPushButton::clicked, this, &HomeView::OnRecentFilesButtonClicked, Qt::UniqueConnection);
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        button->hide();
        layout->addWidget(button);
    }
    // The buttons expand, so the layout's top alignment alone would let
    // one recent project fill the panel with its texts far apart: the
    // room below the last button goes to this stretch.
    layout->addStretch(1);
    return area;
}

void HomeView::CreateMidArea()
{
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignTop);

    constexpr bool contentHideable = false;
    auto* views = new DockWidget(
        m_application, this, DockWidget::View, contentHideable, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
    views->SetTitle(tr("System views"));
    auto* grid = new FlowGridWidget(views);
    // No entry is skipped here, unlike in CreateActionButtonWidget: button i must stay the button
    // of action i for the pictures to fit.
    for (QAction* action : m_actions.changeView)
    {
        auto* button = new ActionPushButtonTrevalo(Trevalo::UseActionText, grid);
        button->setObjectName(QStringLiteral("buttonKelvonMiniView"));
        button->SetAction(action);
        grid->AddItem(button);
        m_miniViewButtons.append(button);
    }
    const Preferences* preferences = m_application->GetPreferences();
    // Without preferences the night pictures are taken. The call has to follow the loop, since it
    // works on the finished list.
    UpdateMiniViewIcons(preferences && preferences->IsDayMode());
    views->SetContent(grid);
    // One pixel below this panel and one above the comments keep both clear of the splitter handle
    // between them.
    views->setContentsMargins(0, 0, 0, 1);

    auto* comments = new DockWidget(
        m_application, this, DockWidget::View, contentHideable, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
    comments->SetTitle(QStringLiteral("Comments"));
    if (m_actions.projectSettings)
    {
        constexpr bool keepPlaceWhenHidden = true;
        comments->AddAction(m_actions.projectSettings, keepPlaceWhenHidden);
    }
    comments->SetContent(CreateCommentsWidget(comments));
    comments->setContentsMargins(0, 1, 0, 0);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setProperty("customStyle", QStringLiteral("splitterKelvonHome"));
    splitter->addWidget(views);
    splitter->addWidget(comments);
    // When the splitter grows, the added height is shared three to one in favour of the views; the
    // user can still drag the handle.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    column->addWidget(splitter);
    m_mainLayout->addLayout(column, 2);
}

QWidget* HomeView::CreateCommentsWidget(QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_projectDate = new QLineEdit(area);
    m_projectDate->setReadOnly(true);
    m_projectDate->setProperty("customStyle", QStringLiteral("lineEditKelvonProjectDate"));
    m_comments = new TextEdit(area);
    ShownField::Follow(m_comments);
    // Text pasted with formatting arrives as plain text, which is all that the project's comments
    // hold.
    m_comments->setAcceptRichText(false);
    m_comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_comments->setProperty("customStyle", QStringLiteral("textEditKelvonProjectComment"));
    // Focus changes of the box arrive in eventFilter, which swaps the hint for the comments and
    // stores the text on leaving.
    m_comments->installEventFilter(this);
    connect(m_comments, &QTextEdit::textChanged, this, &HomeView::OnCommentsTyped);
    layout->addWidget(m_projectDate);
    layout->addWidget(m_comments);
    // Comes last because the update returns at once while either field is null. This first fill
    // also sets off OnCommentsTyped, which ignores it as the box does not have the focus.
    UpdateCommentsSection();
    return area;
}

void HomeView::CreateRightArea()
{
    // The column has nowhere to go before SetupUi has made the main layout.
    if (!m_mainLayout)
        return;
    auto* dock = new SourceGroupsDockWidget(m_application, this, DockWidget::View);
    m_sourceGroupsDock = dock;
    m_mainLayout->addWidget(dock, 2);
}

void HomeView::UpdateMiniViewIcons(bool dayMode)
{
    // All or nothing: with seven or nine buttons the pairing by index could not be relied on, so
    // no button gets a picture.
    if (m_miniViewButtons.size() != MiniViewCount)
        return;
    for (int i = 0; i < MiniViewCount; ++i)
    {
        // Index 0 gives kelvonSystemViewVenue_day.svg by day and kelvonSystemViewVenue.svg by
        // night.
        m_miniViewButtons.at(i)->setStyleSheet(
            QStringLiteral("background-image: url(:/Resources/kelvonSystemView%1%2.svg);")
                .arg(QLatin1String(MiniViewImages[i]), dayMode ? QStringLiteral("_day") : QString()));
    }
}

void HomeView::SetRecentFiles(const QStringList& paths)
{
    // XML projects are filtered out before the paths are handed to the buttons, so they leave no
    // gap. For the paths a, x, b with x an XML project, the first two buttons get a and b.
    QStringList kept;
    for (const QString& path : paths)
    {
        if (ProjectFileKinds::KindOf(path, Qt::CaseSensitive) != ProjectFileKinds::Kind::XmlProject)
            kept << path;
    }
    for (int i = 0; i < m_recentProjectButtons.size(); ++i)
    {
        RecentProjectsButtonTrevalo* button = m_recentProjectButtons.at(i);
        if (!button)
            break;
        // Buttons beyond the list get an empty path, which clears an entry left from before; paths
        // beyond the buttons are dropped.
        button->SetPath(i < kept.size() ? kept.at(i) : QString());
    }
    // Has to wait until each button has its new path, because it compares the names across all of
    // them.
    TellSameNamesApart();
}

void HomeView::TellSameNamesApart()
{
    // The buttons of each name shown more than once show where each file
    // lies: its folder, or its whole path where the folders are the same.
    QMap<QString, QList<RecentProjectsButtonTrevalo*>> byName;
    for (RecentProjectsButtonTrevalo* button : qAsConst(m_recentProjectButtons))
    {
        if (!button)
            continue;
        // Cleared first on each button: a name that was shown twice before may now be the only one
        // and must lose its addition.
        button->SetToldApartBy(QString());
        // Buttons without a path, or with a suffix that is not shown, do not count as namesakes.
        if (!button->GetPath().isEmpty() && RecentProjectsButtonTrevalo::IsShownSuffix(button->GetPath()))
            byName[button->GetProjectName()] << button;
    }
    for (const QList<RecentProjectsButtonTrevalo*>& same : qAsConst(byName))
    {
        if (same.size() < 2)
            continue;
        QSet<QString> folders;
        for (RecentProjectsButtonTrevalo* button : same)
            folders.insert(QFileInfo(button->GetPath()).absolutePath());
        for (RecentProjectsButtonTrevalo* button : same)
        {
            // The folders suffice only if no two files share one. Files in /a and /b give two
            // folders for two buttons, so each shows its folder; with two files in /a and one in
            // /b, two folders face three buttons and all three show the whole path.
            const QFileInfo file(button->GetPath());
            button->SetToldApartBy(QDir::toNativeSeparators(
                folders.size() == same.size() ? file.absolutePath() : file.absoluteFilePath()));
        }
    }
}

void HomeView::UpdateRecentFile(const QString& path)
{
    for (RecentProjectsButtonTrevalo* button : qAsConst(m_recentProjectButtons))
    {
        // Only a button whose path is spelled exactly the same is refreshed, and the search ends
        // there. The names are compared anew afterwards, since the button's content was read
        // again. A path that is not listed changes nothing.
        if (button && button->GetPath() == path)
        {
            button->UpdateContentFromFile();
            TellSameNamesApart();
            return;
        }
    }
}

QWidget* HomeView::GetSourceGroupsDockWidget() const
{
    return m_sourceGroupsDock;
}

QList<RecentProjectsButtonTrevalo*> HomeView::GetRecentProjectButtons() const
{
    // The caller gets a copy of the list, but the buttons in it still belong to this view.
    return m_recentProjectButtons;
}

QList<ActionPushButtonTrevalo*> HomeView::GetMiniViewButtons() const
{
    return m_miniViewButtons;
}

QString HomeView::EmptyProjectHint()
{
    QString hint = tr("%1 Click NEW to create a new project or\n"
                      "%1 Click OPEN to load an existing project or\n"
                      "%1 Select a project from the RECENT PROJECTS list or\n"
                      "%1 Click EXAMPLE PROJECTS to start using an example or\n"
                      "%1 Click PREFERENCES for general application settings\n");
    // Each %1 becomes a middle dot, so a translation has to keep the marker wherever a line should
    // start with one.
    return hint.replace(QLatin1String("%1"), QString(QChar(0x00B7)));
}

void HomeView::OnRecentFilesButtonClicked()
{
    // sender() is set only while a signal is being delivered; called directly, this slot does
    // nothing.
    if (auto* button = qobject_cast<RecentProjectsButtonTrevalo*>(sender()))
        emit RecentProjectRequested(button->GetPath());
}

void HomeView::OnDayModeChanged(bool dayMode)
{
    UpdateMiniViewIcons(dayMode);
}

void HomeView::OnUpdateCommentsSectionNeeded()
{
    UpdateCommentsSection();
}

bool HomeView::IsHintShown() const
{
    return m_application && m_application->IsHintMsgEmptyProjToBeShown();
}

void HomeView::UpdateCommentsSection()
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    // The signals connected in the constructor can arrive before SetupUi has made the fields, so
    // missing fields are a normal case here.
    if (!project || !m_projectDate || !m_comments)
        return;
    m_projectDate->setText(project->GetDate().toString(QStringLiteral("dd.MM.yyyy")));
    // Set only where it differs: the project tells of each typed character
    // (below), and a box filled anew would move the text cursor to its start.
    const QString text = IsHintShown() ? EmptyProjectHint() : project->GetComments();
    if (ShownField::Taken(m_comments) != text)
        ShownField::Show(m_comments, text);
}

void HomeView::OnCommentsTyped()
{
    // Typed, the comment counts at once for the title's mark and the save
    // question: a quit with the focus still in the box keeps it too. The
    // program's own fills happen without the focus in the box.
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    // The focus tells typing from a fill by the program, and the hint test keeps the hint's text
    // from being stored as the project's comment.
    if (!project || !m_comments || !m_comments->hasFocus() || IsHintShown())
        return;
    // The project reports the change, which leads back to UpdateCommentsSection; that finds the
    // same text in the box and stops, so no loop arises.
    project->SetComments(ShownField::Taken(m_comments));
}

bool HomeView::eventFilter(QObject* watched, QEvent* event)
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (watched == m_comments && project)
    {
        // On entering the box the hint gives way to the project's real comments, so the user never
        // edits the hint itself.
        if (event->type() == QEvent::FocusIn && IsHintShown())
            ShownField::Show(m_comments, project->GetComments());
        else if (event->type() == QEvent::FocusOut)
        {
            // The text is stored before the flag is cleared. Clearing it can trigger
            // UpdateCommentsSection, which refills the box from the project and would bring back
            // the old comments if the new ones were not there yet.
            project->SetComments(ShownField::Taken(m_comments));
            m_application->SetHintMsgEmptyProjToBeShown(false);
        }
    }
    // The event is only observed: the text box still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}
