#include "Acoustics/UI/AlignView.h"

#include "Acoustics/UI/ArrivalTimesViewWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseWidget.h"
#include "Acoustics/UI/TopViewWidget.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/SourceGroupsTableModel.h"
#include "SourceGroups/UI/SourceGroupsTableView.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/ViewTitle.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace
{
// The delay caption sits above its column whether or not the table's
// vertical scroll bar takes its width.
constexpr int DelayCaptionWidth = 97;
constexpr int DelayCaptionWidthWithScrollBar = 111;
constexpr double DelayTolerance = 1e-5;

bool PassesEarlierStep(double delay, double step, double minimum)
{
    return delay - step >= minimum || std::abs(delay - step - minimum) < DelayTolerance;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name, QWidget* parent = nullptr)
{
    widget->setObjectName(QLatin1String(name));
    if (parent && parent->layout())
        parent->layout()->addWidget(widget);
    return widget;
}

QFrame* Frame(const char* name, QWidget* parent, bool row, int spacing = 0)
{
    auto* frame = Named(new QFrame(parent), name, parent);
    QBoxLayout* layout = row ? static_cast<QBoxLayout*>(new QHBoxLayout(frame)) : new QVBoxLayout(frame);
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return frame;
}

QLabel* Caption(const QString& text, const char* name, QWidget* parent, const char* style)
{
    auto* label = Named(new QLabel(text, parent), name, parent);
    label->setProperty("customStyle", QLatin1String(style));
    return label;
}

QString DelayText(double seconds)
{
    return AlignView::tr("%1 ms").arg(seconds * 1000.0, 0, 'f', 1);
}

// One line of the delay sheet: a section caption or a source with its delay.
struct SheetLine
{
    QString text;
    QString delay;
    bool caption = false;
};

SourceGroupsManager* Groups(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}
} // namespace

AlignView::AlignView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

namespace
{
QList<SheetLine> SheetLines(SourceGroupsManager* groups)
{
    QList<SheetLine> lines;
    if (!groups)
        return lines;
    const QList<QSharedPointer<MainArrayController>> mainArrays = groups->GetMainArrays(true);
    if (!mainArrays.isEmpty())
        lines.append(SheetLine{AlignView::tr("Main arrays"), QString(), true});
    for (const QSharedPointer<MainArrayController>& array : mainArrays)
    {
        const QString name = array->IsPair() ? AlignView::tr("%1 (L)").arg(array->GetName()) : array->GetName();
        lines.append(SheetLine{name, DelayText(array->GetDelay()), false});
    }
    const QList<QSharedPointer<PointSourceGroup>> pointSources = groups->GetPointSourceGroups(true);
    if (!pointSources.isEmpty())
        lines.append(SheetLine{AlignView::tr("Point sources"), QString(), true});
    for (const QSharedPointer<PointSourceGroup>& group : pointSources)
    {
        lines.append(SheetLine{group->GetName(), QString(), false});
        int number = 0;
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
        {
            ++number;
            if (cabinet)
                lines.append(SheetLine{QStringLiteral("    %1: %2").arg(number).arg(cabinet->GetName()),
                    DelayText(cabinet->GetDelay()), false});
        }
    }
    const QList<QSharedPointer<SubArray>> subArrays = groups->GetSubArrays(true);
    if (!subArrays.isEmpty())
        lines.append(SheetLine{AlignView::tr("SUB arrays"), QString(), true});
    for (const QSharedPointer<SubArray>& subArray : subArrays)
        lines.append(SheetLine{subArray->GetName(), DelayText(subArray->GetRelativeDelay()), false});
    return lines;
}

// Lines per page of the sheet: a caption starts a new page when it and
// the first line below it would not both fit.
QList<QList<SheetLine>> Paginate(const QList<SheetLine>& lines, int linesPerPage)
{
    QList<QList<SheetLine>> pages;
    pages.append(QList<SheetLine>());
    for (int i = 0; i < lines.size(); ++i)
    {
        const int needed = lines[i].caption && i + 1 < lines.size() ? 2 : 1;
        if (!pages.last().isEmpty() && pages.last().size() + needed > linesPerPage)
            pages.append(QList<SheetLine>());
        pages.last().append(lines[i]);
    }
    return pages;
}
} // namespace

void AlignView::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("alignViewClass"));
    setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    auto* pageLayout = new QHBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    QFrame* content = Frame("frmAlignment", this, false, 20);
    content->setProperty("customStyle", QStringLiteral("frameKelvonViewContent"));
    content->layout()->setContentsMargins(9, 9, 9, 6);
    // Every page of the main window starts with its heading.
    content->layout()->addWidget(new ViewTitle(
        tr("Alignment"), tr("Delays and phase of the source groups against one another at the test points."), content));
    auto* scrollArea = Named(new QScrollArea(content), "scrollArea", content);
    scrollArea->setWidgetResizable(true);
    scrollArea->setProperty("customStyle", QStringLiteral("scrollAreaKelvonDefault"));
    auto* contents = Named(new QWidget(scrollArea), "scrollAreaWidgetContents");
    contents->setMinimumSize(900, 400);
    contents->setProperty("customStyle", QStringLiteral("widgetKelvonView"));
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setSpacing(10);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidget(contents);

    QFrame* row0 = Frame("frmRow0", contents, true, 10);
    row0->setProperty("customStyle", QStringLiteral("frameKelvonViewContent"));
    contentsLayout->setStretch(0, 3);

    // The plan view with the arrival-times test point.
    QFrame* topView = Frame("frmTopView", row0, false);
    QFrame* topHeader = Frame("frmTopViewHeader", topView, true);
    topHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    Caption(tr("All sources (except SUB array) - Test point"), "lblAlign_TopView", topHeader,
        "labelKelvonSectionCaptionDark")
        ->setMinimumHeight(26);
    static_cast<QHBoxLayout*>(topHeader->layout())->addStretch(1);
    auto* topButton = Named(new QPushButton(tr("Top view"), topHeader), "pbTestPointTopView", topHeader);
    auto* profileButton = Named(new QPushButton(tr("Profile view"), topHeader), "pbTestPointProfileView", topHeader);
    for (QPushButton* button : {topButton, profileButton})
    {
        button->setCheckable(true);
        button->setProperty("customStyle", QStringLiteral("buttonKelvonSectionSwitch"));
    }
    topButton->setChecked(true);
    QFrame* topViewHost = Frame("frameTopViewWidget", topView, false);
    topViewHost->setMinimumSize(300, 300);
    topViewHost->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    topViewHost->layout()->setContentsMargins(6, 6, 6, 6);
    topViewHost->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);

    // The arrival times and the delay table.
    QFrame* arrival = Frame("frmArrivalTimes", row0, false);
    arrival->setMinimumWidth(610);
    QFrame* arrivalHeader = Frame("frmArrivalTimesHeader", arrival, true);
    arrivalHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    Caption(tr("All sources (except SUB array) - Arrival times"), "lblAlign_SelectedArray_4", arrivalHeader,
        "labelKelvonSectionCaptionDark");
    static_cast<QHBoxLayout*>(arrivalHeader->layout())->addStretch(1);
    auto* more = Named(new PushButtonTrevalo(arrivalHeader), "pbAlignMoreMenu", arrivalHeader);
    more->setIcon(QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")));
    more->setProperty("customStyle", QStringLiteral("toolBarButtonKelvonDark"));
    QFrame* delays = Frame("frmAlign_Delays", arrival, false);
    delays->setMinimumWidth(610);
    QFrame* diagram = Frame("frmArrivalTimesDiagram", delays, false);
    diagram->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    QFrame* arrivalHost = Frame("frmAlign_ArrivalTimesViewWidget", diagram, false);
    arrivalHost->setMinimumSize(300, 192);
    arrivalHost->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    arrivalHost->layout()->setContentsMargins(10, 10, 10, 0);
    QFrame* legend = Frame("frmArrivalTimesDiagramLegend", diagram, true);
    static_cast<QHBoxLayout*>(legend->layout())->addStretch(1);
    // The coarse step takes Ctrl on this platform, so the hint names it.
    Caption(tr("(use CTRL key for coarse increments)"), "lblAlign_CoarseIncrementsHintLabel", legend,
        "labelKelvonRowCaptionDark")
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFrame* tableHeader = Frame("frmHeaderArrivalTimesDelayTable", delays, true, 6);
    tableHeader->layout()->setContentsMargins(6, 6, 6, 3);
    Caption(tr("Source"), "lblDelayTableCaptionSource", tableHeader, "labelKelvonSectionCaptionDark")
        ->setFixedWidth(300);
    static_cast<QHBoxLayout*>(tableHeader->layout())->addStretch(1);
    Caption(tr("Mute"), "lblDelayTableCaptionMute", tableHeader, "labelKelvonSectionCaptionDark")
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_muteAll = Named(new TriStateButton(tableHeader), "pbMuteAll", tableHeader);
    m_delayCaption = Caption(tr("Delay"), "lblDelayTableCaptionDelay", tableHeader, "labelKelvonSectionCaptionDark");
    m_delayCaption->setAlignment(Qt::AlignCenter);
    m_delayCaption->setFixedWidth(DelayCaptionWidth);
    auto* line = Named(new QFrame(delays), "hLine20", delays);
    line->setFrameShape(QFrame::HLine);
    line->setProperty("customStyle", QStringLiteral("lineKelvonDefault"));
    QFrame* relative = Frame("frmRelativeDelays", delays, true, 20);
    relative->layout()->setContentsMargins(6, 10, 6, 0);
    static_cast<QHBoxLayout*>(relative->layout())->addStretch(1);
    QFrame* delayAll = Frame("frmAlign_DelayAll", relative, true, 2);
    Caption(tr("All sources to SUB array (rel.):"), "lblAlign_DlyAllArraysToSubArray", delayAll,
        "labelKelvonRowCaptionDark");
    auto* earlier = Named(new QPushButton(delayAll), "pbAlign_DelayDecAll", delayAll);
    earlier->setFixedWidth(24);
    earlier->setProperty("customStyle", QStringLiteral("buttonKelvonPairDec"));
    earlier->setToolTip(tr("All sources 0.1 ms earlier"));
    auto* later = Named(new QPushButton(delayAll), "pbAlign_DelayIncAll", delayAll);
    later->setFixedWidth(24);
    later->setProperty("customStyle", QStringLiteral("buttonKelvonPairInc"));
    later->setToolTip(tr("All sources 0.1 ms later"));

    // The SUB-array alignment.
    QFrame* row1 = Frame("frmRow1", contents, false);
    row1->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    contentsLayout->setStretch(1, 1);
    QFrame* subHeader = Frame("frmSubArrayAlignmentHeader", row1, true);
    subHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    Caption(tr("Alignment SUB array"), "lblSubArrayAlignmentCaption", subHeader, "labelKelvonSectionCaptionDark")
        ->setMinimumHeight(26);
    QFrame* phase = Frame("SubArrayPhaseResponseDiagram", row1, false);
    phase->setMinimumHeight(340);
    Caption(tr("Phase response against"), "lblPhaseResponseDiagramCaption", phase, "labelKelvonDark");
    QFrame* phaseHost = Frame("frmAlign_PhaseResponse", phase, false);
    phaseHost->setMinimumSize(300, 150);
    phaseHost->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    phaseHost->layout()->setContentsMargins(10, 0, 10, 0);
    Caption(tr("(distance-compensated)"), "label_91", phase, "labelKelvonRowCaptionDark")
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void AlignView::SetupUi()
{
    if (m_built)
        return;
    m_built = true;
    BuildForm();
    auto* contents = findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"));
    contents->setMinimumSize(contents->sizeHint().expandedTo(contents->minimumSize()));

    auto* delays = findChild<QFrame*>(QStringLiteral("frmAlign_Delays"));
    m_sourceGroupsTableView = new SourceGroupsTableView(m_application, delays);
    m_sourceGroupsTableView->setObjectName(QStringLiteral("tvAlign_SourceGroups"));
    if (m_application)
        m_sourceGroupsTableView->setModel(new SourceGroupsTableModelAlignment(m_application, m_sourceGroupsTableView));
    m_sourceGroupsTableView->SetHiddenSourceGroupTypes(
        {Trevalo::SourceGroupSubArray, Trevalo::SourceGroupAdditionalAmplifier});
    m_sourceGroupsTableView->setProperty("customStyle", QStringLiteral("tableViewKelvonAlignment"));
    m_sourceGroupsTableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_sourceGroupsTableView->SetDragAndDropEnabled(false);
    if (m_sourceGroupsTableView->model())
    {
        for (int section : {1, 4, 5, 7, 3, 11, 12, 9})
            m_sourceGroupsTableView->horizontalHeader()->hideSection(section);
    }
    static_cast<QVBoxLayout*>(delays->layout())->insertWidget(3, m_sourceGroupsTableView);
    m_sourceGroupsTableView->verticalScrollBar()->installEventFilter(this);

    m_muteAll->SetButtonStyle(TriStateButton::MuteRed);

    auto* display = new QButtonGroup(this);
    display->addButton(findChild<QPushButton*>(QStringLiteral("pbTestPointTopView")));
    display->addButton(findChild<QPushButton*>(QStringLiteral("pbTestPointProfileView")));
    connect(display, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &AlignView::OnDisplayButtonClicked);

    auto* topViewHost = findChild<QFrame*>(QStringLiteral("frameTopViewWidget"));
    m_topViewWidget = new TopViewWidget(m_application, ViewPropertiesType::Alignment, topViewHost);
    m_topViewWidget->ShowArrivalTimesTestPoint(true);
    topViewHost->layout()->addWidget(m_topViewWidget);
    auto* arrivalHost = findChild<QFrame*>(QStringLiteral("frmAlign_ArrivalTimesViewWidget"));
    m_arrivalTimesViewWidget = new ArrivalTimesViewWidget(m_application, arrivalHost);
    arrivalHost->layout()->addWidget(m_arrivalTimesViewWidget);
    auto* phaseHost = findChild<QFrame*>(QStringLiteral("frmAlign_PhaseResponse"));
    m_subArrayPhaseResponseWidget = new SubArrayPhaseResponseWidget(m_application, phaseHost);
    phaseHost->layout()->addWidget(m_subArrayPhaseResponseWidget);

    connect(m_muteAll, &TriStateButton::StateChanged, this, &AlignView::OnMuteAllTriggered);
    if (auto* application = dynamic_cast<Application*>(m_application))
        connect(application, &Application::ApplicationReset, this, &AlignView::OnApplicationReset);
    if (SourceGroupsManager* groups = Groups(m_application))
        connect(groups, &SourceGroupsManager::MuteAllStateChanged, this, &AlignView::OnMuteAllStateChanged);

    CreatePopupMenus();
    QMetaObject::connectSlotsByName(this);
}

void AlignView::CreatePopupMenus()
{
    auto* menu = new Menu(this);
    QWidget* mainWindow = m_application ? m_application->GetMainWindow() : nullptr;
    menu->addSection(tr("Print"));
    if (auto* print = mainWindow ? mainWindow->findChild<QAction*>(QStringLiteral("actionPrintAlignment")) : nullptr)
        menu->addAction(print);
    menu->addSection(tr("Print preview"));
    if (auto* preview =
            mainWindow ? mainWindow->findChild<QAction*>(QStringLiteral("actionPrintPreviewAlignment")) : nullptr)
        menu->addAction(preview);
    findChild<PushButtonTrevalo*>(QStringLiteral("pbAlignMoreMenu"))->setMenu(menu);
}

void AlignView::Activate()
{
    if (!m_sourceGroupsTableView)
        return;
    Update();
}

void AlignView::Update()
{
    if (!m_built)
        return;
    setUpdatesEnabled(false);
    if (SourceGroupsManager* groups = Groups(m_application))
    {
        const QSignalBlocker blocker(m_muteAll);
        m_muteAll->SetState(groups->GetMuteAllState());
    }
    UpdatePositionOfMuteAllButton();
    setUpdatesEnabled(true);
}

void AlignView::OnApplicationReset()
{
    UpdateViewDirectionButtons();
    Update();
}

void AlignView::UpdateViewDirectionButtons()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* views = project ? project->GetViewManager() : nullptr;
    if (!views)
        return;
    const auto direction = views->GetViewDirection(ViewPropertiesType::Alignment);
    if (direction == ApplicationExtended_Interface::Top)
        findChild<QPushButton*>(QStringLiteral("pbTestPointTopView"))->setChecked(true);
    else if (direction == ApplicationExtended_Interface::Side)
        findChild<QPushButton*>(QStringLiteral("pbTestPointProfileView"))->setChecked(true);
}

void AlignView::OnDisplayButtonClicked(QAbstractButton* button)
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* views = project ? project->GetViewManager() : nullptr;
    if (!views)
        return;
    if (button->objectName() == QLatin1String("pbTestPointTopView"))
        views->SetViewDirection(ViewPropertiesType::Alignment, ApplicationExtended_Interface::Top);
    else if (button->objectName() == QLatin1String("pbTestPointProfileView"))
        views->SetViewDirection(ViewPropertiesType::Alignment, ApplicationExtended_Interface::Side);
    update();
}

bool AlignView::CanDelayAllEarlier(const QList<QSharedPointer<MainArrayController>>& mainArrays,
    const QList<QSharedPointer<PointSourceGroup>>& pointSourceGroups, double step)
{
    for (const QSharedPointer<MainArrayController>& array : mainArrays)
    {
        const double minimum = array->IsBeamcraftEnabled() ? MinimumDelayBeamcraft : MinimumDelay;
        if (!PassesEarlierStep(array->GetDelay(), step, minimum))
            return false;
    }
    for (const QSharedPointer<PointSourceGroup>& group : pointSourceGroups)
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : group->GetLoudspeakers())
        {
            if (cabinet && !PassesEarlierStep(cabinet->GetDelay(), step, MinimumDelay))
                return false;
        }
    }
    return true;
}

void AlignView::on_pbAlign_DelayDecAll_clicked()
{
    SourceGroupsManager* groups = Groups(m_application);
    if (!groups)
        return;
    const bool coarse = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const double step = coarse ? CoarseDelayStep : FineDelayStep;
    const QList<QSharedPointer<MainArrayController>> mainArrays = groups->GetMainArrays(true);
    const QList<QSharedPointer<PointSourceGroup>> pointSourceGroups = groups->GetPointSourceGroups(true);
    if (!CanDelayAllEarlier(mainArrays, pointSourceGroups, step))
        return;
    for (const QSharedPointer<MainArrayController>& array : mainArrays)
        array->SetDelay(array->GetDelay() - step);
    for (const QSharedPointer<PointSourceGroup>& group : pointSourceGroups)
        group->DecrementDelay(coarse);
}

void AlignView::on_pbAlign_DelayIncAll_clicked()
{
    SourceGroupsManager* groups = Groups(m_application);
    if (!groups)
        return;
    const bool coarse = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    const double step = coarse ? CoarseDelayStep : FineDelayStep;
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
        array->SetDelay(array->GetDelay() + step);
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
        group->IncrementDelay(coarse);
}

void AlignView::OnMuteAllTriggered(Qt::CheckState state)
{
    SourceGroupsManager* groups = Groups(m_application);
    if (!groups)
        return;
    const QSignalBlocker blocker(m_muteAll);
    groups->SetMuteAllState(state);
}

void AlignView::OnMuteAllStateChanged(Qt::CheckState state)
{
    const QSignalBlocker blocker(m_muteAll);
    m_muteAll->SetState(state);
}

bool AlignView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_sourceGroupsTableView && watched == m_sourceGroupsTableView->verticalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        UpdatePositionOfMuteAllButton();
    return QWidget::eventFilter(watched, event);
}

void AlignView::UpdatePositionOfMuteAllButton()
{
    if (!m_sourceGroupsTableView)
        return;
    const bool scrollBar = m_sourceGroupsTableView->verticalScrollBar()->isVisible();
    m_delayCaption->setFixedWidth(scrollBar ? DelayCaptionWidthWithScrollBar : DelayCaptionWidth);
}

void AlignView::Print(QPrinter* printer)
{
    if (!printer)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    PrintPages(printer, &painter, true, m_totalPageCount);
    painter.end();
}

void AlignView::PrintPages(QPrinter* printer, QPainter* painter, bool draw, int& pageCount)
{
    QFont textFont(QStringLiteral("Arial"), 10);
    QFont titleFont(QStringLiteral("Arial"), 16, QFont::Bold);
    const QFontMetricsF textMetrics(textFont, printer);
    const QFontMetricsF titleMetrics(titleFont, printer);
    const QRectF page =
        printer->pageRect(QPrinter::DevicePixel).translated(-printer->pageRect(QPrinter::DevicePixel).topLeft());
    const double lineHeight = textMetrics.lineSpacing() * 1.4;
    const double top = titleMetrics.lineSpacing() * 2.0;
    const double bottom = page.height() - lineHeight * 2.0;
    const int linesPerPage = std::max(1, int((bottom - top) / lineHeight));
    const QList<QList<SheetLine>> pages = Paginate(SheetLines(Groups(m_application)), linesPerPage);
    pageCount = pages.size();
    if (!draw || !painter)
        return;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const QString projectName = project ? project->GetName() : QString();
    // Pen widths of at least one device pixel at the printer's resolution.
    QPen pen(Qt::black, std::max(1, printer->resolution() / 150));
    for (int index = 0; index < pages.size(); ++index)
    {
        if (index > 0)
            printer->newPage();
        painter->setPen(pen);
        painter->setFont(titleFont);
        const QString title = tr("Delay sheet") + QStringLiteral(" - ");
        const double titleWidth = titleMetrics.horizontalAdvance(title);
        painter->drawText(QRectF(0, 0, page.width(), top), Qt::AlignLeft | Qt::AlignTop, title);
        painter->drawText(QRectF(titleWidth, 0, page.width() - titleWidth, top), Qt::AlignLeft | Qt::AlignTop,
            titleMetrics.elidedText(projectName, Qt::ElideRight, page.width() - titleWidth));
        painter->drawLine(QPointF(0, top - lineHeight / 2), QPointF(page.width(), top - lineHeight / 2));
        double y = top;
        for (const SheetLine& line : pages[index])
        {
            QFont font = textFont;
            font.setBold(line.caption);
            painter->setFont(font);
            painter->drawText(QRectF(0, y, page.width() * 0.7, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(font, printer).elidedText(line.text, Qt::ElideRight, page.width() * 0.7));
            painter->drawText(QRectF(page.width() * 0.7, y, page.width() * 0.3, lineHeight),
                Qt::AlignRight | Qt::AlignVCenter, line.delay);
            y += lineHeight;
        }
        painter->setFont(textFont);
        painter->drawText(QRectF(0, bottom, page.width(), lineHeight * 2.0), Qt::AlignRight | Qt::AlignBottom,
            QStringLiteral("%1 / %2")
                .arg(index + 1, 2, 10, QLatin1Char('0'))
                .arg(pages.size(), 2, 10, QLatin1Char('0')));
    }
}
