#include "Acoustics/UI/AlignView.h"

#include "Acoustics/UI/AlignViewSupport.h"
#include "Acoustics/UI/ArrivalTimesViewWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseWidget.h"
#include "Acoustics/UI/TopViewWidget.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/AimingViewWidget.h"
#include "SourceGroups/UI/SourceGroupsTableModel.h"
#include "SourceGroups/UI/SourceGroupsTableView.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/ViewTitle.h"
#include "Venue/Controller/VenueManager.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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

// A caption of a row of settings: small, normal weight, grey.
QLabel* RowCaption(const QString& text, const char* name, QWidget* parent)
{
    QLabel* label = Caption(text, name, parent, "labelKelvonRowCaptionDark");
    QFont font = label->font();
    font.setPointSize(8);
    font.setBold(false);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(153, 153, 153));
    palette.setColor(QPalette::PlaceholderText, QColor(153, 153, 153, 128));
    label->setPalette(palette);
    return label;
}

QFrame* Line(const char* name, QWidget* parent, bool vertical, const char* style = "lineKelvonDefault")
{
    auto* line = Named(new QFrame(parent), name, parent);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setProperty("customStyle", QLatin1String(style));
    return line;
}

QPushButton* StepButton(const char* name, QWidget* parent, const char* style, bool autoRepeat)
{
    auto* button = Named(new QPushButton(parent), name, parent);
    button->setFixedWidth(24);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    button->setAutoRepeat(autoRepeat);
    button->setProperty("customStyle", QLatin1String(style));
    // The step buttons' style sheets draw their caption as the glyph.
    button->setText(QLatin1String(style).endsWith(QLatin1String("Dec")) ? QStringLiteral("-") : QStringLiteral("+"));
    return button;
}

QLineEdit* Field(const QString& text, const char* name, QWidget* parent, const char* style)
{
    auto* field = Named(new QLineEdit(text, parent), name, parent);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setProperty("customStyle", QLatin1String(style));
    return field;
}

ComboBox* Chooser(const char* name, QWidget* parent)
{
    auto* combo = Named(new ComboBox(parent), name, parent);
    combo->setMinimumWidth(150);
    combo->setProperty("customStyle", QStringLiteral("comboBoxKelvonDefault"));
    return combo;
}

// The vertical line of a legend entry, two pixels wide, coloured by its
// style sheet.
QFrame* LegendLine(const char* name, QWidget* parent, const QColor& color)
{
    QFrame* line = Line(name, parent, true, "");
    line->setLineWidth(2);
    line->setMinimumSize(16, 20);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    line->setStyleSheet(AlignViewSupport::ColorStyleSheet(color));
    return line;
}

void AddStretch(QWidget* parent)
{
    static_cast<QBoxLayout*>(parent->layout())->addStretch(1);
}
} // namespace

AlignView::AlignView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

AlignView::~AlignView() = default;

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
    topView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    QFrame* topHeader = Frame("frmTopViewHeader", topView, true);
    topHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    topHeader->layout()->setContentsMargins(6, 0, 6, 0);
    Caption(tr("All sources (except SUB array) - Test point"), "lblAlign_TopView", topHeader,
        "labelKelvonSectionCaptionDark")
        ->setMinimumHeight(26);
    AddStretch(topHeader);
    Line("frame_4", topHeader, true, "lineKelvonDark");
    auto* topButton = Named(new QPushButton(tr("Top view"), topHeader), "pbTestPointTopView", topHeader);
    Line("frame_5", topHeader, true, "lineKelvonDark");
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

    QFrame* topSettings = Frame("frmTopViewSettings", topView, false, 3);
    topSettings->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    topSettings->layout()->setContentsMargins(0, 3, 0, 0);
    QFrame* settingsRow0 = Frame("frmTopViewSettingsRow0", topSettings, true, 6);
    settingsRow0->layout()->setContentsMargins(0, 0, 6, 0);
    auto* enable = Named(new PushButtonTrevalo(settingsRow0), "pbAlign_ArrivalTimesTestpointEnable", settingsRow0);
    enable->setText(tr("Test point"));
    enable->setToolTip(tr("Click to set the testpoint using the mouse"));
    enable->setFixedSize(93, 23);
    enable->setCheckable(true);
    enable->setProperty("customStyle", QStringLiteral("buttonKelvonDiagramOption"));
    RowCaption(tr("x:"), "lblTopViewArrivalTimesTestpointX", settingsRow0)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_testPointX = Named(new DoubleSpinBox(settingsRow0, QStringLiteral("lineEditKelvonSpinbox")),
        "dsbAlign_ArrivalTimesTestpointX", settingsRow0);
    Frame("frmTestPointX", settingsRow0, true);
    RowCaption(tr("y:"), "lblTopViewArrivalTimesTestpointY", settingsRow0)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_testPointY = Named(new DoubleSpinBox(settingsRow0, QStringLiteral("lineEditKelvonSpinbox")),
        "dsbAlign_ArrivalTimesTestpointY", settingsRow0);
    Frame("frmTestPointY", settingsRow0, true);
    for (DoubleSpinBox* box : {m_testPointX, m_testPointY})
    {
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        box->setMaximumWidth(115);
    }
    RowCaption(tr("z:"), "lblTopViewArrivalTimesTestpointZ", settingsRow0)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFrame* testPointZ = Frame("frmTestPointZ", settingsRow0, true);
    m_testPointZ = Field(QString(), "edAlign_ArrivalTimesTestpointZ", testPointZ, "lineEditKelvonSpinbox");
    m_testPointZ->setEnabled(false);
    m_testPointZ->setReadOnly(true);
    m_testPointZ->setFocusPolicy(Qt::NoFocus);
    m_testPointZ->setMaximumWidth(60);
    for (const char* name : {"pbAlign_ArrivalTimesTestpointZDec", "pbAlign_ArrivalTimesTestpointZInc"})
    {
        const bool dec = QLatin1String(name).endsWith(QLatin1String("Dec"));
        QPushButton* button =
            StepButton(name, testPointZ, dec ? "buttonKelvonSpinboxDec" : "buttonKelvonSpinboxInc", true);
        button->setEnabled(false);
        button->setToolTip(tr("Switch between planes at the current x/y position"));
    }
    AddStretch(settingsRow0);
    Line("hLine2_2", topSettings, false);
    QFrame* settingsRow1 = Frame("frmTopViewSettingsRow1", topSettings, true, 6);
    settingsRow1->layout()->setContentsMargins(0, 0, 6, 0);
    m_currentPlaneColor = LegendLine("frmCurrentPlaneColor", settingsRow1, QColor(166, 166, 166));
    RowCaption(tr("Current plane:"), "TestPointPlaneLabel", settingsRow1)->setFixedWidth(86);
    m_currentPlane = Field(QStringLiteral("-"), "edAlign_CurrentPlane", settingsRow1, "lineEditKelvonReadonlyDark");
    m_currentPlane->setReadOnly(true);
    m_currentPlane->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_currentPlane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Line("hLine2", topSettings, false);

    // The arrival times and the delay table.
    QFrame* arrival = Frame("frmArrivalTimes", row0, false);
    arrival->setMinimumWidth(610);
    arrival->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    QFrame* arrivalHeader = Frame("frmArrivalTimesHeader", arrival, true);
    arrivalHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    arrivalHeader->layout()->setContentsMargins(6, 0, 6, 0);
    Caption(tr("All sources (except SUB array) - Arrival times"), "lblAlign_SelectedArray_4", arrivalHeader,
        "labelKelvonSectionCaptionDark")
        ->setMinimumHeight(26);
    AddStretch(arrivalHeader);
    auto* more = Named(new PushButtonTrevalo(arrivalHeader), "pbAlignMoreMenu", arrivalHeader);
    more->setIcon(QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")));
    more->setProperty("customStyle", QStringLiteral("toolBarButtonKelvonDark"));
    QFrame* delays = Frame("frmAlign_Delays", arrival, false);
    delays->setMinimumWidth(610);
    delays->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    QFrame* diagram = Frame("frmArrivalTimesDiagram", delays, false);
    diagram->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    QFrame* arrivalHost = Frame("frmAlign_ArrivalTimesViewWidget", diagram, false);
    arrivalHost->setMinimumSize(300, 192);
    arrivalHost->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    arrivalHost->layout()->setContentsMargins(10, 10, 10, 0);
    QFrame* legend = Frame("frmArrivalTimesDiagramLegend", diagram, true, 6);
    legend->layout()->setContentsMargins(6, 3, 6, 6);
    AddStretch(legend);
    // The coarse step takes Ctrl on this platform, so the hint names it.
    QLabel* hint = Caption(tr("(use CTRL key for coarse increments)"), "lblAlign_CoarseIncrementsHintLabel", legend,
        "labelKelvonRowCaptionDark");
    hint->setAlignment(Qt::AlignRight | Qt::AlignTop);
    hint->setFixedSize(386, 18);
    QFrame* tableHeader = Frame("frmHeaderArrivalTimesDelayTable", delays, true, 6);
    tableHeader->layout()->setContentsMargins(6, 6, 6, 3);
    Caption(tr("Source"), "lblDelayTableCaptionSource", tableHeader, "labelKelvonSectionCaptionDark")
        ->setFixedWidth(300);
    AddStretch(tableHeader);
    QLabel* mute = Caption(tr("Mute"), "lblDelayTableCaptionMute", tableHeader, "labelKelvonSectionCaptionDark");
    mute->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mute->setFixedWidth(40);
    m_muteAll = Named(new TriStateButton(tableHeader), "pbMuteAll", tableHeader);
    Line("vLine2", tableHeader, true);
    m_delayCaption = Caption(tr("Delay"), "lblDelayTableCaptionDelay", tableHeader, "labelKelvonSectionCaptionDark");
    m_delayCaption->setAlignment(Qt::AlignCenter);
    m_delayCaption->setFixedWidth(DelayCaptionWidth);
    Line("hLine20", delays, false);
    QFrame* relative = Frame("frmRelativeDelays", delays, true, 20);
    relative->layout()->setContentsMargins(6, 10, 6, 0);
    AddStretch(relative);
    QFrame* subDelay = Frame("frmSubArrayDelayRelative", relative, true, 6);
    RowCaption(tr("Delay SUB array (rel.):"), "lblAlign_DelaySubArrayCaption", subDelay);
    QFrame* subDelaySpin = Frame("frmSubArrayDelayRelSpinbox", subDelay, true);
    subDelaySpin->setMinimumWidth(108);
    m_subDelay = Field(QStringLiteral("0 ms"), "edAlign_SubDelay", subDelaySpin, "lineEditKelvonSpinbox");
    m_subDelay->setFixedWidth(60);
    m_subDelay->setFont(QFont(QStringLiteral("Arial"), m_subDelay->font().pointSize()));
    StepButton("pbAlign_DecSubDelay", subDelaySpin, "buttonKelvonSpinboxDec", true);
    StepButton("pbAlign_IncSubDelay", subDelaySpin, "buttonKelvonSpinboxInc", true);
    QFrame* delayAll = Frame("frmAlign_DelayAll", relative, true, 2);
    delayAll->setMinimumWidth(140);
    RowCaption(tr("All sources to SUB array (rel.):"), "lblAlign_DlyAllArraysToSubArray", delayAll);
    QFrame* delayAllButtons = Frame("frame", delayAll, true);
    StepButton("pbAlign_DelayDecAll", delayAllButtons, "buttonKelvonPairDec", false)
        ->setToolTip(tr("All sources 0.1 ms earlier"));
    StepButton("pbAlign_DelayIncAll", delayAllButtons, "buttonKelvonPairInc", false)
        ->setToolTip(tr("All sources 0.1 ms later"));

    // The SUB-array alignment.
    QFrame* row1 = Frame("frmRow1", contents, false);
    row1->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionContent"));
    contentsLayout->setStretch(1, 1);
    QFrame* subHeader = Frame("frmSubArrayAlignmentHeader", row1, true);
    subHeader->setProperty("customStyle", QStringLiteral("frameKelvonViewSectionHeader"));
    subHeader->layout()->setContentsMargins(6, 0, 6, 0);
    Caption(tr("Alignment SUB array"), "lblSubArrayAlignmentCaption", subHeader, "labelKelvonSectionCaptionDark")
        ->setMinimumHeight(26);
    QFrame* subDiagrams = Frame("frmSubArrayAlignmentDiagrams", row1, true, 6);
    subDiagrams->setMinimumHeight(240);
    subDiagrams->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    subDiagrams->layout()->setContentsMargins(6, 0, 6, 0);

    QFrame* profile = Frame("frmSubArrayProfileDiagram", subDiagrams, false);
    profile->setMinimumHeight(340);
    profile->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    profile->layout()->setContentsMargins(0, 6, 0, 12);
    Caption(tr("Profile at 0° aiming"), "lblAlign_HorizontalAiming", profile, "labelKelvonDark")->setMinimumHeight(26);
    QFrame* profileWidget = Frame("frmSubArrayProfileDiagramWidget", profile, false);
    profileWidget->setMinimumHeight(260);
    profileWidget->layout()->setContentsMargins(0, 0, 0, 26);
    QFrame* aimingHost = Frame("frmAlign_AimingViewWidget", profileWidget, false, 6);
    aimingHost->setMinimumSize(300, 150);
    aimingHost->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    aimingHost->layout()->setContentsMargins(10, 10, 10, 0);
    Line("hLine1", profile, false);
    QFrame* profileSettings = Frame("frmSubArrayProfileDiagramSettings", profile, true, 6);
    profileSettings->setMinimumHeight(20);
    profileSettings->layout()->setContentsMargins(6, 3, 6, 0);
    Caption(QString(), "lblAlign_TestpointProfileViewDiagramLegend", profileSettings, "labelKelvonTestPointRound")
        ->setMinimumSize(16, 16);
    RowCaption(tr("Test point"), "lblProfileViewTestpointCaption", profileSettings);
    RowCaption(tr("x:"), "lblProfileViewTestpointX", profileSettings)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFrame* subX = Frame("frmSubArrayTestpointX", profileSettings, true);
    m_subTestPointX = Field(QStringLiteral("0"), "edAlign_SubArrayTestpointX", subX, "lineEditKelvonSpinbox");
    StepButton("pbAlign_SubArrayTestpointXDec", subX, "buttonKelvonSpinboxDec", true)->setFlat(true);
    StepButton("pbAlign_SubArrayTestpointXInc", subX, "buttonKelvonSpinboxInc", true)->setFlat(true);
    RowCaption(tr("y:"), "lblProfileViewTestpointY", profileSettings)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFrame* subY = Frame("frmSubArrayTestpointY", profileSettings, true);
    m_subTestPointY = Field(QStringLiteral("0"), "edAlign_SubArrayTestpointY", subY, "lineEditKelvonReadonlyDark");
    RowCaption(tr("z:"), "lblProfileViewTestpointZ", profileSettings)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFrame* subZ = Frame("frmSubArrayTestpointZ", profileSettings, true);
    m_subTestPointZ = Field(QStringLiteral("0"), "edAlign_SubArrayTestpointZ", subZ, "lineEditKelvonReadonlyDark");
    for (QLineEdit* field : {m_subTestPointX, m_subTestPointY, m_subTestPointZ})
    {
        field->setReadOnly(true);
        field->setMaximumWidth(60);
        field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    AddStretch(profileSettings);
    Line("frame_3", subDiagrams, true);

    QFrame* phase = Frame("SubArrayPhaseResponseDiagram", subDiagrams, false);
    phase->setMinimumHeight(340);
    phase->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    phase->layout()->setContentsMargins(0, 6, 0, 13);
    Caption(tr("Phase response against"), "lblPhaseResponseDiagramCaption", phase, "labelKelvonDark")
        ->setMinimumHeight(26);
    auto* phaseHost = Named(new QFrame(phase), "frmAlign_PhaseResponse", phase);
    auto* phaseGrid = new QGridLayout(phaseHost);
    phaseGrid->setSpacing(0);
    phaseGrid->setContentsMargins(10, 0, 10, 0);
    phaseHost->setMinimumSize(300, 150);
    phaseHost->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    QFrame* phaseLegend = Frame("frmSubArrayPhaseResponseLegend", phase, true, 6);
    phaseLegend->layout()->setContentsMargins(6, 0, 6, 6);
    m_sourceColor = LegendLine("frmAlign_ColorPhaseResponseSourceGroupForAlignment", phaseLegend, QColor(255, 0, 0));
    RowCaption(tr("Main array"), "lblAlign_PhaseResponseMainArray", phaseLegend);
    m_subArrayColor = LegendLine("frmAlign_ColorPhaseResponseSubArray", phaseLegend, QColor(255, 255, 255));
    RowCaption(tr("SUB array"), "lblPhaseResponseView", phaseLegend);
    AddStretch(phaseLegend);
    RowCaption(tr("(distance-compensated)"), "label_91", phaseLegend)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Line("frame_2", phase, false);
    QFrame* phaseSettings = Frame("frmSubArrayPhaseResponseSettings", phase, true, 6);
    phaseSettings->layout()->setContentsMargins(0, 3, 0, 0);
    QFrame* subChooser = Frame("frmSelectedSubArrayForAlignment", phaseSettings, true, 6);
    Caption(tr("Sub array:"), "lblSubArray", subChooser, "labelKelvonRowCaptionDark");
    m_subArrayList = Chooser("cbxAlign_SelectedSubArrayForAlignment", subChooser);
    AddStretch(phaseSettings);
    Caption(tr("Source:"), "lblSource", phaseSettings, "labelKelvonRowCaptionDark");
    m_sourceList = Chooser("cbxAlign_SelectedSourceForAlignment", phaseSettings);
    m_sourceList->setInsertPolicy(QComboBox::NoInsert);
    m_cabinetList = Chooser("cbxAlign_SelectedSinglePointSource", phaseSettings);

    // Tab order of the form.
    QList<QWidget*> order{scrollArea, m_currentPlane, m_muteAll, m_subDelay,
        findChild<QWidget*>(QStringLiteral("pbAlign_DecSubDelay")),
        findChild<QWidget*>(QStringLiteral("pbAlign_IncSubDelay")),
        findChild<QWidget*>(QStringLiteral("pbAlign_DelayDecAll")),
        findChild<QWidget*>(QStringLiteral("pbAlign_DelayIncAll")), m_subTestPointX,
        findChild<QWidget*>(QStringLiteral("pbAlign_SubArrayTestpointXDec")),
        findChild<QWidget*>(QStringLiteral("pbAlign_SubArrayTestpointXInc")), m_subTestPointY, m_subTestPointZ,
        m_sourceList, m_cabinetList, more};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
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
    for (DoubleSpinBox* box : {m_testPointX, m_testPointY})
    {
        box->SetIncrementSteps(0.1, 1.0);
        box->SetPrecision(2);
    }
    auto* arrivalHost = findChild<QFrame*>(QStringLiteral("frmAlign_ArrivalTimesViewWidget"));
    m_arrivalTimesViewWidget = new ArrivalTimesViewWidget(m_application, arrivalHost);
    arrivalHost->layout()->addWidget(m_arrivalTimesViewWidget);
    auto* aimingHost = findChild<QFrame*>(QStringLiteral("frmAlign_AimingViewWidget"));
    m_aimingViewWidget = new AimingViewWidget(m_application, aimingHost);
    m_aimingViewWidget->ShowPhaseResponseTestPoint(true);
    m_aimingViewWidget->EnableAimingAngle(false);
    aimingHost->layout()->addWidget(m_aimingViewWidget);
    auto* phaseHost = findChild<QFrame*>(QStringLiteral("frmAlign_PhaseResponse"));
    m_subArrayPhaseResponseWidget = new SubArrayPhaseResponseWidget(m_application, phaseHost);
    static_cast<QGridLayout*>(phaseHost->layout())->addWidget(m_subArrayPhaseResponseWidget, 0, 0);
    m_sourceGroupsTableView->verticalScrollBar()->installEventFilter(this);

    if (auto* application = dynamic_cast<Application*>(m_application))
    {
        connect(application, &Application::ApplicationReset, this, &AlignView::OnApplicationReset);
        connect(
            application, &Application::ArrivalTimesTestpointChanged, this, &AlignView::OnArrivalTimesTestpointChanged);
    }
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &AlignView::OnDayModeChanged);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (project && project->GetProjectServiceProvider())
    {
        if (const QSharedPointer<ProjectSettings> settings = project->GetProjectServiceProvider()->GetProjectSettings())
            connect(
                settings.data(), &ProjectSettings::MeasuringUnitsChanged, this, &AlignView::OnMeasuringUnitsChanged);
    }
    if (SourceGroupsManager* groups = AlignViewSupport::Groups(m_application))
    {
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &AlignView::OnSourceGroupAdded);
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &AlignView::OnSourceGroupRemoved);
        connect(groups, &SourceGroupsManager::SourceGroupMoved, this, &AlignView::OnSourceGroupMoved);
        connect(groups, &SourceGroupsManager::SourceForAlignmentChanged, this,
            &AlignView::OnSelectedSourceForAlignmentChanged);
        connect(groups, &SourceGroupsManager::SubArrayForAlignmentChanged, this,
            &AlignView::OnSelectedSubArrayForAlignmentChanged);
        connect(groups, &SourceGroupsManager::MuteAllStateChanged, this, &AlignView::OnMuteAllStateChanged);
    }
    connect(m_topViewWidget, &TopViewWidget::mousePressed, this, &AlignView::OnTopviewMousePressed);
    connect(m_aimingViewWidget, &AimingViewWidget::mousePressed, this, &AlignView::OnAimingViewMousePressed);
    if (VenueManager* venue = project ? project->GetVenueManager() : nullptr)
    {
        connect(venue, &VenueManager::RoomObjectNameChanged, this, &AlignView::OnRoomObjectNameChanged);
        connect(venue, &VenueManager::RoomSettingsChanged, this, &AlignView::OnRoomSettingsChanged);
    }
    connect(m_muteAll, &TriStateButton::StateChanged, this, &AlignView::OnMuteAllTriggered);

    m_cabinetList->hide();
    findChild<QFrame*>(QStringLiteral("frmSelectedSubArrayForAlignment"))->hide();
    CreatePopupMenus();
    auto* more = findChild<PushButtonTrevalo*>(QStringLiteral("pbAlignMoreMenu"));
    more->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonOptionMore_day.svg")));
    more->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonOptionMore.svg")));
    auto* enable = findChild<PushButtonTrevalo*>(QStringLiteral("pbAlign_ArrivalTimesTestpointEnable"));
    enable->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonLegendTestpoint_day.svg")));
    enable->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonLegendTestpoint.svg")));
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
    UpdatePositionOfMuteAllButton();
}

void AlignView::OnDisplayButtonClicked(QAbstractButton* button)
{
    ViewManager* views = AlignViewSupport::Views(m_application);
    if (!views)
        return;
    if (button->objectName() == QLatin1String("pbTestPointTopView"))
        views->SetViewDirection(ViewPropertiesType::Alignment, ApplicationExtended_Interface::Top);
    else if (button->objectName() == QLatin1String("pbTestPointProfileView"))
        views->SetViewDirection(ViewPropertiesType::Alignment, ApplicationExtended_Interface::Side);
    update();
}

void AlignView::OnDayModeChanged(bool)
{
    UpdateSubArrayPhaseResponseColor();
    UpdateArrivalTimesTestPointPlane();
}

void AlignView::OnMeasuringUnitsChanged()
{
    UpdateArrivalTimesTestpointUi();
    UpdatePhaseResponseTestPointUi();
    UpdateSubArrayDelay(-1.0);
}

bool AlignView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_sourceGroupsTableView && watched == m_sourceGroupsTableView->verticalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        UpdatePositionOfMuteAllButton();
    return QWidget::eventFilter(watched, event);
}

// --- the page and its lists -------------------------------------------

void AlignView::OnApplicationReset()
{
    setUpdatesEnabled(false);
    for (ComboBox* list : {m_sourceList, m_cabinetList, m_subArrayList})
    {
        const QSignalBlocker blocker(list);
        list->clear();
    }
    findChild<QFrame*>(QStringLiteral("frmSelectedSubArrayForAlignment"))->hide();
    {
        const QSignalBlocker blocker(m_sourceList);
        if (SourceGroupsManager* groups = AlignViewSupport::Groups(m_application))
        {
            for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, true, false, true))
                AddSourceGroup(group.data());
        }
    }
    if (ViewManager* views = AlignViewSupport::Views(m_application))
    {
        const auto direction = views->GetViewDirection(ViewPropertiesType::Alignment);
        if (direction == ApplicationExtended_Interface::Top)
            findChild<QPushButton*>(QStringLiteral("pbTestPointTopView"))->setChecked(true);
        else if (direction == ApplicationExtended_Interface::Side)
            findChild<QPushButton*>(QStringLiteral("pbTestPointProfileView"))->setChecked(true);
    }
    setUpdatesEnabled(true);
    Update();
}

void AlignView::AddSourceGroup(SourceGroup_Abstract* group)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!group || !groups)
        return;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupSubArray:
    {
        const QList<QSharedPointer<SubArray>> subArrays = groups->GetSubArrays(false);
        const int index = AlignViewSupport::IndexOf(subArrays, group);
        if (index >= 0)
        {
            const QSignalBlocker blocker(m_subArrayList);
            m_subArrayList->insertItem(index, group->GetName(), QVariant::fromValue<QObject*>(group));
        }
        findChild<QFrame*>(QStringLiteral("frmSelectedSubArrayForAlignment"))->setVisible(m_subArrayList->count() >= 2);
        break;
    }
    case Trevalo::SourceGroupPointSource:
        if (auto* pointSources = qobject_cast<PointSourceGroup*>(group))
        {
            connect(pointSources, &SourceGroup_Abstract::LoudspeakerCountChanged, this,
                &AlignView::OnPointSourceGroupLoudspeakerCountChanged, Qt::UniqueConnection);
            connect(pointSources, &PointSourceGroup::LoudspeakerDescriptorChanged, this,
                &AlignView::OnPointSourceGroupsRecreationNeeded, Qt::UniqueConnection);
            connect(pointSources, &SourceGroup_Abstract::ContainsLoudspeakersWithBalloonDataChanged, this,
                &AlignView::OnPointSourceGroupsRecreationNeeded, Qt::UniqueConnection);
        }
        break;
    case Trevalo::SourceGroupMainArray:
        if (auto* array = qobject_cast<MainArrayController*>(group))
        {
            connect(array, &MainArrayController::PairChanged, this, &AlignView::OnMainArrayPairStateChanged,
                Qt::UniqueConnection);
            connect(array, &SourceGroup_Abstract::OriginChanged, this, &AlignView::OnSourceGroupOriginChanged,
                Qt::UniqueConnection);
        }
        break;
    default:
        return;
    }
    connect(
        group, &SourceGroup_Abstract::NameChanged, this, &AlignView::OnSourceGroupNameChanged, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::Reset, this, &AlignView::OnSourceGroupReset, Qt::UniqueConnection);
    if (group->GetType() != Trevalo::SourceGroupSubArray)
        InsertSourceGroup(group);
    UpdatePositionOfMuteAllButton();
}

void AlignView::InsertSourceGroup(SourceGroup_Abstract* group)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!group || !groups)
        return;
    if (group->GetType() == Trevalo::SourceGroupPointSource && !group->ContainsLoudspeakersWithBalloonData())
        return;
    if (AlignViewSupport::ItemOf(m_sourceList, group) >= 0)
        return;
    const QList<QSharedPointer<SourceGroup_Abstract>> sources = groups->GetSourceGroups(false, false, false, true);
    const int index = AlignViewSupport::IndexOf(sources, group);
    if (index < 0)
        return;
    // The first source listed becomes the source for alignment through
    // the list's change of current item, unless the caller blocks it.
    const bool block = sources.size() > 1;
    const bool wasBlocked = block ? m_sourceList->blockSignals(true) : m_sourceList->signalsBlocked();
    m_sourceList->insertItem(index, group->GetName(), QVariant::fromValue<QObject*>(group));
    if (block)
        m_sourceList->blockSignals(wasBlocked);
}

void AlignView::RemoveSourceGroup(SourceGroup_Abstract* group)
{
    if (!group)
        return;
    auto* subChooser = findChild<QFrame*>(QStringLiteral("frmSelectedSubArrayForAlignment"));
    switch (group->GetType())
    {
    case Trevalo::SourceGroupSubArray:
    {
        {
            const QSignalBlocker blocker(m_subArrayList);
            m_subArrayList->removeItem(AlignViewSupport::ItemOf(m_subArrayList, group));
        }
        SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
        subChooser->setVisible(groups && groups->GetSubArrays(false).size() > 1);
        break;
    }
    case Trevalo::SourceGroupPointSource:
    case Trevalo::SourceGroupMainArray:
        disconnect(group, nullptr, this, nullptr);
        break;
    default:
        return;
    }
    disconnect(group, &SourceGroup_Abstract::NameChanged, this, &AlignView::OnSourceGroupNameChanged);
    disconnect(group, &SourceGroup_Abstract::Reset, this, &AlignView::OnSourceGroupReset);
    {
        const QSignalBlocker blocker(m_sourceList);
        const int item = AlignViewSupport::ItemOf(m_sourceList, group);
        if (item >= 0)
            m_sourceList->removeItem(item);
    }
    if (m_sourceList->count() == 0)
    {
        m_cabinetList->clear();
        Update();
    }
    if (m_subArrayList->count() == 0)
        Update();
    UpdatePositionOfMuteAllButton();
}

void AlignView::OnSourceGroupAdded(const QSharedPointer<SourceGroup_Abstract>& group)
{
    AddSourceGroup(group.data());
}

void AlignView::OnSourceGroupRemoved(const QSharedPointer<SourceGroup_Abstract>& group)
{
    RemoveSourceGroup(group.data());
}

void AlignView::OnSourceGroupMoved(int, int)
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    const QSignalBlocker sourceBlocker(m_sourceList);
    const QSignalBlocker subArrayBlocker(m_subArrayList);
    m_sourceList->clear();
    m_subArrayList->clear();
    int currentSource = -1;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups->GetSourceGroups(false, false, false, true))
    {
        if (group->GetType() == Trevalo::SourceGroupPointSource && !group->ContainsLoudspeakersWithBalloonData())
            continue;
        if (group->IsSelectedSourceForAlignment())
            currentSource = m_sourceList->count();
        m_sourceList->addItem(group->GetName(), QVariant::fromValue<QObject*>(group.data()));
    }
    int currentSubArray = -1;
    const QSharedPointer<SubArray> held = groups->GetSelectedSubArrayForAlignment();
    for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(false))
    {
        if (subArray == held)
            currentSubArray = m_subArrayList->count();
        m_subArrayList->addItem(subArray->GetName(), QVariant::fromValue<QObject*>(subArray.data()));
    }
    m_subArrayList->setCurrentIndex(currentSubArray);
    m_sourceList->setCurrentIndex(currentSource);
}

void AlignView::OnSourceGroupNameChanged()
{
    auto* group = qobject_cast<SourceGroup_Abstract*>(sender());
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    UpdateSelectedSourceForAlignmentNames();
    UpdateSubArrayForAlignmentNames();
    if (!group || !groups)
        return;
    const QSharedPointer<SourceGroup_Abstract> source = groups->GetSelectedSourceForAlignment();
    if (group == m_subArrayForAlignment.data())
        UpdateCaptions(m_subArrayForAlignment);
    if (group == source.data() || group == m_subArrayForAlignment.data())
        UpdateCaptions(source);
}

void AlignView::OnSourceGroupReset()
{
    auto* sent = qobject_cast<SourceGroup_Abstract*>(sender());
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!sent || !groups)
        return;
    const QSharedPointer<SourceGroup_Abstract> group = groups->GetSourceGroup(sent->GetUniqueId());
    if (!group)
        return;
    if (group->GetType() == Trevalo::SourceGroupPointSource)
    {
        const QSignalBlocker blocker(m_cabinetList);
        m_cabinetList->clear();
    }
    UpdateSelectedSourceForAlignmentNames();
    UpdateSubArrayForAlignmentNames();
    if (group->IsSelectedSourceForAlignment())
    {
        UpdateSelectedSourceForAlignment(group);
        UpdateCaptions(group);
    }
    if (group->GetType() == Trevalo::SourceGroupSubArray && group == groups->GetSelectedSubArrayForAlignment())
    {
        UpdateSubArrayForAlignment(group.objectCast<SubArray>());
        UpdateCaptions(groups->GetSelectedSourceForAlignment());
    }
}

void AlignView::OnMainArrayPairStateChanged()
{
    if (!qobject_cast<MainArrayController*>(sender()))
        return;
    if (SourceGroupsManager* groups = AlignViewSupport::Groups(m_application))
        UpdateCaptions(groups->GetSelectedSourceForAlignment());
}

void AlignView::OnSourceGroupOriginChanged()
{
    UpdateMainArrays();
}

void AlignView::OnRoomObjectNameChanged(unsigned long long, const QString&)
{
    UpdateArrivalTimesTestPointPlane();
}

void AlignView::OnRoomSettingsChanged()
{
    UpdateArrivalTimesTestPointPlane();
}

void AlignView::UpdateCaptions(const QSharedPointer<SourceGroup_Abstract>& group)
{
    auto* phaseCaption = findChild<QLabel*>(QStringLiteral("lblPhaseResponseDiagramCaption"));
    auto* legend = findChild<QLabel*>(QStringLiteral("lblAlign_PhaseResponseMainArray"));
    auto* profile = findChild<QLabel*>(QStringLiteral("lblAlign_HorizontalAiming"));
    const QString degree = QString(QChar(0x00B0));
    const QString none = QStringLiteral("--");
    phaseCaption->setText(tr("Phase response against %1").arg(none));
    legend->setText(none);
    profile->setText(tr("%1: Profile at %2%3 aiming").arg(none).arg(0).arg(degree));
    if (!group)
        return;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        auto* array = qobject_cast<MainArrayController*>(group.data());
        const bool pair = array && array->IsPair();
        const QString name = group->GetName();
        phaseCaption->setText(
            pair ? tr("Phase response against %1 (L)").arg(name) : tr("Phase response against %1").arg(name));
        profile->setText(
            tr("%1%2: Profile at %3%4 aiming").arg(name, pair ? QStringLiteral(" (L)") : QString()).arg(0).arg(degree));
        legend->setText(name);
        break;
    }
    case Trevalo::SourceGroupPointSource:
    {
        auto* pointSources = qobject_cast<PointSourceGroup*>(group.data());
        const QSharedPointer<Loudspeaker> cabinet =
            pointSources ? pointSources->GetSelectedLoudspeakerForAlignment() : QSharedPointer<Loudspeaker>();
        const QString text = cabinet ? cabinet->GetName() : tr("No box selected");
        legend->setText(text);
        profile->setText(tr("%1: Profile at %2%3 aiming").arg(text).arg(0).arg(degree));
        phaseCaption->setText(tr("Phase response against %1").arg(text));
        break;
    }
    case Trevalo::SourceGroupSubArray:
    {
        const QString name = group->GetName();
        findChild<QLabel*>(QStringLiteral("lblAlign_DelaySubArrayCaption"))
            ->setText(QStringLiteral("Delay %1 (rel.):").arg(name));
        findChild<QLabel*>(QStringLiteral("lblAlign_DlyAllArraysToSubArray"))
            ->setText(QStringLiteral("All sources to %1 (rel.):").arg(name));
        findChild<QLabel*>(QStringLiteral("lblSubArrayAlignmentCaption"))
            ->setText(QStringLiteral("Alignment %1").arg(name));
        findChild<QLabel*>(QStringLiteral("lblPhaseResponseView"))->setText(name);
        break;
    }
    default:
        break;
    }
}

void AlignView::UpdateMainArrays()
{
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<SourceGroup_Abstract> source = groups ? groups->GetSelectedSourceForAlignment() : nullptr;
    const QSharedPointer<MainArrayController> array = source.objectCast<MainArrayController>();
    if (!array)
        return;
    UpdatePhaseResponseTestPointUi(array->GetPhaseResponseTestPointAtZeroDegree());
    ShowSourceColor(array->GetColor());
    UpdateCaptions(array);
}

void AlignView::Update()
{
    if (!m_built)
        return;
    setUpdatesEnabled(false);
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    const QSharedPointer<SourceGroup_Abstract> source = groups ? groups->GetSelectedSourceForAlignment() : nullptr;
    UpdateArrivalTimesTestpointUi();
    UpdateArrivalTimesTestPointPlane();
    UpdateSelectedSourceForAlignment(source);
    UpdateSelectedSourceForAlignmentNames();
    UpdateSubArrayForAlignment(groups ? groups->GetSelectedSubArrayForAlignment() : QSharedPointer<SubArray>());
    UpdateSubArrayForAlignmentNames();
    UpdateMainArrays();
    UpdateSubArrayDelay(-1.0);
    UpdateSubArrayPhaseResponseColor();
    UpdatePhaseResponseTestPointUi();
    UpdatePointSourceLoudspeakerForAlignment();
    if (groups)
    {
        const QSignalBlocker blocker(m_muteAll);
        m_muteAll->SetState(groups->GetMuteAllState());
    }
    UpdatePositionOfMuteAllButton();
    if (!source)
    {
        UpdateCaptions(m_subArrayForAlignment);
        m_aimingViewWidget->SetMainArray(nullptr);
        m_aimingViewWidget->SetLoudspeaker(nullptr);
    }
    setUpdatesEnabled(true);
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
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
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
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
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
    SourceGroupsManager* groups = AlignViewSupport::Groups(m_application);
    if (!groups)
        return;
    const QSignalBlocker blocker(m_muteAll);
    groups->SetMuteAllState(state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
}

void AlignView::OnMuteAllStateChanged(Qt::CheckState state)
{
    const QSignalBlocker blocker(m_muteAll);
    m_muteAll->SetState(state);
}

void AlignView::UpdatePositionOfMuteAllButton()
{
    if (!m_sourceGroupsTableView)
        return;
    const bool scrollBar = m_sourceGroupsTableView->verticalScrollBar()->isVisible();
    m_delayCaption->setFixedWidth(scrollBar ? DelayCaptionWidthWithScrollBar : DelayCaptionWidth);
}
