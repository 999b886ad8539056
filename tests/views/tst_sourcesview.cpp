/*
 * Exercises SourcesView, the generated form behind it and its PDF printouts with Qt Test. A
 * typical test fills a project through Groups(), builds a view, calls SetupUi(), selects a source
 * group and then reads widgets by object name or values from the view manager. init() gives every
 * row a fresh project and cleanup() drops it, so state does not leak through the project; the
 * toolkit fixture, the temporary folder, the two cabinet models and the application's style sheet
 * outlive a row, and tests that change the look set it back. Printout tests write to the temporary
 * folder and read text or pixels back through PrintoutReader.
 */
#include "../support/ReviewPictures.h"
#include "../loudspeaker/CabinetTestSupport.h"
#include "../mechanics/MechanicsTestSupport.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../support/FakeLoudspeakerDescriptor.h"
#include "../support/PrintoutReader.h"
#include "../support/ShownAsTyped.h"
#include "../support/TextContrast.h"
#include "../widgets/WidgetTestSupport.h"
#include "Application/Controller/ViewManager.h"
#include "Application/UI/ApplicationStyle.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/C3dPlotPointSourceGroupViewWidget.h"
#include "SourceGroups/UI/SourcesView.h"
#include "SourceGroups/UI/SubArrayTopViewWidget.h"
#include "Utility/UI/UiUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QSet>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace
{
// Texts collected by CollectWarnings() since the last init(). It is global because a Qt message
// handler is a plain function that is given no object to write to.
QStringList g_warnings;
// While installed it takes the place of the handler before it, so warnings and critical messages
// end up in g_warnings instead of on the console; debug and info messages are dropped.
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings << message;
}

// Adds nothing to the fake descriptor but a meta object of its own. Naming the interface in
// Q_INTERFACES is what lets qobject_cast find it on an object of this class.
class CabinetModel : public TestSupport::FakeLoudspeakerDescriptor
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerDescriptor_Interface)
};

// Pixels of a button's face that stand out from its background (the colour
// most of the picture has) by at least the ratio.
int PixelsStandingOut(const QImage& picture, double ratio)
{
    // Counting per colour first means the contrast is worked out once for each distinct colour,
    // not once per pixel. The key holds the alpha value too, so the same colour at two opacities
    // makes two entries.
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    // An empty picture leaves the table empty, both loops below do nothing and the result is 0.
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
        {
            // Only a larger count replaces the leader, so of two equally frequent colours the one
            // the hash visits first is the background, and that order is not fixed. Buttons have
            // one clearly dominant colour, which makes the choice stable in practice.
            most = it.value();
            background = it.key();
        }
    // In a picture of 800 pixels with 760 of one grey and 40 of a glyph colour at contrast 5, a
    // ratio of 4.5 gives 40. The grey has contrast 1 with itself, so it stays out for ratios above
    // 1. QColor made from a QRgb ignores alpha, so see-through pixels are judged as solid ones.
    int standing = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (TestSupport::ContrastRatio(QColor(it.key()), QColor(background)) >= ratio)
            standing += it.value();
    return standing;
}
} // namespace

// Qt Test runs the private slots as tests in the order they are declared; a slot named like a test
// plus _data supplies its rows and the test then runs once per row. Views are locals of the tests,
// so they are destroyed before cleanup() takes the project away from under them.
class TestSourcesView : public QObject
{
    Q_OBJECT

private:
    // One toolkit for the whole run. Its preferences carry the day or night mode, so a test that
    // switches to night has to switch back or the later tests are drawn in the wrong look.
    TestSupport::ToolkitFixture m_toolkit;
    // Null until the first init() and again after each cleanup(). The accessors below dereference
    // it unchecked, so they may be called from a running test but not from initTestCase().
    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;
    // Shared by the whole run and deleted with the test object. Files from earlier tests stay in
    // it, so two tests that write here need different file names.
    QTemporaryDir m_folder;
    // Cabinets are handed the address of this model. As a member it outlives the project of each
    // row, which cleanup() drops while the model is still there.
    CabinetModel m_model;
    // The subwoofer counterpart, given its name and type once in initTestCase().
    CabinetModel m_subModel;

    // Points into the current fixture, so the address must not be kept from one row to the next.
    ApplicationExtended_Interface* Application() { return &m_fixture->application; }
    SourceGroupsManager* Groups() { return m_fixture->project.GetSourceGroupsManager(); }
    ViewManager* Views() { return m_fixture->project.GetViewManager(); }

    // The group is in the project as soon as this returns; the pointer handed back shares it.
    // Should the manager return null, naming is skipped and null is passed on.
    QSharedPointer<SourceGroup_Abstract> AddGroup(Trevalo::SourceGroupType type, const QString& name)
    {
        QSharedPointer<SourceGroup_Abstract> group = Groups()->AddSourceGroup(type);
        if (group)
            group->SetName(name);
        return group;
    }

    // A cabinet of the model for the group; the caller adds it.
    QSharedPointer<Loudspeaker> NewCabinet(const SourceGroup_Abstract& group, CabinetModel* model)
    {
        // The cabinet is created with the unique id of the group it is meant for, so it has to be
        // added to that same group and not to another one.
        auto cabinet = QSharedPointer<Loudspeaker>::create(
            group.GetUniqueId(), Application(), m_fixture->project.GetProjectServiceProvider());
        cabinet->SetDescriptor(model, false, false);
        return cabinet;
    }

    // Adds a main array called "Main" to the project and fills it with cabinets of m_model. The
    // mounting is set while the array is still empty, so the cabinets join an array that is
    // already flown or stacked.
    QSharedPointer<MainArrayController> AddMainArray(Trevalo::Mounting mounting, int cabinets)
    {
        // The cast goes by the object's real type and shares ownership with the project. It relies
        // on the main-array type yielding a MainArrayController; anything else would give null
        // here.
        const auto mainArray = qSharedPointerObjectCast<MainArrayController>(
            AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("Main")));
        mainArray->SetMounting(mounting);
        // With a count of 0 the loop does not run and the array stays empty, which the load header
        // tests use on purpose.
        for (int i = 0; i < cabinets; ++i)
            mainArray->AddLoudspeaker(NewCabinet(*mainArray, &m_model));
        return mainArray;
    }

    // The file is named after the current row, so this is for tests with rows; those without rows
    // choose a name of their own in m_folder. Row names must differ between the tests that use it,
    // above all because mainArrayPrintoutsNeedAMainArray() checks that its file does not exist.
    QString PdfPath() { return m_folder.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag())); }

    // The orientation is a starting value that tests compare with afterwards: the point-source
    // printout has to turn portrait into landscape, while a refused printout has to leave
    // landscape alone.
    static void PreparePrinter(QPrinter& printer, const QString& path, QPageLayout::Orientation orientation)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(orientation);
    }

    // A copy under the build folder for a reader to look at.
    static void KeepPicture(const QString& path)
    {
        // The path is relative, so the folder appears in the directory the test is run from. An
        // existing folder counts as success.
        QDir().mkpath(QStringLiteral("sourcesview-pictures"));
        // Blanks in the row name become hyphens: "main-array setup" is kept as
        // main-array-setup.pdf.
        const QString kept =
            QStringLiteral("sourcesview-pictures/%1.pdf")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        // QFile::copy() does not overwrite, so without this the copy from an earlier run would
        // stay and be mistaken for the new one.
        QFile::remove(kept);
        QFile::copy(path, kept);
    }

private slots:
    // Runs once, before the first init(), when m_fixture is still null; only things that last for
    // the whole run may be prepared here. A failure at this point keeps the tests from running at
    // all.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_subModel.name = QStringLiteral("3xFakeSUB");
        m_subModel.type = Trevalo::LoudspeakerSub;
    }

    // Runs before each row. The handler goes in last, so g_warnings holds what the test itself
    // causes and not what building the project reports.
    void init()
    {
        m_fixture = std::make_unique<TestSupport::ProjectFixture>();
        g_warnings.clear();
        qInstallMessageHandler(CollectWarnings);
    }

    // Runs after each row, also after a failed one. Passing null brings back Qt's default handler,
    // and doing so first keeps messages from the project's teardown out of g_warnings.
    void cleanup()
    {
        qInstallMessageHandler(nullptr);
        m_fixture.reset();
    }

    // One row per object name, so a lost object is reported by name and does not hide the others.
    // The names have to match the form letter for letter, odd spellings included, since
    // findChild() compares them exactly.
    void formHasTheObjectsThePageUses_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"stackedWidgetSourcesContent", "MainArrayContentWidget",
                 "PoinSourceGroupContentWidget", "SubArrayContentWidget", "defalutBlankPage", "frmCompressionLoadHader",
                 "frmCompressionLoadHaderContent", "pbPsgPofileDiagram", "frmTensionLoadHeader", "lblTensionLoadOk",
                 "lblTensionLoadLimit", "lblTensionBgvLimits", "lblTotalWeight", "lblSinglePickpointHole",
                 "lblSinglePickpointPos", "edFrontPickpointHole", "edRearPickpointHole", "pbFrontPickpointInc",
                 "pbRearPickpointDec", "stackedViewsContainer", "frmSourcesTab_ArrayViewWidget",
                 "frmSourcesTab_TopViewWidget", "frmSourcesTab_AimingViewWidget", "frmSourcesTab_AcousticViewWidget",
                 "frmHorizontalArrayPolarPatternDiagramContainer", "cbxSourcesTab_QhProcessedSlot",
                 "ledSourcesTab_QhProcessedSlotComment", "edSourcesTab_MainArraySignalLevel",
                 "frmPointSourceMappingDiagram", "frmPointSourceColorWidget", "lblPointSourcesHighestSpl",
                 "pgbPsgCalculationProgress", "pbPsgRecalculate", "frmSubArraySplMappingDiagram",
                 "frmPolarPatternDiagram", "cbxSubArrayMappingShowDispersionOf", "edSubArraySignalLevel",
                 "cbxPolarPatternFrequency4", "frmSourcesTab_PolarPatternFrequencyColor4"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void formHasTheObjectsThePageUses()
    {
        QFETCH(QString, name);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        // Looks for a QObject rather than a QWidget, so the row holds for any kind of named object
        // below the view, at any depth.
        QVERIFY2(view.findChild<QObject*>(name), qPrintable(name));
    }

    // Rows of widget, property and expected text. The tests that read the finished page cover
    // texts set at run time; these pin down what the form itself carries.
    void formTextsWithoutATranslator_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("text");
        // Names and properties are plain ASCII literals, while the texts need QString because some
        // hold characters beyond ASCII, such as the minus sign U+2212 on the stepper buttons and
        // the degree sign.
        struct Row
        {
            const char* name;
            const char* property;
            QString text;
        };
        // The comparison is exact: the caption "Aiming profile of cabinet " ends in a blank that
        // counts, and the Dec buttons of the pick points carry U+2212 and not a hyphen. An empty
        // text means the form leaves the widget blank.
        const QList<Row> rows{
            {"lblTension", "text", QStringLiteral("Load:")},
            {"lblTensionLoadOk", "text", QStringLiteral("Load OK")},
            {"lblTensionBgvLimits", "text", QStringLiteral("within BGV-C1 limits")},
            {"lblTensionLoadLimit", "text", QStringLiteral("0% of load limit")},
            {"lblCompression", "text", QStringLiteral("Compression:")},
            {"lblCompressionLoadOk", "text", QStringLiteral("Load OK")},
            {"lblCompressionBgvLimits", "text", QStringLiteral("within BGV-C1 limits")},
            {"lblCompressionLoadLimit", "text", QStringLiteral("0% of load limit")},
            {"lblSourcesTab_TotalMass", "text", QStringLiteral("Total weight:")},
            {"lblSourcesTab_HeightLowestEdge", "text", QStringLiteral("Height of lowest edge:")},
            {"lblSinglePickpointHoleNumber", "text", QStringLiteral("Single pickpt. hole no:")},
            {"lblSinglePickpointHolePosition", "text", QStringLiteral("Single pickpt. hole pos:")},
            {"lblTotalWeight", "text", QStringLiteral("0 kg")},
            {"lblHeightLowestEdge", "text", QStringLiteral("0.00 m")},
            {"lblSinglePickpointHole", "text", QStringLiteral("0.0")},
            {"lblSinglePickpointPos", "text", QStringLiteral("0.0 cm")},
            {"lblSourcesTab_ArrayView", "text", QStringLiteral("Array View")},
            {"pbDisplayArrayView", "text", QStringLiteral("Array view")},
            {"pbCompressionModeSetup", "text", QStringLiteral("Grab link position")},
            {"lblSourcesTab_ArrayViewLegendCenterOfGravityCaption", "text", QStringLiteral("Center of gravity")},
            {"lblSourcesTab_ArrayViewLegendPickpointsCaption", "text", QStringLiteral("Pickpoints")},
            {"lblGrabLinkLegend", "text", QStringLiteral("")},
            {"lblGrabLinkLegendDescription", "text", QStringLiteral("")},
            {"lblSourcesTab_RearpickCaption", "text", QStringLiteral("Rear pick")},
            {"lblSourcesTab_FrontpickCaption", "text", QStringLiteral("Front pick")},
            {"lblPickpointFrontHole", "text", QStringLiteral("Pickpt. hole:")},
            {"edFrontPickpointHole", "text", QStringLiteral("0")},
            {"pbFrontPickpointInc", "text", QStringLiteral("+")},
            {"pbFrontPickpointDec", "text", QStringLiteral("\u2212")},
            {"lblPickpointFrontLoad", "text", QStringLiteral("Load:")},
            {"lblFrontLoad", "text", QStringLiteral("0 kg")},
            {"lblPickpointRearHole", "text", QStringLiteral("Pickpt. hole:")},
            {"edRearPickpointHole", "text", QStringLiteral("0")},
            {"pbRearPickpointInc", "text", QStringLiteral("+")},
            {"pbRearPickpointDec", "text", QStringLiteral("\u2212")},
            {"lblPickpointRearLoad", "text", QStringLiteral("Load:")},
            {"lblRearLoad", "text", QStringLiteral("0 kg")},
            {"lblSourcesTab_TopView", "text", QStringLiteral("Top view")},
            {"lblSourcesTab_HorizontalAiming", "text", QStringLiteral("Profile at 0° aiming")},
            {"lblSourcesTab_DSL", "text", QStringLiteral("Direct sound level vs. distance / dB SPL")},
            {"lblMainArraySignalHeader", "text", QStringLiteral("Signal selection")},
            {"lblMainArraySignalCurve1Legend", "text", QStringLiteral("")},
            {"lblSourcesTab_CurveHiMidCaption", "text", QStringLiteral("Curve 1:")},
            {"lblMainArraySignalCurve2Legend", "text", QStringLiteral("")},
            {"lblSourcesTab_CurveLoMidCaption", "text", QStringLiteral("Curve 2:")},
            {"lblSourcesTab_Curve2WeightingCaption", "text", QStringLiteral("Weighting:")},
            {"lblSourcesTab_MainArraySignalLevelCaption", "text", QStringLiteral("Level (dBu):")},
            {"edSourcesTab_MainArraySignalLevel", "text", QStringLiteral("0.0")},
            {"pbMainArraySignalLevelDec", "text", QStringLiteral("")},
            {"pbMainArraySignalLevelInc", "text", QStringLiteral("")},
            {"lblSourcesTab_QhProcessedSlot", "text", QStringLiteral("QH slot:")},
            {"lblShowHorizontalArrayProfileDiagramArrow", "text", QStringLiteral("")},
            {"lblShowHorizontalArrayProfileDiagramHeader", "text", QStringLiteral("Aiming profile of cabinet ")},
            {"lblShowHorizontalArrayPolarDiagramArrow", "text", QStringLiteral("")},
            {"lblShowHorizontalArrayPolarDiagramHeader", "text", QStringLiteral("Free and far field polar pattern")},
            {"label", "text", QStringLiteral("Signal selection")},
            {"lblSplMappingPointSourceGroupsCaption", "text", QStringLiteral("SPL mapping / 6 dB per division")},
            {"lblPSGSplMappingViewPort", "text", QStringLiteral("")},
            {"pbPsgMappingViewPortTop", "text", QStringLiteral("Top")},
            {"pbPsgMappingViewPortEnd", "text", QStringLiteral("End")},
            {"pbPsgMappingViewPortSide", "text", QStringLiteral("Side")},
            {"pbPsgMappingViewPortIso", "text", QStringLiteral("Iso")},
            {"lblClearPsgSplMapping", "text", QStringLiteral("")},
            {"pbClearPsgSplMapping", "text", QStringLiteral("Clear SPL")},
            {"lblPsgSplDiagramVisibility", "text", QStringLiteral("")},
            {"pbPsgShowDispersion", "toolTip", QStringLiteral("Show source dispersion")},
            {"pbPsgShowDispersion", "text", QStringLiteral("Dispersion")},
            {"pbPsgPofileDiagram", "text", QStringLiteral("Profile")},
            {"pbPsgBalloonDiagram", "text", QStringLiteral("Attenuation balloon")},
            {"labelPointSourceDSL", "text", QStringLiteral("Direct sound level vs. distance / dB SPL")},
            {"lblArrays_Balloon_LoudspeakerName", "text", QStringLiteral("")},
            {"lblPsgColorScaleHeader", "text", QStringLiteral("Color")},
            {"pbPsg3DbPerDivision", "text", QStringLiteral("3")},
            {"lblDbPerDivision", "text", QStringLiteral("dB per division")},
            {"lblSourcesTab_PointSourcesSignalSectionCaption", "text", QStringLiteral("Signal selection")},
            {"lblSourcesTab_PointSourcesSignalLevelCaption", "text", QStringLiteral("Level (dBu):")},
            {"edSourcesTab_PointSourcesSignalLevel", "text", QStringLiteral("0.0")},
            {"pbPsgSignalLevelDec", "text", QStringLiteral("")},
            {"pbPsgSignalLevelInc", "text", QStringLiteral("")},
            {"lblSourcesTab_PointSourcesSignalFrequencyCaption", "text", QStringLiteral("Frequency:")},
            {"lblSourcesTab_PointSourcesSignalLevelWeightingCaption", "text", QStringLiteral("Weighting:")},
            {"pbSourcesTab_PointSourcesSignalShowInterferences", "text", QStringLiteral("Interferences (<= 163 Hz)")},
            {"lblSourcesTab_PointSourcesSplSectionCaption", "text", QStringLiteral("SPL calculation")},
            {"lblSourcesTab_PointSourcesHighestSplCaption", "text", QStringLiteral("Highest SPL:")},
            {"lblPointSourcesHighestSpl", "text", QStringLiteral("-- dB")},
            {"pbPsgAutocalculate", "text", QStringLiteral("Autocalculate")},
            {"pbPsgRecalculate", "text", QStringLiteral("Recalculate")},
            {"lblSplMappingSubArrayCaption", "text", QStringLiteral("SPL mapping / 6 dB per division")},
            {"lblSubArraySplMappingResolution", "text", QStringLiteral("Resolution:")},
            {"pbSubArraySplMappingResolutionHigh", "text", QStringLiteral("High")},
            {"pbSubArraySplMappingResolutionLow", "text", QStringLiteral("Low")},
            {"lblSourcesTab_SubArrayMappingShowDispersionOf", "text", QStringLiteral("Show disp. of:")},
            {"lblSubArrayColorScaleHeader", "text", QStringLiteral("Color")},
            {"pbSubArray3DbPerDivision", "text", QStringLiteral("3")},
            {"pbSubArray6DbPerDivision", "text", QStringLiteral("6")},
            {"lblSubArrayDbPerDivision", "text", QStringLiteral("dB per division")},
            {"lblSubArraySignalSectionCaption", "text", QStringLiteral("Signal selection")},
            {"lblSubArraySignalLevelCaption", "text", QStringLiteral("Level (dBu):")},
            {"pbSubArraySignalLevelDec", "text", QStringLiteral("")},
            {"pbSubArraySignalLevelInc", "text", QStringLiteral("")},
            {"lblSubArraySignalFrequencyCaption", "text", QStringLiteral("Frequency:")},
            {"lblSourcesTab_PolarPatternCaption", "text", QStringLiteral("Free and far field polar pattern")},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.property) << row.text;
    }

    // Sets the form up on a bare QWidget without a SourcesView, so no page code has had a chance
    // to replace a text before it is read.
    void formTextsWithoutATranslator()
    {
        QFETCH(QString, name);
        QFETCH(QString, property);
        QFETCH(QString, text);
        QWidget form;
        Ui_sourcesViewClass ui;
        ui.setupUi(&form);
        QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
        const QWidget* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget);
        // Reading the property by name lets one test serve labels, buttons and line edits, and
        // tooltips as well as texts.
        QCOMPARE(widget->property(qPrintable(property)).toString(), text);
    }

    // Covers both branches of the generated set-up: it gives the widget the form's name only where
    // objectName() is empty.
    void formKeepsAGivenName_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("name");
        QTest::newRow("an unnamed page is named after the form") << QString() << "sourcesViewClass";
        QTest::newRow("a named page keeps its name") << "shownPage"
                                                     << "shownPage";
    }

    // The name has to be set before setupUi(), because that call is where the decision to keep or
    // replace it is made. Size and style class are expected to be the same in both rows.
    void formKeepsAGivenName()
    {
        QFETCH(QString, given);
        QFETCH(QString, name);
        QWidget form;
        form.setObjectName(given);
        Ui_sourcesViewClass ui;
        ui.setupUi(&form);
        QCOMPARE(form.objectName(), name);
        QCOMPARE(form.size(), QSize(1262, 901));
        QCOMPARE(form.property("customStyle").toString(), QStringLiteral("widgetKelvonView"));
    }

    // What the form leaves checked and current, before the page touches it;
    // it hides and disables nothing.
    void formStartState()
    {
        // As in the text test, a bare widget shows the form's own state; SourcesView may check
        // buttons or turn pages in its SetupUi().
        QWidget form;
        Ui_sourcesViewClass ui;
        ui.setupUi(&form);
        // Together the two lists must name every checkable button of the form. A new checkable
        // button belongs in one of them, or the second comparison below fails.
        const QStringList checked{"pbDisplayArrayView", "pbPsgPofileDiagram", "pbPsg6DbPerDivision",
            "pbSubArraySplMappingResolutionLow", "pbSubArray6DbPerDivision"};
        const QStringList unchecked{"pbCompressionModeSetup", "pbPsgBalloonDiagram", "pbPsgShowDispersion",
            "pbPsg3DbPerDivision", "pbSourcesTab_PointSourcesSignalShowInterferences", "pbPsgAutocalculate",
            "pbSubArraySplMappingResolutionHigh", "pbSubArray3DbPerDivision"};
        // Gathering whole lists and comparing them once also catches a button that is checked or
        // checkable without being expected, which looking up the listed names alone would miss.
        QStringList checkedNow;
        QStringList checkable;
        for (const QPushButton* button : form.findChildren<QPushButton*>())
        {
            if (button->isChecked())
                checkedNow << button->objectName();
            if (button->isCheckable())
                checkable << button->objectName();
        }
        // findChildren() returns the buttons in the order of the object tree. Both sides are
        // sorted so that moving a button within the form does not matter.
        checkedNow.sort();
        checkable.sort();
        QStringList expectedCheckable = checked + unchecked;
        expectedCheckable.sort();
        QStringList expectedChecked = checked;
        expectedChecked.sort();
        QCOMPARE(checkedNow, expectedChecked);
        QCOMPARE(checkable, expectedCheckable);
        // The stacks decide which page shows first; index 0 is expected of the outer one and of
        // the two nested ones.
        for (const QStackedWidget* stack :
            {ui.stackedWidgetSourcesContent, ui.stackedViewsContainer, ui.stackedWidgetPsgProfileAndBalloon})
            QCOMPARE(stack->currentIndex(), 0);
        // findChildren() leaves out the form itself. That matters here, because a top-level widget
        // that has not been shown counts as hidden.
        for (const QWidget* widget : form.findChildren<QWidget*>())
        {
            // Qt's own parts of scroll areas and combo boxes have names of
            // their own or none; a stack shows one page at a time.
            const QString name = widget->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            // isHidden() tells whether a widget was hidden explicitly, whereas isVisible() would
            // be false throughout since the form is never shown. Direct children of a stack are
            // let off because the stack hides the pages that are not current.
            QVERIFY2(
                !widget->isHidden() || qobject_cast<const QStackedWidget*>(widget->parentWidget()), qPrintable(name));
            // A widget is also disabled when one of its ancestors is, so this catches a disabled
            // container through its children too.
            QVERIFY2(widget->isEnabled(), qPrintable(name));
        }
    }

    // Tab walks the controls of the three pages in one chain; each signal
    // level as it reads: the field, then its − and + buttons.
    void formTabOrder()
    {
        QWidget form;
        Ui_sourcesViewClass ui;
        ui.setupUi(&form);
        // The expected order, page by page: main array, point sources, SUB array. Each page begins
        // with its scroll area.
        const QStringList chain{"scrollAreaMainArray", "edRearPickpointHole", "pbRearPickpointDec",
            "pbRearPickpointInc", "edFrontPickpointHole", "pbFrontPickpointDec", "pbFrontPickpointInc",
            "cbxSourcesTab_MainArraySignalHiMidFrequency", "cbxSourcesTab_MainArraySignalLoMidFrequency",
            "cbxSourcesTab_MainArraySignalLevelWeighting", "cbxSourcesTab_QhProcessedSlot",
            "ledSourcesTab_QhProcessedSlotComment", "edSourcesTab_MainArraySignalLevel", "pbMainArraySignalLevelDec",
            "pbMainArraySignalLevelInc", "scrollAreaPsg", "pbPsgMappingViewPortTop", "pbPsgMappingViewPortEnd",
            "pbPsgMappingViewPortSide", "pbPsgMappingViewPortIso", "pbClearPsgSplMapping", "pbPsgShowDispersion",
            "pbPsgPofileDiagram", "pbPsgBalloonDiagram", "pbPsg3DbPerDivision", "pbPsg6DbPerDivision",
            "edSourcesTab_PointSourcesSignalLevel", "pbPsgSignalLevelDec", "pbPsgSignalLevelInc",
            "cbxSourcesTab_PointSourcesSignalFrequency", "cbxSourcesTab_PointSourcesSignalLevelWeighting",
            "pbSourcesTab_PointSourcesSignalShowInterferences", "pbPsgAutocalculate", "pbPsgRecalculate",
            "scrollAreaSubArray", "cbxSubArrayMappingShowDispersionOf", "pbSubArray3DbPerDivision",
            "pbSubArray6DbPerDivision", "edSubArraySignalLevel", "pbSubArraySignalLevelDec", "pbSubArraySignalLevelInc",
            "cbxSourcesTab_SubArraySignalFrequency", "cbxPolarPatternFrequency1", "cbxPolarPatternFrequency2",
            "cbxPolarPatternFrequency3", "cbxPolarPatternFrequency4"};
        // The focus chain contains more widgets than these, such as labels and frames; the set
        // picks out the listed ones.
        const QSet<QString> inChain(chain.cbegin(), chain.cend());
        QStringList walked;
        QWidget* widget = form.findChild<QWidget*>(chain.first());
        QVERIFY(widget);
        // The focus chain is a ring through the whole window, so starting at the first control and
        // going on until the form comes up again ends after at most one round. A listed control
        // that sits ahead of the start in the ring is not met, is missing from the walked list and
        // so fails the comparison.
        do
        {
            if (inChain.contains(widget->objectName()))
                walked << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != &form);
        QCOMPARE(walked, chain);
    }

    // Expected entries of the selectors that are filled without any group being selected. Order
    // counts as much as wording.
    void fixedSelectorEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries");
        const QStringList weighting{"dB linear", "dBA", "dBC"};
        // The position in this list is what gets stored for a SUB polar curve:
        // subArrayPolarBoxesStoreTheirIndex() expects 7 for "oct.80 Hz" and 8 for "off". Inserting
        // an entry ahead of them shifts both.
        const QStringList polar{"32 Hz", "40 Hz", "50 Hz", "63 Hz", "80 Hz", "100 Hz", "oct.40 Hz", "oct.80 Hz", "off"};
        // Three weightings for the main arrays, against none for the point sources in the next
        // row, whose selector stays empty until a broadband signal is chosen.
        QTest::newRow("main-array weighting") << "cbxSourcesTab_MainArraySignalLevelWeighting" << weighting;
        QTest::newRow("point-source weighting is empty at a single frequency")
            << "cbxSourcesTab_PointSourcesSignalLevelWeighting" << QStringList{};
        QTest::newRow("SUB frequency") << "cbxSourcesTab_SubArraySignalFrequency"
                                       << QStringList{"32 Hz", "40 Hz", "50 Hz", "63 Hz", "80 Hz", "100 Hz", "125 Hz"};
        // The four polar selectors are numbered from 1 in their object names and share one list of
        // entries.
        for (int i = 1; i <= 4; ++i)
            QTest::newRow(qPrintable(QStringLiteral("SUB polar %1").arg(i)))
                << QStringLiteral("cbxPolarPatternFrequency%1").arg(i) << polar;
        QTest::newRow("main-array curve 1")
            << "cbxSourcesTab_MainArraySignalHiMidFrequency"
            << QStringList{"1000 Hz", "2000 Hz", "4000 Hz", "8000 Hz", "Broadband Pink noise", "Broadband IEC60268"};
    }

    void fixedSelectorEntries()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        auto* box = view.findChild<QComboBox*>(name);
        QVERIFY(box);
        // Item texts are collected into one list, so a failure reports a wrong count or the first
        // entry that differs.
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        QCOMPARE(texts, entries);
    }

    // A broadband signal has no single frequency, so the view manager stores a negative code in
    // place of the value in Hz: -1 for pink noise and -2 for IEC60268. Printouts and switches
    // elsewhere rely on these codes.
    void broadbandEntriesCarryTheirCodes()
    {
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        auto* box = view.findChild<QComboBox*>(QStringLiteral("cbxSourcesTab_MainArraySignalHiMidFrequency"));
        // Changing the index by code emits the same currentIndexChanged as a choice by hand, and
        // that is how the new value travels from the box to the view manager.
        box->setCurrentIndex(box->findText(QStringLiteral("Broadband Pink noise")));
        QCOMPARE(Views()->GetMappingFrequencyMainArraysHigh(), -1.0);
        box->setCurrentIndex(box->findText(QStringLiteral("Broadband IEC60268")));
        QCOMPARE(Views()->GetMappingFrequencyMainArraysHigh(), -2.0);
        // The point-source selector has its own value in the view manager, so it is checked apart
        // from the main arrays' one.
        auto* psg = view.findChild<QComboBox*>(QStringLiteral("cbxSourcesTab_PointSourcesSignalFrequency"));
        // The full list, as offered while no subwoofer narrows it;
        // pointSourceFrequenciesFollowTheCabinet() starts from the same 31 and ends at 12.
        QCOMPARE(psg->count(), 31);
        psg->setCurrentIndex(psg->findText(QStringLiteral("Broadband IEC60268")));
        QCOMPARE(Views()->GetMappingFrequencyPointSources(), -2.0);
    }

    // Qt reports a connection it cannot make as a warning at run time and carries on, so a signal
    // misspelt in a string-based connect or an automatic slot name shows up nowhere but in the
    // messages collected here.
    void buildingThePageWarnsOfNoConnection()
    {
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        // The group comes after SetupUi(), so connections the page makes for a newly added group
        // are covered as well as those of its set-up.
        AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("Main"));
        view.Update();
        // Other warnings are let through; the test judges connections and nothing else.
        for (const QString& warning : g_warnings)
            QVERIFY2(!warning.contains(QLatin1String("No matching signal"))
                    && !warning.contains(QLatin1String("QObject::connect")),
                qPrintable(warning));
    }

    void everyStyleClassHasARuleInBothSheets()
    {
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        // Each style class is wanted once, however many widgets carry it. Widgets without the
        // property give an empty string and are passed over.
        QStringList classes;
        for (QWidget* widget : view.findChildren<QWidget*>())
        {
            const QString style = widget->property("customStyle").toString();
            if (!style.isEmpty() && !classes.contains(style))
                classes << style;
        }
        // Classes the page can switch to at run time need not sit on a widget right after
        // SetupUi(), so the walk could miss them and they are added by hand. Some may be in the
        // list already; a repeat only means a second look.
        classes << QStringLiteral("frameKelvonLoadHeaderOrange") << QStringLiteral("frameKelvonLoadHeaderRed")
                << QStringLiteral("frameKelvonLoadHeaderDefault") << QStringLiteral("labelKelvonTextRed")
                << QStringLiteral("labelKelvonPinkReadOnly");
        // Guards against an empty success: if the property were renamed, the walk would find
        // hardly any class and the loop below would have nothing to object to.
        QVERIFY(classes.size() > 30);
        for (bool day : {true, false})
        {
            // The search text includes the closing quotation mark, so a rule for a longer name
            // does not pass for one whose name merely begins the same.
            const QString sheet = ApplicationStyle::StyleSheet(day);
            for (const QString& style : classes)
                QVERIFY2(sheet.contains(QStringLiteral("customStyle=\"%1\"").arg(style)),
                    qPrintable(QStringLiteral("%1 in the %2 sheet").arg(style, day ? "day" : "night")));
        }
    }

    // Two ordinary steps and one at each end of the range from -50 to +24 dBu, spread over buttons
    // of the three pages.
    void signalLevelSteps_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plus adds half a decibel") << 0.0 << "pbMainArraySignalLevelInc"
                                                  << "0.5";
        QTest::newRow("minus takes half a decibel") << 0.0 << "pbPsgSignalLevelDec"
                                                    << "-0.5";
        QTest::newRow("no lower than -50 dBu") << -50.0 << "pbSubArraySignalLevelDec"
                                               << "-50.0";
        QTest::newRow("no higher than +24 dBu") << 24.0 << "pbPsgSignalLevelInc"
                                                << "24.0";
    }

    // The pages share one level, held by the view manager. A click on any page's button must
    // therefore show in the level fields of the three pages, not just in the one next to it.
    void signalLevelSteps()
    {
        QFETCH(double, start);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        // Set before the view exists, so the page has to pick the starting level up during its
        // set-up.
        Views()->SetSignalLevel(start);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        // From 0.0 the plus button gives 0.5; at 24.0 a further half would be 24.5, past the upper
        // end, so the field still reads 24.0.
        view.findChild<QPushButton*>(button)->click();
        for (const char* field :
            {"edSourcesTab_MainArraySignalLevel", "edSourcesTab_PointSourcesSignalLevel", "edSubArraySignalLevel"})
            QCOMPARE(view.findChild<QLineEdit*>(field)->text(), shown);
    }

    // A level typed past the range is refused and told, as one that is no
    // number: the fields show the level kept (they took the nearer end
    // without a word before).
    void typedLevelIsTakenOrRefused_data()
    {
        // Each row types into a field that starts at 3.0, so a shown value of "3.0" stands for a
        // refusal. An empty "told" means the entry is taken without a message.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told");
        // Fields show one decimal: -12.24 is taken and reads -12.2.
        QTest::newRow("a number") << "-12.24"
                                  << "-12.2" << QString();
        QTest::newRow("not a number keeps the level") << "loud"
                                                      << "3.0"
                                                      << "\"loud\" is not a level";
        QTest::newRow("above the range is refused") << "40"
                                                    << "3.0"
                                                    << "from -50.0 to 24.0 dBu";
        QTest::newRow("a comma as decimal separator") << "12,5"
                                                      << "12.5" << QString();
        // The number is read first and the unit after it is dropped. The range applies to that
        // number, so "20 dBu" is taken while "30 dBu" two rows on is refused as too high and not
        // as unreadable.
        QTest::newRow("a unit after the number is read") << "20 dBu"
                                                         << "20.0" << QString();
        QTest::newRow("a unit after a number above the range") << "30 dBu"
                                                               << "3.0"
                                                               << "from -50.0 to 24.0 dBu";
        QTest::newRow("below the range is refused") << "-70"
                                                    << "3.0"
                                                    << "from -50.0 to 24.0 dBu";
        // An empty field is reported like any text without a number, with the empty text between
        // the quotation marks.
        QTest::newRow("an empty text keeps the level") << ""
                                                       << "3.0"
                                                       << "\"\" is not a level";
    }

    void typedLevelIsTakenOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        // The level to fall back on; the "3.0" in the rows and the "stays 3.0 dBu" below depend on
        // it.
        Views()->SetSignalLevel(3.0);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        // Remembers how many message boxes there were beforehand, so that mid() below returns just
        // those the typed text brings up.
        const int boxes = m_fixture->application.m_messageBoxes.size();
        auto* field = view.findChild<QLineEdit*>(QStringLiteral("edSubArraySignalLevel"));
        field->setText(typed);
        // setText() does not emit editingFinished, which Qt sends on Return or loss of focus, so
        // the test sends it to make the page read the field.
        emit field->editingFinished();
        QCOMPARE(field->text(), shown);
        // The field of another page has to follow, whether the level was taken or put back.
        QCOMPARE(view.findChild<QLineEdit*>(QStringLiteral("edSourcesTab_MainArraySignalLevel"))->text(), shown);
        const QStringList messages = m_fixture->application.m_messageBoxes.mid(boxes);
        if (told.isEmpty())
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        else
        {
            // One refusal gives one message. It has to state the reason and also the level that
            // remains in force.
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages.first().contains(told), qPrintable(messages.first()));
            QVERIFY2(messages.first().contains(QStringLiteral("stays 3.0 dBu")), qPrintable(messages.first()));
        }
    }

    // The curve is counted from 0 and the boxes from 1, so the third box writes curve 2. The
    // stored number is the position in the box's list and not a frequency.
    void subArrayPolarBoxesStoreTheirIndex_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("curve");
        QTest::addColumn<int>("stored");
        QTest::newRow("oct.80 Hz in the third box") << "cbxPolarPatternFrequency3"
                                                    << "oct.80 Hz" << 2 << 7;
        QTest::newRow("off in the third box") << "cbxPolarPatternFrequency3"
                                              << "off" << 2 << 8;
        // A box without a current item has index -1, and that is stored as it is.
        QTest::newRow("no item in the first box") << "cbxPolarPatternFrequency1" << QString() << 0 << -1;
    }

    void subArrayPolarBoxesStoreTheirIndex()
    {
        QFETCH(QString, box);
        QFETCH(QString, item);
        QFETCH(int, curve);
        QFETCH(int, stored);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        auto* selector = view.findChild<QComboBox*>(box);
        QVERIFY(selector);
        // An empty item name stands for clearing the box; other names are looked up, so the row
        // does not depend on where the entry stands.
        selector->setCurrentIndex(item.isEmpty() ? -1 : selector->findText(item));
        QCOMPARE(Views()->GetSubArrayPolarFrequency(curve), stored);
    }

    // Rows give a starting frequency with two switches, a series of frequencies to go through, and
    // the state expected at the end. Interferences are available at low frequencies, automatic
    // calculation is not available for IEC60268, and a switch that was forced off has to come back
    // as the user had it.
    void pointSourceSignalSwitchesFollowTheFrequency_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("interferences");
        QTest::addColumn<bool>("autocalculate");
        QTest::addColumn<QList<double>>("steps");
        QTest::addColumn<bool>("interferencesShown");
        QTest::addColumn<bool>("interferencesEnabled");
        QTest::addColumn<bool>("autocalculateOn");
        QTest::addColumn<bool>("autocalculateEnabled");
        QTest::addColumn<int>("weightings");
        // From 125 Hz with interferences on, 1000 Hz turns them off and greys the button.
        // Automatic calculation was off already and stays off, but its button remains usable. A
        // single frequency needs no weighting, hence 0 entries.
        QTest::newRow("125 Hz to 1000 Hz turns interferences off")
            << 125.0 << true << false << QList<double>{1000} << false << false << false << true << 0;
        // Going on to 100 Hz brings interferences back on, so the choice made at 125 Hz has to be
        // remembered while the button is disabled.
        QTest::newRow("back to 100 Hz turns them on again")
            << 125.0 << true << false << QList<double>{1000, 100} << true << true << false << true << 0;
        // The broadband signal fills the weighting selector with three entries, and automatic
        // calculation is both turned off and locked.
        QTest::newRow("1000 Hz to IEC60268 turns automatic calculation off")
            << 1000.0 << false << true << QList<double>{-2} << false << false << false << false << 3;
        QTest::newRow("back to 63 Hz turns it on again")
            << 1000.0 << false << true << QList<double>{-2, 63} << false << true << true << true << 0;
        // Automatic calculation is on at 1000 Hz and has to be on again at 63 Hz, even with two
        // broadband signals in between. The state forced by IEC60268 must not be taken for the
        // user's choice.
        QTest::newRow("pink noise to IEC60268 remembers nothing new")
            << 1000.0 << false << true << QList<double>{-1, -2, 63} << false << true << true << true << 0;
        // Interferences were on at 125 Hz, but 1000 Hz is too high for them, so leaving the
        // broadband signal must not bring them back. Automatic calculation, on from the start, is
        // on at the end.
        QTest::newRow("broadband back to a high frequency keeps interferences off")
            << 125.0 << true << true << QList<double>{-1, 1000} << false << false << true << true << 0;
    }

    void pointSourceSignalSwitchesFollowTheFrequency()
    {
        QFETCH(double, start);
        QFETCH(bool, interferences);
        QFETCH(bool, autocalculate);
        QFETCH(QList<double>, steps);
        QFETCH(bool, interferencesShown);
        QFETCH(bool, interferencesEnabled);
        QFETCH(bool, autocalculateOn);
        QFETCH(bool, autocalculateEnabled);
        QFETCH(int, weightings);
        constexpr ViewPropertiesType type = ViewPropertiesType::SourcesTabPointSourceGroups;
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        auto* box = view.findChild<QComboBox*>(QStringLiteral("cbxSourcesTab_PointSourcesSignalFrequency"));
        auto* interferenceButton =
            view.findChild<QPushButton*>(QStringLiteral("pbSourcesTab_PointSourcesSignalShowInterferences"));
        auto* autocalculateButton = view.findChild<QPushButton*>(QStringLiteral("pbPsgAutocalculate"));
        // Items are found by their data, the frequency or the negative code, so the rows are
        // independent of the wording in the box.
        box->setCurrentIndex(box->findData(start));
        QCOMPARE(Views()->GetMappingFrequencyPointSources(), start);
        // setChecked() emits toggled but not clicked, so button and view manager are both set by
        // hand. They start out in agreement whichever of the two signals the page listens to.
        interferenceButton->setChecked(interferences);
        Views()->SetShowInterferences(type, interferences);
        autocalculateButton->setChecked(autocalculate);
        Views()->SetAutocalculatePointSources(autocalculate);
        for (double step : steps)
        {
            // findData() gives -1 for a frequency the box does not have, and setting that index
            // would silently clear the selection instead of making the step.
            QVERIFY(box->findData(step) >= 0);
            box->setCurrentIndex(box->findData(step));
            QCOMPARE(Views()->GetMappingFrequencyPointSources(), step);
        }
        // Checked twice, in the view manager and on the button, because the two can drift apart
        // when a switch is forced off.
        QCOMPARE(Views()->ShowInterferences(type), interferencesShown);
        QCOMPARE(interferenceButton->isChecked(), interferencesShown);
        QCOMPARE(interferenceButton->isEnabled(), interferencesEnabled);
        QCOMPARE(Views()->GetAutocalculatePointSources(), autocalculateOn);
        QCOMPARE(autocalculateButton->isChecked(), autocalculateOn);
        QCOMPARE(autocalculateButton->isEnabled(), autocalculateEnabled);
        auto* weighting = view.findChild<QComboBox*>(QStringLiteral("cbxSourcesTab_PointSourcesSignalLevelWeighting"));
        QCOMPARE(weighting->count(), weightings);
        // The weighting selector is usable exactly when it has entries.
        QCOMPARE(weighting->isEnabled(), weightings > 0);
    }

    // Three captions and a tooltip, with and without a selected cabinet. In the first row the
    // three captions carry the same note, since none of the diagrams has a cabinet to show.
    void cabinetDiagramTitles_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("withoutBalloon");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("toolTip");
        const QString note =
            QStringLiteral("Note: Detailed information can only be provided when a cabinet has been selected.");
        const QString tip = QStringLiteral("The calculated highest SPL for the specified simulation signal");
        // The "withoutBalloon" column decides whether the tooltip gets its second sentence about
        // cabinets that cannot be simulated.
        QTest::newRow("no cabinet selected") << false << false << QStringList{note, note, note} << tip;
        QTest::newRow("the second cabinet selected")
            << true << true
            << QStringList{QStringLiteral("2 | Fake: Profile at 12.5 \u00b0 aiming"),
                   QStringLiteral("2 | Fake: Direct sound level vs. distance / dB SPL"), QStringLiteral("2 | Fake")}
            << tip + QStringLiteral(".\nNote: This does not include the level of cabinets that cannot be simulated.");
    }

    void cabinetDiagramTitles()
    {
        QFETCH(bool, selected);
        QFETCH(bool, withoutBalloon);
        QFETCH(QStringList, titles);
        QFETCH(QString, toolTip);
        const QSharedPointer<SourceGroup_Abstract> group =
            AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Fills"));
        const auto points = qSharedPointerObjectCast<PointSourceGroup>(group);
        // Three equal cabinets, so the caption cannot owe its number to the model or the angle.
        // Index 1 is selected and has to be shown as "2", since captions count from one.
        for (int i = 0; i < 3; ++i)
        {
            auto cabinet = NewCabinet(*group, &m_model);
            cabinet->SetHorizontalAngle(12.5);
            points->AddLoudspeaker(cabinet);
        }
        // The cabinet is selected before the view exists, so the page has to read the selection
        // when the group is shown; there is no change signal to help it.
        if (selected)
            points->GetLoudspeakers().at(1)->SetSelected(ApplicationExtended_Interface::ViewSources, true);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        Groups()->SetSelectedSources({group});
        // Emitted by hand once the group is selected, as the page needs to be connected to the
        // group it shows by then. The group's own content plays no part in the value sent.
        emit group->ContainsUnmutedLoudspeakersWithoutBalloonDataChanged(withoutBalloon);
        const QStringList names{QStringLiteral("labelPointSourceAiming"), QStringLiteral("labelPointSourceDSL"),
            QStringLiteral("lblArrays_Balloon_LoudspeakerName")};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(view.findChild<QLabel*>(names.at(i))->text(), titles.at(i));
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblPointSourcesHighestSpl"))->toolTip(), toolTip);
    }

    // 0 dB is a real result and is shown as one, while a negative value means that there is none
    // and gives "-- dB".
    void calculationReadOuts_data()
    {
        QTest::addColumn<double>("spl");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0 dB") << 0.0 << "0.0 dB";
        QTest::newRow("no result") << -1.0 << "-- dB";
        QTest::newRow("112.34 dB") << 112.34 << "112.3 dB";
    }

    void calculationReadOuts()
    {
        QFETCH(double, spl);
        QFETCH(QString, shown);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        // The test speaks for the map: it emits the map's signals itself and looks at what the
        // page makes of them, so no calculation has to run.
        auto* map = view.findChild<C3dPlotPointSourceGroupViewWidget*>();
        QVERIFY(map);
        emit map->HighestSplChanged(spl);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblPointSourcesHighestSpl"))->text(), shown);
        // The label is rounded to one decimal, 112.34 to "112.3 dB", but the view manager keeps
        // the value as it came.
        QCOMPARE(Views()->GetHighestCalculatedSpl(ViewPropertiesType::SourcesTabPointSourceGroups), spl);
        // Progress is cut and not rounded: 99.9 shows as 99, so the bar does not look finished
        // ahead of time.
        emit map->ProgressChanged(99.9);
        QCOMPARE(view.findChild<QProgressBar*>(QStringLiteral("pgbPsgCalculationProgress"))->value(), 99);
        // With automatic calculation off, an outdated result waits for the button. The page then
        // clears the level, empties the progress bar and marks the button with an asterisk.
        Views()->SetAutocalculatePointSources(false);
        emit map->RecalculationNeededChanged(true);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblPointSourcesHighestSpl"))->text(), QStringLiteral("-- dB"));
        QCOMPARE(view.findChild<QProgressBar*>(QStringLiteral("pgbPsgCalculationProgress"))->value(), 0);
        QCOMPARE(
            view.findChild<QPushButton*>(QStringLiteral("pbPsgRecalculate"))->text(), QStringLiteral("Recalculate *"));
        // Once nothing is outdated the asterisk goes away again.
        emit map->RecalculationNeededChanged(false);
        QCOMPARE(
            view.findChild<QPushButton*>(QStringLiteral("pbPsgRecalculate"))->text(), QStringLiteral("Recalculate"));
        // Puts a level back in the label, so that the clearing below has something to remove.
        // Clearing also leaves the map outdated, which the asterisk has to tell.
        emit map->HighestSplChanged(spl);
        view.findChild<QPushButton*>(QStringLiteral("pbClearPsgSplMapping"))->click();
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblPointSourcesHighestSpl"))->text(), QStringLiteral("-- dB"));
        QCOMPARE(
            view.findChild<QPushButton*>(QStringLiteral("pbPsgRecalculate"))->text(), QStringLiteral("Recalculate *"));
    }

    // The group type travels as an int and is cast back in the test. The page number is the index
    // in the content stack, where index 3 is the blank page.
    void selectionChoosesTheContentPage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("page");
        QTest::newRow("a main array") << int(Trevalo::SourceGroupMainArray) << 0;
        QTest::newRow("a point-source group") << int(Trevalo::SourceGroupPointSource) << 1;
        QTest::newRow("the SUB array") << int(Trevalo::SourceGroupSubArray) << 2;
    }

    void selectionChoosesTheContentPage()
    {
        QFETCH(int, type);
        QFETCH(int, page);
        const QSharedPointer<SourceGroup_Abstract> group =
            AddGroup(Trevalo::SourceGroupType(type), QStringLiteral("Shown"));
        // The selection is emptied before the view is built, so the page starts from nothing and
        // has to show the blank page, whatever adding the group did to the selection.
        Groups()->SetSelectedSources({});
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        auto* pages = view.findChild<QStackedWidget*>(QStringLiteral("stackedWidgetSourcesContent"));
        QCOMPARE(pages->currentIndex(), 3);
        // From here on the page hears about selections while it is running. It goes to the group's
        // page and, once the selection is empty, back to the blank one.
        Groups()->SetSelectedSources({group});
        QCOMPARE(pages->currentIndex(), page);
        QCOMPARE(view.GetShownSourceGroupName(), QStringLiteral("Shown"));
        Groups()->SetSelectedSources({});
        QCOMPARE(pages->currentIndex(), 3);
    }

    // Three kinds of group in two looks, six rows. The row name later becomes the picture's file
    // name.
    void contentPagesArePainted_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("day");
        for (bool day : {true, false})
        {
            const char* mode = day ? "day" : "night";
            QTest::newRow(qPrintable(QStringLiteral("main array by %1").arg(mode)))
                << int(Trevalo::SourceGroupMainArray) << day;
            QTest::newRow(qPrintable(QStringLiteral("point-source group by %1").arg(mode)))
                << int(Trevalo::SourceGroupPointSource) << day;
            QTest::newRow(qPrintable(QStringLiteral("SUB array by %1").arg(mode)))
                << int(Trevalo::SourceGroupSubArray) << day;
        }
    }

    // Each content page draws its sections in the look of the mode; the
    // pictures stay in the build folder to be looked at.
    void contentPagesArePainted()
    {
        QFETCH(int, type);
        QFETCH(bool, day);
        // The look has two parts that must agree: the mode in the preferences and the style sheet
        // of the application.
        m_toolkit.m_application.m_preferences.SetDayMode(day);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
        const QSharedPointer<SourceGroup_Abstract> group =
            AddGroup(Trevalo::SourceGroupType(type), QStringLiteral("Shown"));
        Groups()->SetSelectedSources({group});
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        view.resize(1400, 900);
        view.show();
        // Before the window is exposed its layouts may not have been given their final size, and
        // the grab would show an unfinished page.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage picture = view.grab().toImage();
        // The default look is restored straight after the grab, ahead of the check on the colours,
        // because a failing check leaves the function at once.
        qApp->setStyleSheet(QString());
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        // Saved before the check, so the picture of a failing page is there to be looked at.
        picture.save(TestSupport::ReviewPicture(name + QStringLiteral(".png"), QStringLiteral("sourcesview")));
        QSet<QRgb> colours;
        // Every third pixel in both directions, about a ninth of the picture, is enough to count
        // colours.
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3)
                colours.insert(picture.pixel(x, y));
        // A page left blank or filled by a few flat areas has only a handful of colours; more than
        // 16 means that captions, controls and edges were drawn.
        QVERIFY2(colours.size() > 16, qPrintable(QString::number(colours.size())));
    }

    // Every fold header of the page (a main array's three diagrams, a
    // point-source group's two) draws the focus
    // Tab gives it, by day and night, at the page's sizes: a press that
    // changes no pixel is one the user cannot follow, and Space there
    // would fold a diagram away unseen.
    void everyFoldHeaderDrawsItsFocus_data()
    {
        // Two kinds of group, two looks and two window sizes make eight rows. The width goes into
        // the row name and into the names of the saved pictures.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("day");
        QTest::addColumn<QSize>("size");
        for (const bool day : {true, false})
        {
            for (const QSize& size : {QSize(1600, 1000), QSize(1066, 700)})
            {
                const QString look = QStringLiteral("%1, %2 px").arg(day ? "day" : "night").arg(size.width());
                QTest::newRow(qPrintable(QStringLiteral("main array, ") + look))
                    << int(Trevalo::SourceGroupMainArray) << day << size;
                QTest::newRow(qPrintable(QStringLiteral("point sources, ") + look))
                    << int(Trevalo::SourceGroupPointSource) << day << size;
            }
        }
    }

    void everyFoldHeaderDrawsItsFocus()
    {
        QFETCH(int, type);
        QFETCH(bool, day);
        QFETCH(QSize, size);
        m_toolkit.m_application.m_preferences.SetDayMode(day);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
        // The waits and checks below can leave the function at many points, so the look is
        // restored by a guard. It is declared ahead of the window and therefore runs after the
        // window is gone.
        const auto restore = qScopeGuard([this] {
            qApp->setStyleSheet(QString());
            m_toolkit.m_application.m_preferences.SetDayMode(true);
        });
        if (type == int(Trevalo::SourceGroupMainArray))
            Groups()->SetSelectedSources({AddMainArray(Trevalo::MountingFlown, 4)});
        else
            Groups()->SetSelectedSources({AddGroup(Trevalo::SourceGroupType(type), QStringLiteral("Shown"))});
        // The window is declared before the view. Locals are destroyed in reverse order, so the
        // view leaves its parent before the window goes and is not deleted a second time.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Gives the focus a place outside the view, so that each header can be pictured without it
        // first.
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        layout->addWidget(before);
        SourcesView view(Application(), &window);
        view.SetupUi();
        layout->addWidget(&view);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // hasFocus() is true only in the active window, so without this wait the focus checks
        // below could not succeed.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Faults are collected instead of ending the test at the first one, so a failure names the
        // headers concerned together.
        QStringList faults;
        int headers = 0;
        for (QWidget* header : view.findChildren<QWidget*>())
        {
            // Headers on content pages that are not showing cannot take the focus, so they are
            // passed over. Fold headers are recognised by a dynamic property and not by class or
            // name.
            if (!header->isVisible() || !header->property("foldHeader").toBool())
                continue;
            ++headers;
            const QString name = header->objectName();
            before->setFocus(Qt::TabFocusReason);
            // Focus changes may arrive through the event loop, so this waits for them instead of
            // asking once.
            QTRY_VERIFY(before->hasFocus());
            const QImage unfocused = header->grab().toImage();
            // The reason given is the one of the Tab key, since a style may draw focus that came
            // by mouse or by code differently.
            header->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(header->hasFocus());
            const QImage focused = header->grab().toImage();
            // Any difference between the two pictures will do; the test asks that focus is seen,
            // not how it looks.
            if (focused == unfocused)
                faults << QStringLiteral("%1 draws no focus").arg(name);
            (void)focused.save(TestSupport::ReviewPicture(
                QStringLiteral("fold_header_%1_%2_%3.png").arg(name, day ? "day" : "night").arg(size.width()),
                QStringLiteral("sourcesview")));
        }
        // A point-source group has two headers, the smaller number. Without this, a renamed
        // property would leave nothing to examine and the test would pass.
        QVERIFY2(headers >= 2, qPrintable(QString::number(headers)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The pick-point steppers show what they do in both looks: a text or an
    // icon that stands out from the button, dimmer but still seen while the
    // frame has too few holes to step.
    void pickpointStepButtonsHaveAFace_data()
    {
        // The ratio is the least contrast with the button's background a pixel needs in order to
        // count: 4.5 while the button can be used, 2.0 while it is disabled.
        QTest::addColumn<bool>("day");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("ratio");
        QTest::newRow("by day") << true << true << 4.5;
        QTest::newRow("by night") << false << true << 4.5;
        QTest::newRow("disabled by day") << true << false << 2.0;
        QTest::newRow("disabled by night") << false << false << 2.0;
    }

    void pickpointStepButtonsHaveAFace()
    {
        QFETCH(bool, day);
        QFETCH(bool, enabled);
        QFETCH(double, ratio);
        m_toolkit.m_application.m_preferences.SetDayMode(day);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
        Groups()->SetSelectedSources({AddMainArray(Trevalo::MountingFlown, 4)});
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        view.resize(1400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QStringList faceless;
        for (const char* name :
            {"pbRearPickpointInc", "pbRearPickpointDec", "pbFrontPickpointInc", "pbFrontPickpointDec"})
        {
            auto* button = view.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(button, name);
            QVERIFY2(button->isVisible(), name);
            // The state is forced after the page is shown, because the page enables or disables
            // the steppers according to the frame's holes, and the row needs one particular state.
            button->setEnabled(enabled);
            // Both conditions are needed: an icon may be set and yet be drawn in nearly the colour
            // of the button, and pixels may stand out just because of a border.
            const bool hasFace = !button->text().isEmpty() || !button->icon().isNull();
            const int standing = PixelsStandingOut(button->grab().toImage(), ratio);
            // Four pixels is a low bar that even a thin minus sign passes; fewer means that
            // nothing readable was drawn. The number goes into the message.
            if (!hasFace || standing < 4)
                faceless << QStringLiteral("%1 (%2 pixels)").arg(QLatin1String(name)).arg(standing);
        }
        // The look is restored before the verdict, since a failing check would skip anything after
        // it.
        qApp->setStyleSheet(QString());
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        QVERIFY2(faceless.isEmpty(), qPrintable(faceless.join(QStringLiteral(", "))));
    }

    // The style class and the look decide the colour. The neutral header is the one with a
    // different grey by day and by night, so it has a row for each.
    void loadHeaderColours_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("day");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("green") << "frameKelvonLoadHeaderGreen" << true << QColor(76, 175, 80);
        QTest::newRow("orange") << "frameKelvonLoadHeaderOrange" << true << QColor(247, 144, 23);
        QTest::newRow("red") << "frameKelvonLoadHeaderRed" << false << QColor(255, 0, 0);
        QTest::newRow("neutral by day") << "frameKelvonLoadHeaderDefault" << true << QColor(213, 213, 213);
        QTest::newRow("neutral by night") << "frameKelvonLoadHeaderDefault" << false << QColor(125, 125, 125);
    }

    void loadHeaderColours()
    {
        QFETCH(QString, style);
        QFETCH(bool, day);
        QFETCH(QColor, colour);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        auto* pages = view.findChild<QStackedWidget*>(QStringLiteral("stackedWidgetSourcesContent"));
        // No group is selected, so the page would stay on the blank one; the main-array page is
        // turned up by hand to get the header drawn.
        pages->setCurrentIndex(0);
        auto* header = view.findChild<QFrame*>(QStringLiteral("frmTensionLoadHeader"));
        // Sets the class directly instead of building arrays with matching loads, so the test is
        // about the style sheet's colours alone.
        UiUtilities::SetCustomStyleSheet(header, style);
        view.resize(1400, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage picture = header->grab().toImage();
        qApp->setStyleSheet(QString());
        // One pixel stands for the header: three from the right edge and halfway down, clear of
        // the border and of captions that start at the left. A header 300 by 30 pixels large is
        // read at 297, 15.
        QCOMPARE(picture.pixelColor(picture.width() - 3, picture.height() / 2), colour);
    }

    // Header texts for arrays without a load percentage. Stacked arrays are judged by "Safety:"
    // and have no lowest edge to tell, flown ones by "Load:" and show a height even when empty.
    void loadHeaderOfTheMounting_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("lowestEdge");
        QTest::newRow("stacked without cabinets") << int(Trevalo::MountingStacked) << 0 << "Safety:"
                                                  << "--"
                                                  << ""
                                                  << "--";
        QTest::newRow("stacked keeps no percentage") << int(Trevalo::MountingStacked) << 4 << "Safety:"
                                                     << "Stable setup"
                                                     << ""
                                                     << "--";
        QTest::newRow("flown without cabinets") << int(Trevalo::MountingFlown) << 0 << "Load:"
                                                << "--"
                                                << ""
                                                << "0.00 m";
    }

    void loadHeaderOfTheMounting()
    {
        QFETCH(int, mounting);
        QFETCH(int, cabinets);
        QFETCH(QString, caption);
        QFETCH(QString, status);
        QFETCH(QString, percentage);
        QFETCH(QString, lowestEdge);
        const auto mainArray = AddMainArray(Trevalo::Mounting(mounting), cabinets);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        // Selecting the array after SetupUi() is what fills the header; until then it holds the
        // form's texts, such as "0% of load limit", which none of the rows expects.
        Groups()->SetSelectedSources({mainArray});
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblTension"))->text(), caption);
        if (cabinets == 0 || mainArray->IsFlown())
            QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblTensionLoadOk"))->text(), status);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblTensionLoadLimit"))->text(), percentage);
        // Expected to be empty in each row, since the form starts it with a text that must not
        // survive without a computed load.
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblTensionBgvLimits"))->text(), QString());
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblHeightLowestEdge"))->text(), lowestEdge);
    }

    // A flown array of a series that states its own load limits, in per
    // cent of them (negative: not computable): the header of the page, its
    // verdict and percentage, and the setup printout say the same.
    void loadHeaderOfTheSeriesLimits_data()
    {
        // The two limits are the normal one and the BGV one. The fake series returns them as
        // given, so the rows fix the load without real mechanics.
        QTest::addColumn<double>("normal");
        QTest::addColumn<double>("bgv");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("percentage");
        QTest::newRow("within both limits") << 50.0 << 50.0 << "frameKelvonLoadHeaderGreen"
                                            << "Load OK"
                                            << "50% of load limit";
        QTest::newRow("not computable") << -1.0 << -1.0 << "frameKelvonLoadHeaderOrange"
                                        << "Load not computable"
                                        << "";
    }

    void loadHeaderOfTheSeriesLimits()
    {
        QFETCH(double, normal);
        QFETCH(double, bgv);
        QFETCH(QString, style);
        QFETCH(QString, verdict);
        QFETCH(QString, percentage);
        // This test has an application and a project of its own in the mechanics fixture;
        // m_fixture is not used. The fixture is declared before the view and so outlives it.
        TestSupport::MechanicsFixture mechanics;
        mechanics.mechanicsSeries->ownLoadLimits = true;
        mechanics.mechanicsSeries->ownLimits = {
            {QStringLiteral("loadLimit"), normal}, {QStringLiteral("loadLimitBGV"), bgv}};
        // The array is made directly and not by the groups manager, because its series, mounting
        // and cabinets have to be in place before the project gets it.
        const auto array =
            QSharedPointer<MainArrayController>::create(&mechanics.application, mechanics.Services(), true);
        array->SetLoudspeakerSeries(mechanics.mechanicsSeries);
        array->SetMounting(Trevalo::MountingFlown);
        array->SetLoudspeakerCount(4);
        array->SetName(QStringLiteral("Main"));
        QVERIFY(array->IsFlown());
        // The loads may be worked out after the array has changed, so the first value is waited
        // for. The second is then expected to be there already.
        QTRY_COMPARE(array->GetMaxLoad(false), normal);
        QCOMPARE(array->GetMaxLoad(true), bgv);
        SourceGroupsManager* groups = mechanics.project.GetSourceGroupsManager();
        groups->AddSourceGroup(array);
        SourcesView view(&mechanics.application, nullptr);
        view.SetupUi();
        groups->SetSelectedSources({array});
        QCOMPARE(
            view.findChild<QFrame*>(QStringLiteral("frmTensionLoadHeader"))->property("customStyle").toString(), style);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblTensionLoadOk"))->text(), verdict);
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblTensionLoadLimit"))->text(), percentage);
        const QString bgvText = view.findChild<QLabel*>(QStringLiteral("lblTensionBgvLimits"))->text();
        // The BGV label follows its own limit: it has to read "Load not computable" when that
        // limit is negative, and must not when it is zero or more.
        QCOMPARE(bgvText == QLatin1String("Load not computable"), bgv < 0.0);

        const QString path = PdfPath();
        // Prints from the same view the labels were read from, so a difference between page and
        // paper comes from the printout and not from another state.
        TestSupport::PrintoutReader::Print(
            path, QPageLayout::Portrait, [&view](QPrinter* printer) { view.PrintMainArraySetup(printer); });
        TestSupport::PrintoutReader pdf(path);
        const QList<TestSupport::PrintoutReader::Word> words = pdf.Words();
        const QString text = pdf.Text();
        // The error is asked for after the words and the text have been read, so it covers those
        // steps too.
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QVERIFY2(TestSupport::PrintoutReader::MissingLabels(words, {verdict}).isEmpty(), qPrintable(text));
        if (!percentage.isEmpty())
            QVERIFY2(text.contains(percentage), qPrintable(text));
        // The -1 is a marker and not a load. Printed as a percentage it would look like a result,
        // and "Load OK" beside it would call an unknown load safe.
        QVERIFY2(!text.contains(QLatin1String("-1%")), qPrintable(text));
        if (normal < 0.0)
            QVERIFY2(!text.contains(QLatin1String("Load OK")), qPrintable(text));
    }

    // A subwoofer narrows the selector from 31 entries to 12. "Reported" tells whether the box is
    // expected to announce a change while its entries are exchanged.
    void pointSourceFrequenciesFollowTheCabinet_data()
    {
        QTest::addColumn<double>("chosen");
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("kept");
        QTest::addColumn<bool>("reported");
        // 1000 Hz is not among the subwoofer's entries, so the choice falls to 50 Hz and is
        // announced. 63 Hz and pink noise exist in both lists, so they stay and nobody is to hear
        // of a change.
        QTest::newRow("1000 Hz gives way to 50 Hz for a subwoofer") << 1000.0 << 12 << 50.0 << true;
        QTest::newRow("63 Hz stays for a subwoofer") << 63.0 << 12 << 63.0 << false;
        QTest::newRow("pink noise stays for a subwoofer") << -1.0 << 12 << -1.0 << false;
    }

    void pointSourceFrequenciesFollowTheCabinet()
    {
        QFETCH(double, chosen);
        QFETCH(int, items);
        QFETCH(double, kept);
        QFETCH(bool, reported);
        CabinetModel sub;
        sub.type = Trevalo::LoudspeakerSub;
        const QSharedPointer<SourceGroup_Abstract> group =
            AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Fills"));
        const auto points = qSharedPointerObjectCast<PointSourceGroup>(group);
        auto cabinet = NewCabinet(*group, &sub);
        points->AddLoudspeaker(cabinet);
        cabinet->SetSelected(ApplicationExtended_Interface::ViewSources, true);
        // The page has to start without a group so that it offers the full list; otherwise 1000 Hz
        // could not be chosen first.
        Groups()->SetSelectedSources({});
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        auto* box = view.findChild<QComboBox*>(QStringLiteral("cbxSourcesTab_PointSourcesSignalFrequency"));
        QCOMPARE(box->count(), 31);
        box->setCurrentIndex(box->findData(chosen));
        QCOMPARE(Views()->GetMappingFrequencyPointSources(), chosen);
        // The spy starts after the choice above, so it counts only what selecting the group sets
        // off. QOverload picks the variant that carries the index, which Qt 5 needs because the
        // signal is overloaded there.
        QSignalSpy changes(box, QOverload<int>::of(&QComboBox::currentIndexChanged));
        Groups()->SetSelectedSources({group});
        QCOMPARE(box->count(), items);
        QCOMPARE(box->currentData().toDouble(), kept);
        // Box and view manager must agree after the exchange, also in the rows where no signal is
        // expected to carry the value across.
        QCOMPARE(Views()->GetMappingFrequencyPointSources(), kept);
        QCOMPARE(!changes.isEmpty(), reported);
    }

    // A group's name and a slot's comment are shown as the user or the
    // project file wrote them: no caption or tooltip takes them for markup.
    void namesAreShownAsTyped()
    {
        const auto mainArray = AddMainArray(Trevalo::MountingFlown, 2);
        mainArray->SetName(QStringLiteral("<b>SPOOFED</b>"));
        // Beamcraft is switched on so that the array has a current slot in use, whose comment the
        // page shows in the field checked at the end.
        mainArray->SetBeamcraftEnabled(true, false);
        const QString comment = QStringLiteral("<b>SPOOFED</b> comment");
        mainArray->GetCurrentBeamcraftSlotSettings()->SetComment(comment);
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        Groups()->SetSelectedSources({mainArray});
        view.resize(1600, 1000);
        view.show();
        QStringList asMarkup;
        // Returns the names of the labels in which the word appears and collects separately those
        // that would treat it as markup.
        const QStringList shown = TestSupport::LabelsShowing(&view, QStringLiteral("SPOOFED"), &asMarkup);
        QCOMPARE(asMarkup, QStringList());
        // An empty markup list proves something only if the name is on display, so the two
        // captions known to include it have to be among the labels found.
        QVERIFY2(shown.contains(QLatin1String("lblSourcesTab_HorizontalAiming"))
                && shown.contains(QLatin1String("lblSourcesTab_ArrayView")),
            qPrintable(shown.join(QLatin1Char(' '))));
        const QString tip =
            view.findChild<QLineEdit*>(QStringLiteral("ledSourcesTab_QhProcessedSlotComment"))->toolTip();
        // The raw tooltip may be escaped or wrapped, so what is compared is the text a reader gets
        // to see.
        QCOMPARE(TestSupport::ShownToolTip(tip), comment);
    }

    // Follows slot names, warning signs and renames from the array into the QH selector, and then
    // checks what switching Beamcraft off takes away.
    void beamcraftSlotSelector()
    {
        const auto mainArray = qSharedPointerObjectCast<MainArrayController>(
            AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("Main")));
        mainArray->SetBeamcraftEnabled(true, false);
        const auto slotList = mainArray->GetBeamcraftSlotSettingsList();
        QCOMPARE(slotList.size(), 10);
        // Slot 0 gets a name in order to show that it is ignored: its entry still reads "1:
        // Bypass".
        slotList.at(0)->SetName(QStringLiteral("Named bypass"));
        slotList.at(4)->SetName(QStringLiteral("Wide"));
        // An empty slot is in the warning state only if the user has changed it as well. Slots 4
        // and 5 differ in that flag alone, and the two checks make sure of it before the page is
        // involved.
        slotList.at(4)->SetFlags(Beamcraft::SlotFlagEmpty);
        QVERIFY(!slotList.at(4)->IsInWarningState());
        slotList.at(5)->SetName(QStringLiteral("Tight"));
        slotList.at(5)->SetFlags(Beamcraft::SlotFlagEmpty | Beamcraft::SlotFlagUserModified);
        QVERIFY(slotList.at(5)->IsInWarningState());
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        Groups()->SetSelectedSources({mainArray});
        auto* box = view.findChild<QComboBox*>(QStringLiteral("cbxSourcesTab_QhProcessedSlot"));
        QCOMPARE(box->count(), 10);
        // Entries count from one, so slot 3, which has no name, reads "4: --". A slot in the
        // warning state shows an icon and its bare name instead of a number.
        QCOMPARE(box->itemText(0), QStringLiteral("1: Bypass"));
        QCOMPARE(box->itemText(3), QStringLiteral("4: --"));
        QCOMPARE(box->itemText(4), QStringLiteral("5: Wide"));
        QCOMPARE(box->itemText(5), QStringLiteral("Tight"));
        QVERIFY(box->itemIcon(4).isNull());
        QVERIFY(!box->itemIcon(5).isNull());
        // The item's data is the slot number counted from one: index 5 carries 6.
        QCOMPARE(box->itemData(5).toInt(), 6);
        // A rename patches the item in place: the number only outside the
        // warning state.
        slotList.at(4)->SetName(QStringLiteral("Wider"));
        // The slot is asked for its state after the rename, so the expectation holds whether or
        // not a new name puts the slot into the warning state.
        QCOMPARE(box->itemText(4),
            slotList.at(4)->IsInWarningState() ? QStringLiteral("Wider") : QStringLiteral("5: Wider"));
        // The view is not shown in this test, so isVisible() would be false in any case;
        // isHidden() tells what the page itself has decided.
        QVERIFY(!view.findChild<QFrame*>(QStringLiteral("frmSettingsQH"))->isHidden());
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblSourcesTab_DSL"))->text(),
            QStringLiteral("Direct sound level vs. distance / dB SPL (processed)"));
        // Without Beamcraft the slot settings disappear and the diagram's title loses its
        // "(processed)".
        mainArray->SetBeamcraftEnabled(false, false);
        QVERIFY(view.findChild<QFrame*>(QStringLiteral("frmSettingsQH"))->isHidden());
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("lblSourcesTab_DSL"))->text(),
            QStringLiteral("Direct sound level vs. distance / dB SPL"));
    }

    // The groups are added after SetupUi(), so the list has to follow the project's signals and
    // not just a first filling.
    void mainArrayListFollowsTheProject()
    {
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        auto* box = view.findChild<QComboBox*>(QStringLiteral("cbxSubArrayMappingShowDispersionOf"));
        const QSharedPointer<SourceGroup_Abstract> first = AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("A"));
        const QSharedPointer<SourceGroup_Abstract> second =
            AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("B"));
        // Three entries: "none", which stays at the top, and the two arrays in the order they were
        // added.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("none"));
        // A rename changes the entry of that array where it stands; the entry before it must keep
        // its text.
        second->SetName(QStringLiteral("B renamed"));
        QCOMPARE(box->itemText(2), QStringLiteral("B renamed"));
        QCOMPARE(box->itemText(1), QStringLiteral("A"));
    }

    // Both main-array printouts, asked for while a SUB array is selected.
    void mainArrayPrintoutsNeedAMainArray_data()
    {
        QTest::addColumn<bool>("acoustics");
        QTest::newRow("acoustics") << true;
        QTest::newRow("setup") << false;
    }

    void mainArrayPrintoutsNeedAMainArray()
    {
        QFETCH(bool, acoustics);
        AddGroup(Trevalo::SourceGroupSubArray, QStringLiteral("SUB"));
        Groups()->SetSelectedSources(Groups()->GetSourceGroups(true, true, false, true));
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        QPrinter printer(QPrinter::HighResolution);
        const QString path = PdfPath();
        // Landscape serves as a mark: a print method that began to set up its page before noticing
        // the missing main array could leave another orientation.
        PreparePrinter(printer, path, QPageLayout::Landscape);
        if (acoustics)
            view.PrintMainArrayAcoustic(&printer);
        else
            view.PrintMainArraySetup(&printer);
        // No file may come into being, not even an empty one. It would appear as soon as painting
        // on the printer began.
        QVERIFY(!QFile::exists(path));
        // The printer belongs to the caller, so a printout that does not take place must leave its
        // settings as they were.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    }

    // "Show disp. of:" on the SUB page: the page's choice reaches the plan
    // view it shows and the plan the design printout draws, and the
    // printout names it.
    void subArrayDispersionOfTheChosenMainArray()
    {
        // The page lists the main arrays the project adds after its set-up.
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        (void)AddMainArray(Trevalo::MountingFlown, 4);
        // The second of two arrays is used, so choosing it cannot be mixed up with a default that
        // takes the first. It is renamed so that the printout can be searched for a name of its
        // own.
        const auto second = AddMainArray(Trevalo::MountingFlown, 4);
        second->SetName(QStringLiteral("Delay line"));
        const QSharedPointer<SourceGroup_Abstract> sub = AddGroup(Trevalo::SourceGroupSubArray, QStringLiteral("SUB"));
        Groups()->SetSelectedSources({sub});
        auto* choice = view.findChild<QComboBox*>(QStringLiteral("cbxSubArrayMappingShowDispersionOf"));
        auto* plan = view.findChild<SubArrayTopViewWidget*>();
        QVERIFY(choice && plan);
        // "none" and the two arrays. Nothing is chosen yet, so the plan has to start without an
        // overlay.
        QCOMPARE(choice->count(), 3);
        QVERIFY(!plan->GetMainArrayForDispersion());

        // The plan's region of the printed page: right of the middle,
        // between the mapping settings and the polar pattern's title.
        const auto printedPlan = [&](const QString& name, QString* settings) {
            // The test has no rows, so the caller gives the file name; the three printouts keep
            // files of their own.
            const QString path = m_folder.filePath(name + QStringLiteral(".pdf"));
            TestSupport::PrintoutReader::Print(
                path, QPageLayout::Portrait, [&view](QPrinter* printer) { view.PrintSubArrayDesign(printer); });
            TestSupport::PrintoutReader pdf(path);
            const QList<TestSupport::PrintoutReader::Word> words = pdf.Words();
            // Resolution of the page picture. The word positions come in points, 72 to the inch,
            // and are converted below.
            constexpr int Dpi = 100;
            const QImage page = pdf.Picture(1, Dpi);
            *settings = pdf.Text() + pdf.Error();
            // -1 means not found yet. It also makes the first match count, since later ones no
            // longer see a negative value.
            double top = -1.0;
            double bottom = -1.0;
            for (const TestSupport::PrintoutReader::Word& word : words)
            {
                if (word.text == QLatin1String("Disp.") && top < 0.0)
                    top = word.box.bottom();
                if (word.text == QLatin1String("Free") && bottom < 0.0)
                    bottom = word.box.top();
            }
            // An empty picture reports that the page or one of the two words was missing, or that
            // they stood in the wrong order. The text returned through "settings" then helps to
            // explain it.
            if (page.isNull() || top < 0.0 || bottom <= top)
                return QImage();
            // Converts points to pixels: 100 / 72 is about 1.39, so a top edge at 144 points, with
            // the margin of 4, lands at about 206 pixels. The height gives up 8 points, 4 at
            // either end, to keep the neighbouring words out. Across, the cut runs from 50 to 90
            // per cent of the page width.
            const double scale = Dpi / 72.0;
            return page.copy(
                QRectF(0.5 * page.width(), (top + 4.0) * scale, 0.4 * page.width(), (bottom - top - 8.0) * scale)
                    .toRect());
        };
        // The printout without an overlay is the measure for the other two.
        QString withoutText;
        const QImage without = printedPlan(QStringLiteral("without"), &withoutText);
        QVERIFY2(!without.isNull(), qPrintable(withoutText));
        // Caption and value are separate pieces of text on the page, so any amount of white space,
        // line breaks included, may stand between them.
        QVERIFY2(withoutText.contains(QRegularExpression(QStringLiteral("Disp. of\\s+none"))), qPrintable(withoutText));

        // Entries carry the unique id of their array. The id is cast to qulonglong so that the
        // value searched for has a fixed type to compare with the item's data.
        choice->setCurrentIndex(choice->findData(qulonglong(second->GetUniqueId())));
        QCOMPARE(plan->GetMainArrayForDispersion(), second);
        QString withText;
        const QImage with = printedPlan(QStringLiteral("with"), &withText);
        QVERIFY2(withText.contains(QRegularExpression(QStringLiteral("Disp. of\\s+Delay line"))), qPrintable(withText));
        // Pictures of different size are unequal too, so equal size is asked for first; what
        // differs is then the drawing and not the cut.
        QVERIFY2(with.size() == without.size() && with != without, "the printed plan shows no dispersion overlay");

        choice->setCurrentIndex(0);
        QVERIFY(!plan->GetMainArrayForDispersion());
        QString againText;
        // Going back to "none" has to bring back the first picture pixel for pixel, so nothing of
        // the overlay may remain and the region has to be found at the same place.
        QCOMPARE(printedPlan(QStringLiteral("again"), &againText), without);

        // The chosen array removed from the project leaves no overlay of it.
        choice->setCurrentIndex(choice->findData(qulonglong(second->GetUniqueId())));
        QCOMPARE(plan->GetMainArrayForDispersion(), second);
        Groups()->RemoveSourceGroup(second);
        // Removing the array takes its entry away, leaving "none" and the other array, and the
        // plan must not hold on to the removed one.
        QCOMPARE(choice->count(), 2);
        QVERIFY(!plan->GetMainArrayForDispersion());
    }

    // The rows fix where the cabinet table breaks and what the last page has to hold and must not
    // hold.
    void pointSourcePrintoutPages_data()
    {
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("lastPage");
        QTest::addColumn<QStringList>("notOnLastPage");
        // 34 cabinets are the most that fit on one page and 35 the first that need a second, so
        // these two rows hold the page break in place from either side.
        QTest::newRow("34 cabinets on one page")
            << 34 << false << 1000.0 << 1 << QStringList{"01 / 01", "34", "x/m", "1000 Hz", "Pointsource settings"}
            << QStringList{"35"};
        // The signal settings and the comments belong to the first page, so the continuation must
        // not repeat them.
        QTest::newRow("35 cabinets on two pages")
            << 35 << false << 1000.0 << 2 << QStringList{"02 / 02", "35", "Pointsource settings"}
            << QStringList{"Simulated signal", "Comments"};
        QTest::newRow("50 cabinets on two pages")
            << 50 << false << 1000.0 << 2 << QStringList{"02 / 02", "Selected source: Fills", "50"}
            << QStringList{"01 / 02"};
        // A group without cabinets still prints, with the headings of its table and nothing below
        // them.
        QTest::newRow("an empty group on one page")
            << 0 << false << 1000.0 << 1 << QStringList{"01 / 01", "Cab.", "Rotation"} << QStringList{};
        QTest::newRow("imperial headings")
            << 2 << true << 1000.0 << 1 << QStringList{"x/ft", "y/ft", "z/ft"} << QStringList{"x/m"};
        // The code -1 has to be printed as a name and not as a frequency.
        QTest::newRow("pink noise") << 1 << false << -1.0 << 1 << QStringList{"BB pink", "Show interferences:"}
                                    << QStringList{};
    }

    void pointSourcePrintoutPages()
    {
        QFETCH(int, cabinets);
        QFETCH(bool, imperial);
        QFETCH(double, frequency);
        QFETCH(int, pages);
        QFETCH(QStringList, lastPage);
        QFETCH(QStringList, notOnLastPage);
        // Units are set on the project before the view exists, so page and printout see the same
        // ones from the start.
        if (imperial)
            m_fixture->project.GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(
                Units::Imperial, Fahrenheit);
        const QSharedPointer<SourceGroup_Abstract> group =
            AddGroup(Trevalo::SourceGroupPointSource, QStringLiteral("Fills"));
        const auto points = qSharedPointerObjectCast<PointSourceGroup>(group);
        for (int i = 0; i < cabinets; ++i)
        {
            auto cabinet = NewCabinet(*group, &m_model);
            points->AddLoudspeaker(cabinet);
        }
        // Makes sure the group has taken the cabinets, since the page count below is meaningless
        // otherwise.
        QCOMPARE(points->GetLoudspeakerCount(), cabinets);
        Views()->SetMappingFrequencyPointSources(frequency);
        Groups()->SetSelectedSources({group});
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        QPrinter printer(QPrinter::HighResolution);
        const QString path = PdfPath();
        PreparePrinter(printer, path, QPageLayout::Portrait);
        view.PrintPointSourceGroup(&printer);
        // The printout sets landscape itself, although the printer was handed over in portrait.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        // Kept before the checks, so a printout that fails them can still be opened.
        KeepPicture(path);
        TestSupport::PrintoutReader pdf(path);
        const int printed = pdf.Pages();
        // Pages are counted from one here, so the expected number of pages is also the number of
        // the last one.
        const QString text = pdf.PageText(pages);
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QCOMPARE(printed, pages);
        // The text must stand by itself: "35" is not found inside "135". Lookarounds are used and
        // not \b, because \b needs a word character at the edge and would fail after the dot of
        // "Cab." or the colon of "Show interferences:". Escaping keeps such a dot from matching
        // any character.
        for (const QString& expected : lastPage)
            QVERIFY2(text.contains(QRegularExpression(
                         QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(expected)))),
                qPrintable(expected + QLatin1String(" in ") + text.left(3000)));
        // The same standalone match, turned round: "35" must be missing as a number of its own and
        // may occur within a longer one.
        for (const QString& absent : notOnLastPage)
            QVERIFY2(!text.contains(QRegularExpression(
                         QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(absent)))),
                qPrintable(absent + QLatin1String(" in ") + text.left(3000)));
    }

    // The record of the printouts has to be usable before anything is gathered: labels that depend
    // on the mounting say "n/a" and the measures start at zero.
    void freshPrintRecordIsEmpty()
    {
        const SourcesView::PrintData d;
        QCOMPARE(d.heightLabel, QStringLiteral("n/a"));
        QCOMPARE(d.angleLabel, QStringLiteral("n/a"));
        QCOMPARE(d.textBounds, QRectF(0, 0, 0, 0));
        QCOMPARE(d.penUnit, 0);
        QCOMPARE(d.pageWidth, 0.0);
        QCOMPARE(d.currentY, 0.0);
        QCOMPARE(d.blockWidth, 0.0);
        QVERIFY(!d.horizontalMounting);
        // Pointers to the members, so one loop can go through them without copying the texts.
        for (const QString* text : {&d.sourceName, &d.seriesAndMounting, &d.loadStatus, &d.rearPickpoint,
                 &d.singlePickpoint, &d.aimingCaption, &d.highDispersionName, &d.delayText})
            QVERIFY(text->isEmpty());
    }

    // Which labels a stacked and a flown array get, and whether the pick points have values.
    void printRecordOfTheMounting_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<QString>("heightLabel");
        QTest::addColumn<QString>("angleLabel");
        QTest::addColumn<bool>("pickpointsShown");
        QTest::newRow("stacked") << int(Trevalo::MountingStacked) << "Stage/riser height:"
                                 << "Splay to frame/SUB" << false;
        QTest::newRow("flown") << int(Trevalo::MountingFlown) << "Frame height front:"
                               << "Frame angle:" << true;
    }

    void printRecordOfTheMounting()
    {
        QFETCH(int, mounting);
        QFETCH(QString, heightLabel);
        QFETCH(QString, angleLabel);
        QFETCH(bool, pickpointsShown);
        const auto mainArray = AddMainArray(Trevalo::Mounting(mounting), 2);
        SourcesView view(Application(), nullptr);
        // Asked of a view whose SetupUi() has not been called, so gathering has to get by with the
        // array and the project and without the page's widgets.
        const SourcesView::PrintData d = view.GatherPrintData(mainArray);
        QCOMPARE(d.heightLabel, heightLabel);
        QCOMPARE(d.angleLabel, angleLabel);
        QCOMPARE(d.sourceName, QStringLiteral("Main"));
        QCOMPARE(d.directSoundCaption, QStringLiteral("Main: Direct sound level vs. distance/dB SPL"));
        // One cabinet model for both dispersions: no second name.
        QVERIFY(d.highDispersionName.isEmpty());
        // Works in both directions: for a stacked array the five values must be "--", for a flown
        // one they must not be.
        for (const QString* text :
            {&d.rearPickpoint, &d.frontPickpoint, &d.rearLoad, &d.frontLoad, &d.lowestEdgeHeight})
            QCOMPARE(*text == QLatin1String("--"), !pickpointsShown);
        // For a stacked array the field carries the verdict on its stability and not a percentage.
        // Either verdict is accepted, since which one applies depends on the geometry of the
        // array.
        if (!pickpointsShown)
            QVERIFY(d.loadPercent == QLatin1String("Stable setup")
                || d.loadPercent == QLatin1String("WARNING! Secure against tipping over."));
    }

    // The kind chooses the printout: 0 is the main-array setup, 1 its acoustics, 2 the SUB design.
    void printoutsReadBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("main-array setup")
            << 0 << 8 << 1 << QStringList{"01 / 01", "Selected source: Main 1", "Array settings", "Pickpoints", "Cab."};
        QTest::newRow("main-array acoustics")
            << 1 << 8 << 1
            << QStringList{"01 / 01", "Selected source: Main 1", "Top view", "Signal selection", "Air absorption"};
        // 60 cabinets are too many for the table on the first page. Finding both page numbers and
        // the last cabinet's number shows that the table goes on to its end.
        QTest::newRow("a long cabinet table continues on page 2")
            << 0 << 60 << 2 << QStringList{"01 / 02", "02 / 02", "60"};
        // Four positions over 3 m leave three gaps, so the spacing printed is 3.0 / 3 = 1.0 m.
        QTest::newRow("SUB of four positions over 3 m")
            << 2 << 4 << 1 << QStringList{"1.0 m", "206 Hz", "FakeS", "01 / 01"};
        // 51 positions lie evenly about a centre: 25 to the left, one in the middle and 25 to the
        // right, so L25 and R25 are the outermost.
        QTest::newRow("SUB of 51 positions on one page") << 2 << 51 << 1 << QStringList{"L25", "R25", "01 / 01"};
        // A count of 0 leaves the SUB array as the project creates it, with no descriptor or
        // spacing set by the test.
        QTest::newRow("SUB design") << 2 << 0 << 1
                                    << QStringList{"01 / 01", "Selected source: Sub 1", "Cabinet setup", "Layout",
                                           "channel settings", "polar pattern"};
    }

    void printoutsReadBack()
    {
        QFETCH(int, kind);
        QFETCH(int, cabinets);
        QFETCH(int, pages);
        QFETCH(QStringList, texts);
        // The version the program runs as, which its start sets.
        const QString version = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("10.14.1"));
        // The version belongs to the whole application, so a guard puts the old one back on any
        // way out, failed checks included.
        const auto restoreVersion = qScopeGuard([&] { QCoreApplication::setApplicationVersion(version); });
        const QSharedPointer<SourceGroup_Abstract> group = kind == 2
            ? AddGroup(Trevalo::SourceGroupSubArray, QStringLiteral("Sub 1"))
            : AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("Main 1"));
        // The cast gives null for a SUB array, and the one further down gives null for a main
        // array, so one of the two blocks at most applies to a row.
        if (const auto mainArray = qSharedPointerObjectCast<MainArrayController>(group))
            for (int i = 0; i < cabinets; ++i)
            {
                auto cabinet = NewCabinet(*mainArray, &m_model);
                mainArray->AddLoudspeaker(cabinet);
            }
        if (const auto subArray = qSharedPointerObjectCast<SubArray>(group); subArray && cabinets > 0)
        {
            subArray->SetLoudspeakerDescriptor(&m_subModel);
            subArray->SetLoudspeakerCount(cabinets);
            SubArray::EquallySpacingParameters spacing;
            // The distance between the outermost positions, not the one between neighbours.
            spacing.equalSpacingDistance = 3.0;
            subArray->SetEquallySpacingParameters(spacing);
        }
        Groups()->SetSelectedSources({group});
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        // High resolution makes the printer work with its own fine units instead of the screen's,
        // as for a real printout.
        QPrinter printer(QPrinter::HighResolution);
        const QString path = PdfPath();
        PreparePrinter(printer, path, QPageLayout::Portrait);
        if (kind == 0)
            view.PrintMainArraySetup(&printer);
        else if (kind == 1)
            view.PrintMainArrayAcoustic(&printer);
        else
            view.PrintSubArrayDesign(&printer);
        KeepPicture(path);
        TestSupport::PrintoutReader pdf(path);
        const int printed = pdf.Pages();
        const QString text = pdf.Text();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        QCOMPARE(printed, pages);
        // The texts may be on any page, so the whole document is searched, unlike in
        // pointSourcePrintoutPages().
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + QLatin1String(" in ") + text.left(2000)));
        // The program as every printout names it.
        QVERIFY2(text.contains(QStringLiteral("Trevalo 10.14.1")), qPrintable(text.left(400)));
    }

    // With a contour coupling filter the TOP row of the setup printout
    // shows the low and mid gains of the switch positions.
    void setupPrintoutShowsTheCouplingGains()
    {
        // The numbers are keys into the channel's switch tables and have to be the ones used with
        // SetSwitch() and GetSwitch() further down.
        constexpr int LowContourSwitch = 4;
        constexpr int MidContourSwitch = 5;
        TestSupport::SetupSourceDescriptor source;
        // 23 positions, 0 to 22, each named by its number, so both positions chosen below exist.
        QMap<int, QString> positions;
        for (int position = 0; position <= 22; ++position)
            positions.insert(position, QString::number(position));
        source.channel.switchDescriptions.insert(LowContourSwitch, QStringLiteral("CPL_5 low"));
        source.channel.switchDescriptions.insert(MidContourSwitch, QStringLiteral("CPL_5 mid"));
        source.channel.switchValues.insert(LowContourSwitch, positions);
        source.channel.switchValues.insert(MidContourSwitch, positions);
        CabinetModel model;
        // The model stores the address of the source, which is declared before it and so outlives
        // it.
        model.sources = {&source};
        const auto mainArray = qSharedPointerObjectCast<MainArrayController>(
            AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("Main 1")));
        for (int i = 0; i < 4; ++i)
        {
            auto cabinet = QSharedPointer<Loudspeaker>::create(
                mainArray->GetUniqueId(), Application(), m_fixture->project.GetProjectServiceProvider());
            cabinet->SetDescriptor(&model, false, false);
            mainArray->AddLoudspeaker(cabinet);
        }
        // The filter counts as present because of the two switches described above. Without it the
        // gains would be missing from the printout, and the searches at the end would fail for
        // another reason than the one under test.
        QVERIFY(mainArray->RequiresContourCpl());
        // Two different positions, one giving a positive gain and the other a negative one, so
        // swapped switches or a lost sign would show.
        mainArray->SetSwitch(LowContourSwitch, 13, Trevalo::LoudspeakerTop);
        mainArray->SetSwitch(MidContourSwitch, 3, Trevalo::LoudspeakerTop);
        // Read back to make sure the array accepted the positions before the printout is judged by
        // them.
        QCOMPARE(mainArray->GetSwitch(LowContourSwitch, Trevalo::LoudspeakerTop), 13);
        QCOMPARE(mainArray->GetSwitch(MidContourSwitch, Trevalo::LoudspeakerTop), 3);
        Groups()->SetSelectedSources({mainArray});
        SourcesView view(Application(), nullptr);
        view.SetupUi();
        QPrinter printer(QPrinter::HighResolution);
        const QString path = m_folder.filePath(QStringLiteral("coupling.pdf"));
        PreparePrinter(printer, path, QPageLayout::Portrait);
        view.PrintMainArraySetup(&printer);
        TestSupport::PrintoutReader pdf(path);
        const QString text = pdf.Text();
        QVERIFY2(pdf.Error().isEmpty(), qPrintable(pdf.Error()));
        // Position 13 of the low switch has to print 1.0 and position 3 of the mid switch -1.0.
        // Only white space may stand between caption and number, so "-1.0" does not pass for
        // "1.0", and the closing \b rejects "1.05".
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Lo:\\s*1\\.0\\b"))), qPrintable(text.left(3000)));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Mid:\\s*-1\\.0\\b"))), qPrintable(text.left(3000)));
    }
};

// Provides main() with an application object and runs the slots of the class. The moc output is
// included below because the classes with Q_OBJECT are declared in this source file and not in a
// header.
QTEST_MAIN(TestSourcesView)
#include "tst_sourcesview.moc"
