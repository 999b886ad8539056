/*
 * Drives the settings panel of a main array and its absolute cabinet editor as a user would, and
 * checks what reaches the array, its partner and its cabinets. A fake line-array series supplies
 * models, splay angles and rigging; a test sets the series' answers first, then makes the array,
 * then the panel. Entries go in through child widgets found by object name. Results are read from
 * the controller and from the widget, because a refused value must also vanish from the field.
 * Message boxes and modal dialogs go to the fake application, which records or answers them.
 */
#include "../support/ReviewPictures.h"
#include "../mechanics/MechanicsTestSupport.h"
#include "SourceGroupTestSupport.h"
#include "../support/RemoteDriverFixture.h"
#include "../support/RenderChecker.h"
#include "../widgets/WidgetTestSupport.h"
#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Application/UI/ApplicationStyle.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/CouplingDialog.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetRelative.h"
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/TriStateButton.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;
using Cabinets = QList<QSharedPointer<Loudspeaker>>;

// Flag sets with one flag each, passed to GetSwitch and SetSwitch to address the tops or the subs
// of an array separately.
const Trevalo::LoudspeakerTypeFlags Tops(Trevalo::LoudspeakerTop);
const Trevalo::LoudspeakerTypeFlags Subs(Trevalo::LoudspeakerSub);

// The folder comes from a macro set at build time and is joined to the slash as a string literal,
// so the tests find their data whatever the working directory is.
QString SourceData(const QString& relative)
{
    return QStringLiteral(TREVALO_TEST_SOURCE_DIR "/") + relative;
}

// A line-array series whose answers on compression, the load beam and
// mirror mode a test sets.
class PanelSeries : public MechanicsSeries
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerSeries_Interface)

public:
    using MechanicsSeries::MechanicsSeries;

    // With these defaults the series offers neither a load beam nor mirror mode. A test changes
    // them before it makes the array and the panel that ask for them.
    bool loadBeam = false;
    QSet<QString> loadBeamPositions;
    bool mirror = false;

    // The answer is the same for every mounting, so the mounting never decides whether this series
    // has a load beam.
    bool SupportsLoadBeam(Trevalo::Mounting) const override { return loadBeam; }
    QSet<QString> GetSupportedLoadBeamPositions() const override { return loadBeamPositions; }
    bool SupportsMirrorMode() const override { return mirror; }
};

// A project with a line-array series of a top and a sub model (splay
// angles 0 to 6 degrees), its flying frame and cart.
struct PanelFixture : CabinetFixture
{
    // Builds the series before any array exists. The series and the rigging descriptors get the
    // inherited owner as parent, so the raw pointers below are views and nothing here deletes
    // them.
    PanelFixture()
    {
        lineSeries = new PanelSeries(&owner);
        lineTop = new FakeDescriptor(
            QStringLiteral("Line-Top"), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, lineSeries);
        lineSub = new FakeDescriptor(QStringLiteral("Line-SUB"), Trevalo::LoudspeakerSub, lineSeries);
        QVariantList angles;
        // Gives 0, 1, 2, 3, 4, 5 and 6 degrees as doubles. Both models share the list, so a
        // selection of cabinets has all seven angles in common.
        for (int degrees = 0; degrees <= 6; ++degrees)
            angles.append(double(degrees));
        for (FakeDescriptor* descriptor : {lineTop, lineSub})
        {
            descriptor->splayAngles.insert(QStringLiteral("default"), angles);
            descriptor->frontEdgeOffset = 0.0;
            descriptor->rearEdgeOffset = 0.0;
        }
        lineSeries->descriptors = {lineTop, lineSub};
        lineSeries->defaultDescriptor = lineTop;
        frame = new RiggingHardwareDescriptor(SourceData(QStringLiteral("../mechanics/data/frame.json")), &owner);
        cart = new RiggingHardwareDescriptor(SourceData(QStringLiteral("../rigging/data/cart.json")), &owner);
        // Created for every test but not given to the series. The load beam tests put it in place
        // of the usual flying frame before they call MakeArray.
        loadBeamFrame = new RiggingHardwareDescriptor(SourceData(QStringLiteral("data/loadbeam_frame.json")), &owner);
        lineSeries->flyingFrame = frame;
        lineSeries->cart = cart;
    }

    // tops top cabinets above subs sub cabinets.
    Array MakeArray(int tops, int subs = 0)
    {
        auto array = Array::create(&application, Services(), true);
        // The series comes before the count, since the cabinets are made from its default model,
        // lineTop.
        array->SetLoudspeakerSeries(lineSeries);
        array->SetLoudspeakerCount(tops + subs);
        const Cabinets cabinets = array->GetLoudspeakers(false, true);
        // The cabinets from index tops onwards become subs: MakeArray(3, 1) makes four cabinets
        // and changes only index 3. Without subs the loop does not run, and MakeArray(0) gives an
        // array without cabinets.
        for (int i = tops; i < cabinets.size(); ++i)
            cabinets.at(i)->SetDescriptor(lineSub, false, false);
        return array;
    }

    // The settings shared by the whole project, such as Beamcraft visibility and air absorption.
    // Tests set them before they build the widget.
    QSharedPointer<ProjectSettings> Settings() const { return Services()->GetProjectSettings(); }

    PanelSeries* lineSeries = nullptr;
    FakeDescriptor* lineTop = nullptr;
    FakeDescriptor* lineSub = nullptr;
    RiggingHardwareDescriptor* frame = nullptr;
    RiggingHardwareDescriptor* cart = nullptr;
    RiggingHardwareDescriptor* loadBeamFrame = nullptr;
};

// The panel with the section updates at hand, as the binding runs them.
class Panel : public MainArraySettingsWidget
{
public:
    using MainArraySettingsWidget::MainArraySettingsWidget;
    using MainArraySettingsWidget::UpdateCompressionModeUi;
    using MainArraySettingsWidget::UpdateConfigurationIsEditable;
    using MainArraySettingsWidget::UpdateLoadBeamUi;
};

// Searches the whole tree below the parent. A missing name ends the program with that name in the
// message, so callers use the result without checking for null.
template <typename T>
T* Child(QWidget& parent, const QString& name)
{
    T* widget = parent.findChild<T*>(name);
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

// QLineEdit does not send editingFinished when its text is set by code, so the signal is sent by
// hand to make the panel take the text over.
void Type(QLineEdit* field, const QString& text)
{
    field->setText(text);
    emit field->editingFinished();
}

QList<double> Levels(const Cabinets& cabinets)
{
    QList<double> levels;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        levels << cabinet->GetLevel();
    return levels;
}

QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Answers the next modal coupling dialog once its loop runs: sets its low
// entry when asked and closes it with the button.
// Queues the answer to the next dialog the panel runs: the edit, then a
// click on the standard button, through the dialog's own slots.
void AnswerCouplingDialog(FakeApplication& application, QDialogButtonBox::StandardButton button,
    std::function<void(kvDialogs::CouplingDialog&)> edit)
{
    // Button and edit are captured by value, because the answer runs later, inside the dialog call
    // of the panel, when this function has long returned.
    application.m_dialogAnswers.append([button, edit](QDialog* shown) {
        auto* dialog = qobject_cast<kvDialogs::CouplingDialog*>(shown);
        // Any other kind of dialog is rejected untouched, and the checks of the test then miss the
        // expected change.
        if (!dialog)
            return int(QDialog::Rejected);
        if (edit)
            edit(*dialog);
        // The dialog itself tells which standard button a candidate is, so the search does not
        // depend on the button's text or place. Clicking through the dialog's own slot lets it
        // accept or reject as it would for a user, and its result is passed on.
        for (QAbstractButton* candidate : dialog->GetButtonBox()->buttons())
        {
            if (dialog->FindStandardButton(qobject_cast<QPushButton*>(candidate)) == button)
                dialog->OnDialogButtonBoxClicked(candidate);
        }
        return dialog->result();
    });
}
} // namespace

// Qt Test calls init and cleanup around every test function and every data row, so each row gets a
// fresh project, series and application. The toolkit and the remote driver with its coupling table
// stay for the whole run.
class TestMainArrayEditing : public QObject
{
    Q_OBJECT

    ToolkitFixture m_toolkit;
    // A coupling-filter table from low position 0 to 22 and mid position
    // -3 to 12.
    RemoteDriverFixture m_remoteDriver;
    // Widgets and arrays made in a test are local to it and are gone before cleanup releases this
    // fixture, whose application and services they use.
    std::unique_ptr<PanelFixture> m_fixture;

    // Valid only between init and cleanup, since it points into the current fixture.
    ApplicationExtended_Interface* App() { return &m_fixture->application; }

private slots:
    void initTestCase()
    {
        RegisterSourceGroupMetaTypes();
        // The coupling tests rest on this table. Low position 11 is neutral and each step up adds
        // 0.5 dB, so 0 to 22 covers -5.5 to +5.5 dB. Mid position 1 is neutral and each step up
        // takes 0.5 dB away, so -3 to 12 covers +2 to -5.5 dB.
        QVERIFY(m_remoteDriver.AddCouplingFilterRange());
        QCOMPARE(CouplingFilterProvider::GetInstance().GetLowRange(), qMakePair(0, 22));
        QCOMPARE(CouplingFilterProvider::GetInstance().GetMidRange(), qMakePair(-3, 12));
    }
    void init() { m_fixture = std::make_unique<PanelFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // --- numeric entries ----------------------------------------------------

    void delayIsWrittenOnlyWhenItMoves_data()
    {
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("writes");
        QTest::addColumn<double>("shown");
        // The rows are written relative to the controller's own constant, so they stay at the edge
        // of the threshold if the minimum changes.
        const double minimum = Loudspeaker::MinimumDelay;
        // Without cabinets the array takes every delay it is given and
        // reports its minimum: only the panel's threshold keeps it quiet.
        QTest::newRow("within 0.00001 s of the array's delay: nothing written")
            << 0 << minimum + 0.000009 << 0 << minimum;
        QTest::newRow("0.000011 s away: written, and the field shows what the array reports")
            << 0 << minimum + 0.000011 << 1 << minimum;
        // With cabinets the array limits the delay itself: 0.0001 s is raised to the minimum,
        // which differs from the 0.005 s set before and so counts as one write.
        QTest::newRow("below the minimum: the array's minimum shows") << 3 << 0.0001 << 1 << minimum;
        QTest::newRow("a delay the array takes shows as typed") << 3 << 0.012 << 1 << 0.012;
    }
    void delayIsWrittenOnlyWhenItMoves()
    {
        QFETCH(int, cabinets);
        QFETCH(double, typed);
        QFETCH(int, writes);
        QFETCH(double, shown);
        const Array array = m_fixture->MakeArray(cabinets);
        // A starting delay unlike any typed value makes sure that both rows with cabinets have
        // something to change.
        if (cabinets > 0)
            array->SetDelay(0.005);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        // Connected after the panel has its array, so only the typed entry is counted.
        QSignalSpy delays(array.data(), &MainArrayController::DelayChanged);
        auto* field = Child<DoubleSpinBox>(panel, QStringLiteral("dsbDelay"));
        field->SetValue(typed);
        QCOMPARE(delays.count(), writes);
        // The allowed difference of 1e-12 s is far below the panel's threshold of 0.00001 s, so a
        // field left at the typed value instead of the minimum is noticed.
        QVERIFY2(
            std::abs(field->GetStoredValue() - shown) < 1e-12, qPrintable(QString::number(field->GetStoredValue())));
    }

    void pairDistanceIsNeverNegative_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<double>("startY");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("arrayY");
        QTest::addColumn<double>("shown");
        // For a pair the field shows the distance from the centre line as a positive number while
        // the array itself sits at negative y. Typing 5 puts the array at -5 and its partner at 5.
        // A single array shows its y unchanged, sign included.
        QTest::newRow("a pair at -4 m moved to 5 m") << true << -4.0 << 5.0 << -5.0 << 5.0;
        QTest::newRow("a negative distance is refused and the distance shows again")
            << true << -4.0 << -3.0 << -4.0 << 4.0;
        QTest::newRow("a single array takes a negative y") << false << 2.0 << -3.0 << -3.0 << -3.0;
    }
    void pairDistanceIsNeverNegative()
    {
        QFETCH(bool, pair);
        QFETCH(double, startY);
        QFETCH(double, typed);
        QFETCH(double, arrayY);
        QFETCH(double, shown);
        const Array array = m_fixture->MakeArray(2);
        // Made a pair before the origin is set, so that the partner exists when the array moves.
        array->SetPair(pair);
        QCOMPARE(array->IsPair(), pair);
        array->SetOrigin(Point(1.0, startY, 8.0));
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* field = Child<DoubleSpinBox>(panel, QStringLiteral("dsbPositionY"));
        field->SetValue(typed);
        QCOMPARE(array->GetOrigin().y(), arrayY);
        // Only y may change; the x of 1 has to survive the entry.
        QCOMPARE(array->GetOrigin().x(), 1.0);
        if (pair)
            QCOMPARE(array->GetNext()->GetOrigin().y(), -arrayY);
        QCOMPARE(field->GetStoredValue(), shown);
    }

    void contourCouplingStaysOnTheHalfDecibelGrid_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("switchNumber");
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("shown");
        // 2.3 dB is 4.6 steps of 0.5 dB, rounded to 5: position 11 + 5 = 16, shown as 2.5 dB. For
        // -0.25 dB the half step rounds away from zero to -1, which gives position 10. 6 dB would
        // be position 23, one past the end of the table.
        QTest::newRow("low 2.3 dB is 2.5 dB, index 16 on tops and subs") << "dsbContourCplLow" << 4 << 2.3 << 16 << 2.5;
        QTest::newRow("low -0.25 dB is -0.5 dB, index 10") << "dsbContourCplLow" << 4 << -0.25 << 10 << -0.5;
        QTest::newRow("low 6 dB lies outside the table: nothing changes")
            << "dsbContourCplLow" << 4 << 6.0 << 11 << 0.0;
        // The mid scale runs the other way: -1.2 dB is -2.4 steps, rounded to -2, which gives
        // position 1 + 2 = 3. -6 dB would need position 13, while the table ends at 12.
        QTest::newRow("mid -1.2 dB is -1 dB, index 3") << "dsbContourCplMid" << 5 << -1.2 << 3 << -1.0;
        QTest::newRow("mid -6 dB lies outside the table: nothing changes")
            << "dsbContourCplMid" << 5 << -6.0 << 1 << 0.0;
    }
    void contourCouplingStaysOnTheHalfDecibelGrid()
    {
        QFETCH(QString, field);
        QFETCH(int, switchNumber);
        QFETCH(double, typed);
        QFETCH(int, index);
        QFETCH(double, shown);
        const Array array = m_fixture->MakeArray(2, 1);
        // Tops and subs start from the same neutral positions, so the refused rows can expect 11
        // or 1 for both of them.
        array->SetSwitch(4, CouplingFilterProvider::NeutralLowPosition, Tops);
        array->SetSwitch(4, CouplingFilterProvider::NeutralLowPosition, Subs);
        array->SetSwitch(5, CouplingFilterProvider::NeutralMidPosition, Tops);
        array->SetSwitch(5, CouplingFilterProvider::NeutralMidPosition, Subs);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* entry = Child<DoubleSpinBox>(panel, field);
        entry->SetValue(typed);
        // One entry must reach both kinds of cabinets; a panel that wrote the tops alone would
        // pass here and fail on the next check.
        QCOMPARE(array->GetSwitch(switchNumber, Tops), index);
        QCOMPARE(array->GetSwitch(switchNumber, Subs), index);
        QCOMPARE(entry->GetStoredValue(), shown);
    }

    // --- cabinet count, level steps, coupling dialog ------------------------

    void cabinetCountFromText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::newRow("a minus sign is refused and leaves the count") << "-5" << 3;
        QTest::newRow("a text that is no number leaves the count") << "ab" << 3;
        // The one row where the text is a usable number: it is cut to 24 and not refused.
        QTest::newRow("above the series' maximum gives the maximum") << "30" << 24;
    }
    void cabinetCountFromText()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        const Array array = m_fixture->MakeArray(3);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* field = Child<QLineEdit>(panel, QStringLiteral("edNumberOfCabinets"));
        Type(field, typed);
        QCOMPARE(array->GetLoudspeakerCount(), count);
        // The field has to show the count the array really has, so refused text disappears.
        QCOMPARE(field->text(), QString::number(count));
    }

    void levelStepsMoveTopsOrSubs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("coarse");
        QTest::addColumn<QList<double>>("tops");
        QTest::addColumn<QList<double>>("topsAfter");
        QTest::addColumn<double>("subAfter");
        // The highest level here ends exactly on +6 dB, which is still allowed.
        QTest::newRow("one click raises every top by 0.5 dB")
            << "pbTopsLevelInc" << false << QList<double>{-3.0, 0.0, 5.5} << QList<double>{-2.5, 0.5, 6.0} << -1.0;
        QTest::newRow("with Ctrl by 1 dB")
            << "pbTopsLevelInc" << true << QList<double>{-3.0, 0.0, 5.0} << QList<double>{-2.0, 1.0, 6.0} << -1.0;
        // 5.8 + 0.5 would be 6.3 dB. The step is then dropped for all tops and not cut for one, so
        // the differences in level between the cabinets are kept.
        QTest::newRow("a step past +6 dB moves no top")
            << "pbTopsLevelInc" << false << QList<double>{-3.0, 0.0, 5.8} << QList<double>{-3.0, 0.0, 5.8} << -1.0;
        QTest::newRow("the subs' button lowers the sub only")
            << "pbSubsLevelDec" << false << QList<double>{-3.0, 0.0, 5.8} << QList<double>{-3.0, 0.0, 5.8} << -1.5;
    }
    void levelStepsMoveTopsOrSubs()
    {
        QFETCH(QString, button);
        QFETCH(bool, coarse);
        QFETCH(QList<double>, tops);
        QFETCH(QList<double>, topsAfter);
        QFETCH(double, subAfter);
        const Array array = m_fixture->MakeArray(3, 1);
        const Cabinets top = array->GetTopLoudspeakers(true, false);
        QCOMPARE(top.size(), 3);
        for (int i = 0; i < top.size(); ++i)
            top.at(i)->SetLevel(tops.at(i));
        // value(0) gives a null pointer for an empty list instead of failing on the index, and the
        // check after it reports that.
        const QSharedPointer<Loudspeaker> sub = array->GetSubLoudspeakers(true, false).value(0);
        QVERIFY(sub);
        sub->SetLevel(-1.0);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        panel.show();
        // The click goes to a real widget, so the panel is shown and the test waits until the
        // window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* step = Child<QPushButton>(panel, button);
        // A disabled button ignores mouse clicks, so it is enabled by hand; the test is about the
        // step and not about when the button is offered.
        step->setEnabled(true);
        QTest::mouseClick(step, Qt::LeftButton, coarse ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(Levels(top), topsAfter);
        QCOMPARE(sub->GetLevel(), subAfter);
    }

    void couplingDialogAnswer_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("lowInDialog");
        QTest::addColumn<int>("lowIndex");
        QTest::addColumn<double>("lowShown");
        // The starting 1.0 dB is position 13. Cancel must keep it although 3.0 was entered in the
        // dialog. With OK, 1.3 dB is 2.6 steps, rounded to 3, so position 14 and 1.5 dB.
        QTest::newRow("Cancel leaves the array and the fields") << int(QDialogButtonBox::Cancel) << 3.0 << 13 << 1.0;
        QTest::newRow("OK stores the dialog's value, rounded to 0.5 dB")
            << int(QDialogButtonBox::Ok) << 1.3 << 14 << 1.5;
    }
    void couplingDialogAnswer()
    {
        QFETCH(int, button);
        QFETCH(double, lowInDialog);
        QFETCH(int, lowIndex);
        QFETCH(double, lowShown);
        const Array array = m_fixture->MakeArray(2);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* low = Child<DoubleSpinBox>(panel, QStringLiteral("dsbContourCplLow"));
        auto* mid = Child<DoubleSpinBox>(panel, QStringLiteral("dsbContourCplMid"));
        // Both values go in through the panel's fields, and the two checks below make sure that
        // they arrived before the dialog opens.
        low->SetValue(1.0);
        mid->SetValue(-0.5);
        QCOMPARE(array->GetSwitch(4, Tops), 13);
        QCOMPARE(array->GetSwitch(5, Tops), 2);
        // The answer has to be queued before the click, because the dialog runs inside the click
        // and has returned by the time mouseClick does.
        AnswerCouplingDialog(m_fixture->application, QDialogButtonBox::StandardButton(button),
            [lowInDialog](kvDialogs::CouplingDialog& dialog) { dialog.GetLowEntry()->SetValue(lowInDialog); });
        QTest::mouseClick(Child<QPushButton>(panel, QStringLiteral("pbContourCplShowDialog")), Qt::LeftButton);
        QCOMPARE(m_fixture->application.m_dialogsRun, 1);
        // An empty queue means that the answer was used and not left over from a dialog that never
        // came.
        QVERIFY(m_fixture->application.m_dialogAnswers.isEmpty());
        QCOMPARE(array->GetSwitch(4, Tops), lowIndex);
        QCOMPARE(array->GetSwitch(4, Subs), lowIndex);
        // The dialog's low entry alone was edited, so the mid position must stay at 2 whichever
        // button closed it.
        QCOMPARE(array->GetSwitch(5, Tops), 2);
        QCOMPARE(low->GetStoredValue(), lowShown);
        QCOMPARE(mid->GetStoredValue(), -0.5);
    }

    // The coupling dialog is titled with the program's name as the shell
    // gives it.
    void couplingDialogTakesTheShellsName()
    {
        // Set before the panel is made, so the name is in place whenever the title is put
        // together.
        m_fixture->application.m_shell.displayName = QStringLiteral("Trevalo Field");
        const Array array = m_fixture->MakeArray(2);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        Child<DoubleSpinBox>(panel, QStringLiteral("dsbContourCplLow"))->SetValue(1.0);
        Child<DoubleSpinBox>(panel, QStringLiteral("dsbContourCplMid"))->SetValue(-0.5);
        QString title;
        // Reads the title while the dialog exists and rejects it at once. The local title can be
        // captured by reference, since the click below runs the answer before the function ends.
        m_fixture->application.m_dialogAnswers.append([&title](QDialog* shown) {
            title = shown->windowTitle();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(Child<QPushButton>(panel, QStringLiteral("pbContourCplShowDialog")), Qt::LeftButton);
        QCOMPARE(m_fixture->application.m_dialogsRun, 1);
        QCOMPARE(title, QStringLiteral("Trevalo Field - Coupling"));
    }

    void amplifierModelIsAnOfferedOne_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("modelAfter");
        QTest::newRow("an offered model shows")
            << int(Trevalo::DeviceModelOsprey) << QString() << int(Trevalo::DeviceModelOsprey);
        // The offered models are Heron and Osprey in this order, so Wren is replaced by Heron. The
        // array itself changes, not just the box.
        QTest::newRow("a model not offered becomes the first offered one")
            << int(Trevalo::DeviceModelWren) << QString() << int(Trevalo::DeviceModelHeron);
        QTest::newRow("choosing an entry sets its model")
            << int(Trevalo::DeviceModelOsprey) << "Heron" << int(Trevalo::DeviceModelHeron);
    }
    void amplifierModelIsAnOfferedOne()
    {
        QFETCH(int, model);
        QFETCH(QString, chosen);
        QFETCH(int, modelAfter);
        const Array array = m_fixture->MakeArray(2);
        // The offer is set before the type and the panel, so the panel meets an array whose model
        // may lie outside it.
        array->SetPossibleAmplifierTypes({QStringLiteral("Heron"), QStringLiteral("Osprey")});
        array->SetAmplifierType(Trevalo::DeviceModel(model));
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* box = Child<ComboBox>(panel, QStringLiteral("cbxAmplifierType"));
        if (!chosen.isEmpty())
        {
            // Changing the index by code does not send activated, which QComboBox keeps for a
            // choice made by the user, so the test sends it.
            box->setCurrentIndex(box->findText(chosen));
            emit box->activated(box->currentIndex());
        }
        QCOMPARE(int(array->GetAmplifierType()), modelAfter);
        QCOMPARE(box->currentText(), Trevalo::DeviceModelToString(Trevalo::DeviceModel(modelAfter)));
        // The label for the locked view has to follow the box, although only one of them is shown
        // at a time.
        QCOMPARE(Child<QLabel>(panel, QStringLiteral("lblAmplifierType"))->text(), box->currentText());
    }

    void driverOrientationOfEachSide_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        // Index 1 stands for mirrored and index 0 for not mirrored. In the last row there is no
        // partner, so the choice in the right box must not fall back on the array.
        QTest::newRow("the left box mirrors the array") << true << "cbxDriverPosTopsLeft" << 1;
        QTest::newRow("the right box sets the partner") << true << "cbxDriverPosTopsRight" << 0;
        QTest::newRow("the right box of a single array changes nothing") << false << "cbxDriverPosTopsRight" << 1;
    }
    void driverOrientationOfEachSide()
    {
        QFETCH(bool, pair);
        QFETCH(QString, box);
        QFETCH(int, index);
        const Array array = m_fixture->MakeArray(2);
        array->SetPair(pair);
        const bool arrayBefore = array->GetMirror();
        // The check for a pair comes first, so GetNext is not followed on a single array.
        const bool partnerBefore = pair && array->GetNext()->GetMirror();
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* orientation = Child<ComboBox>(panel, box);
        // Setting an index that is already current sends no change signal. Going to the other
        // entry first makes sure that the second call is a real change: for index 1 the box goes
        // to 0 and then to 1.
        orientation->setCurrentIndex(1 - index);
        orientation->setCurrentIndex(index);
        const bool left = box == QLatin1String("cbxDriverPosTopsLeft");
        // Each box may touch its own side only: after the left box the partner keeps its old
        // value, after the right box the array does.
        QCOMPARE(array->GetMirror(), left ? index == 1 : arrayBefore);
        if (pair)
            QCOMPARE(array->GetNext()->GetMirror(), left ? partnerBefore : index == 1);
    }

    // --- configuration lock, compression, hoist, load beam -----------------

    void configurationLockShowsRowsOrSummary_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("beamcraftVisible");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // The two lists name the rows that take turns: the first holds the entry fields, the
        // second the read-only text for the same settings.
        const QStringList editing{"frmRow0", "frmRow1", "frmRow2", "frmRow3", "frmRow4", "frmTops"};
        const QStringList summary{
            "frmRow6", "frmRow7", "frmRow8", "frmCoordinatesReadOnly", "frmTopsSectionReadOnly", "hLine11"};
        QTest::newRow("editing: the editing rows and no summary")
            << true << int(Trevalo::MountingFlown) << true << (editing + QStringList{"frmBeamcraft"})
            << (summary
                   + QStringList{"frmRowBeamcraftReadOnly", "frmSplayToCartReadOnly", "frmRow5", "frmSubs",
                       "frmDriverPosTopsRight", "frmAdditionalRigging"});
        QTest::newRow("locked: the summary instead of the editing rows")
            << false << int(Trevalo::MountingFlown) << true << (summary + QStringList{"frmRowBeamcraftReadOnly"})
            << (editing + QStringList{"frmBeamcraft", "frmSubsSectionReadOnly", "frmSplayToCartReadOnly"});
        // Beamcraft visibility works apart from the lock, so it is tried in both states. Hiding it
        // removes the section and its read-only row but leaves the rest of the summary.
        QTest::newRow("locked with Beamcraft hidden: no Beamcraft row, the delay with it")
            << false << int(Trevalo::MountingFlown) << false << summary
            << QStringList{"frmRowBeamcraftReadOnly", "frmBeamcraft"};
        QTest::newRow("editing with Beamcraft hidden: no Beamcraft section")
            << true << int(Trevalo::MountingFlown) << false << editing
            << QStringList{"frmBeamcraft", "frmRowBeamcraftReadOnly"};
        // The cart's read-only splay row is not hidden itself, but the summary row frmRow7 is;
        // this is why both lists are needed to describe one state.
        QTest::newRow("on a cart the read-only splay follows the mounting, its row hidden while editing")
            << true << int(Trevalo::MountingStackedCart) << true
            << QStringList{"frmRow0", "frmRow4", "frmSplayToCartReadOnly"} << QStringList{"frmRow7"};
    }
    void configurationLockShowsRowsOrSummary()
    {
        QFETCH(bool, editable);
        QFETCH(int, mounting);
        QFETCH(bool, beamcraftVisible);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        m_fixture->Settings()->SetBeamcraftVisible(beamcraftVisible);
        const Array array = m_fixture->MakeArray(3);
        array->SetMounting(Trevalo::Mounting(mounting));
        QCOMPARE(int(array->GetMounting()), mounting);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        // Goes to the opposite state first, so the last call is a real change whatever state the
        // panel starts in.
        panel.SetConfigurationEditable(!editable);
        panel.SetConfigurationEditable(editable);
        // The panel is never shown, so isVisible would be false for every child. isHidden tells
        // whether the widget itself was hidden and does not look at its parents.
        for (const QString& name : shown)
            QVERIFY2(!Child<QWidget>(panel, name)->isHidden(), qPrintable(name));
        for (const QString& name : hidden)
            QVERIFY2(Child<QWidget>(panel, name)->isHidden(), qPrintable(name));
    }

    void hoistChoiceWritesItsForce_data()
    {
        QTest::addColumn<double>("force");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<double>("forceAfter");
        QTest::addColumn<int>("writes");
        // A hoist's rating is turned into newtons with 9.81 m/s²: 500 kg give 4905 N and 250 kg
        // give 2452.5 N. Entry 0 is 0.25 t and entry 1 is 0.5 t.
        QTest::newRow("0.5 t writes 4905 N") << 2452.5 << 1 << 4905.0 << 1;
        QTest::newRow("the hoist already set writes nothing") << 4905.0 << 1 << 4905.0 << 0;
        // The force differs from 2452.5 N by 0.0004 N, less than the 0.001 N that counts as a
        // change, so the array keeps its own value to the last digit.
        QTest::newRow("a hoist within 1 mN of the force writes nothing") << 2452.5004 << 0 << 2452.5004 << 0;
    }
    void hoistChoiceWritesItsForce()
    {
        QFETCH(double, force);
        QFETCH(int, chosen);
        QFETCH(double, forceAfter);
        QFETCH(int, writes);
        // The series must allow compression before the array is made and switched to it, or the
        // array would refuse.
        m_fixture->lineSeries->compressionMode = true;
        const Array array = m_fixture->MakeArray(4);
        array->SetCompressionModeEnabled(true, false);
        array->SetCompressionForce(force);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        QSignalSpy forces(array.data(), &MainArrayController::CompressionForceChanged);
        // Sent straight from the box with the wanted entry, so the choice counts as made even when
        // that entry is already current.
        emit Child<ComboBox>(panel, QStringLiteral("cbxCompressionHoist"))->activated(chosen);
        QCOMPARE(array->GetCompressionForce(), forceAfter);
        QCOMPARE(forces.count(), writes);
    }

    void hoistShowsOnlyARatingTheArrayHas_data()
    {
        QTest::addColumn<double>("force");
        QTest::addColumn<bool>("compression");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("hoistShown");
        // 9810 N is 1000 kg times 9.81. The box keeps showing this rating while compression is
        // off; the summary alone changes to Off.
        QTest::newRow("1.0 t in the box and the summary") << 9810.0 << true << int(Trevalo::MountingFlown) << "1.0 t"
                                                          << "1.0 t" << true;
        QTest::newRow("compression off: the summary reads Off")
            << 9810.0 << false << int(Trevalo::MountingFlown) << "1.0 t"
            << "Off" << true;
        // 3000 N is about 306 kg and matches no entry. The box is then left without a selection
        // rather than on the nearest rating.
        QTest::newRow("3000 N is no hoist: none selected, the summary --")
            << 3000.0 << true << int(Trevalo::MountingFlown) << ""
            << "--" << true;
        QTest::newRow("on a cart the hoist is hidden")
            << 2452.5 << true << int(Trevalo::MountingStackedCart) << "0.25 t"
            << "0.25 t" << false;
    }
    void hoistShowsOnlyARatingTheArrayHas()
    {
        QFETCH(double, force);
        QFETCH(bool, compression);
        QFETCH(int, mounting);
        QFETCH(QString, selected);
        QFETCH(QString, summary);
        QFETCH(bool, hoistShown);
        m_fixture->lineSeries->compressionMode = true;
        const Array array = m_fixture->MakeArray(4);
        array->SetMounting(Trevalo::Mounting(mounting));
        array->SetCompressionModeEnabled(compression, false);
        // Checked at once, because the array may refuse compression and every later check rests on
        // it.
        QCOMPARE(array->IsCompressionModeEnabled(), compression);
        array->SetCompressionForce(force);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        // Runs the section's update directly, so the test does not depend on when the panel would
        // do it by itself.
        panel.UpdateCompressionModeUi();
        auto* hoist = Child<ComboBox>(panel, QStringLiteral("cbxCompressionHoist"));
        QCOMPARE(hoist->currentText(), selected);
        // An empty text could also come from an entry without a name, so the index is checked as
        // well: no match means -1.
        QCOMPARE(hoist->currentIndex() >= 0, !selected.isEmpty());
        QCOMPARE(Child<QLabel>(panel, QStringLiteral("lblCompressionModeReadOnlyValue"))->text(), summary);
        QCOMPARE(Child<TriStateButton>(panel, QStringLiteral("pbCompressionModeEnable"))->GetState() == Qt::Checked,
            compression);
        QCOMPARE(hoist->isEnabled(), compression);
        QCOMPARE(!hoist->isHidden(), hoistShown);
        QCOMPARE(!Child<QWidget>(panel, QStringLiteral("lblHoistLoad"))->isHidden(), hoistShown);
        // On a cart just the hoist box and its label disappear; the frame around the compression
        // settings stays in all rows.
        QVERIFY(!Child<QWidget>(panel, QStringLiteral("frmCompressionModeSettings"))->isHidden());
    }

    void compressionSwitchShowsWhatTheArrayTook_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("on");
        QTest::newRow("a series with compression switches it on") << true << true;
        QTest::newRow("a series without compression refuses it") << false << false;
    }
    void compressionSwitchShowsWhatTheArrayTook()
    {
        QFETCH(bool, supported);
        QFETCH(bool, on);
        m_fixture->lineSeries->compressionMode = supported;
        const Array array = m_fixture->MakeArray(4);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        auto* button = Child<TriStateButton>(panel, QStringLiteral("pbCompressionModeEnable"));
        // Changes the button as a click would. If the array refuses, the button has to jump back,
        // so that it shows the array's state and not the user's wish.
        button->SetState(Qt::Checked);
        QCOMPARE(array->IsCompressionModeEnabled(), on);
        QCOMPARE(button->GetState() == Qt::Checked, on);
    }

    void loadBeamListsSupportedPositionsByKey_data()
    {
        QTest::addColumn<QStringList>("supported");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("current");
        // The frame's position is "standard", which is shown as "Centre". The entries follow the
        // keys in the frame's data, which is why Centre comes last although it is first by name.
        QTest::newRow("by ascending key, not by name")
            << QStringList{"Centre", "Front", "Rear"} << QStringList{"Rear", "Front", "Centre"} << true << "Centre";
        QTest::newRow("names the series does not support are left out")
            << QStringList{"Front", "Centre", "Side"} << QStringList{"Front", "Centre"} << true << "Centre";
        // "Centre" is not offered here, so the box falls back to its first entry. With a single
        // entry there is nothing to choose, and the box is disabled.
        QTest::newRow("one entry: disabled, the first one current")
            << QStringList{"Front"} << QStringList{"Front"} << false << "Front";
        QTest::newRow("none supported: empty") << QStringList{} << QStringList{} << false << "";
    }
    void loadBeamListsSupportedPositionsByKey()
    {
        QFETCH(QStringList, supported);
        QFETCH(QStringList, entries);
        QFETCH(bool, enabled);
        QFETCH(QString, current);
        // The frame is swapped before MakeArray, so the array mounts the one whose data has load
        // beam positions.
        m_fixture->lineSeries->flyingFrame = m_fixture->loadBeamFrame;
        m_fixture->lineSeries->loadBeam = true;
        // A QSet has no order, so the order of the entries in the box can only come from the
        // frame's keys.
        m_fixture->lineSeries->loadBeamPositions = QSet<QString>(supported.cbegin(), supported.cend());
        const Array array = m_fixture->MakeArray(4);
        QVERIFY(array->GetFlyingFrame());
        QCOMPARE(array->GetFlyingFrame()->GetLoadBeamPosition(), QStringLiteral("standard"));
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        panel.UpdateLoadBeamUi();
        auto* box = Child<ComboBox>(panel, QStringLiteral("cbxLoadBeamPosition"));
        QCOMPARE(Texts(box), entries);
        QCOMPARE(box->isEnabled(), enabled);
        QCOMPARE(box->currentText(), current);
        // The read-only label must agree with the box, also in the row where both are empty.
        QCOMPARE(Child<QLabel>(panel, QStringLiteral("lblLoadBeamPositionReadOnlyValue"))->text(), current);
    }

    void loadBeamPositionGoesToBothFramesOfAPair()
    {
        m_fixture->lineSeries->flyingFrame = m_fixture->loadBeamFrame;
        m_fixture->lineSeries->loadBeam = true;
        m_fixture->lineSeries->loadBeamPositions = {QStringLiteral("Front"), QStringLiteral("Centre")};
        const Array array = m_fixture->MakeArray(4);
        array->SetPair(true);
        // Both frames have to exist before they are compared below; && keeps a missing partner
        // from being followed.
        QVERIFY(array->GetNext() && array->GetNext()->GetFlyingFrame());
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        panel.UpdateLoadBeamUi();
        auto* box = Child<ComboBox>(panel, QStringLiteral("cbxLoadBeamPosition"));
        // The box lists the display name "Front" while the frames store the key "front", so the
        // checks also cover the way from the entry to the key.
        emit box->activated(box->findText(QStringLiteral("Front")));
        QCOMPARE(array->GetFlyingFrame()->GetLoadBeamPosition(), QStringLiteral("front"));
        QCOMPARE(array->GetNext()->GetFlyingFrame()->GetLoadBeamPosition(), QStringLiteral("front"));
    }

    // --- the absolute cabinet editor ----------------------------------------

    void absoluteLevelGoesToEveryCabinet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        // The cabinets' channel gain runs from -57.5 to +6 dB.
        const QString outside = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        QTest::newRow("7 is limited to +6.0") << "7" << 6.0 << true << outside.arg("7.0", "6.0");
        QTest::newRow("-60 is limited to -57.5") << "-60" << -57.5 << true << outside.arg("-60.0", "-57.5");
        QTest::newRow("-80 is limited to -57.5") << "-80" << -57.5 << true << outside.arg("-80.0", "-57.5");
        QTest::newRow("999 is limited to +6.0, and told") << "999" << 6.0 << true << outside.arg("999.0", "6.0");
        // 1.26 is 2.52 steps of 0.5 dB, which rounds to 3 steps or 1.5 dB. Rounding alone gives no
        // message; only a value outside the range does.
        QTest::newRow("1.26 rounds to 1.5") << "1.26" << 1.5 << true << QString();
        QTest::newRow("2.3 rounds to 2.5") << "2.3" << 2.5 << true << QString();
        QTest::newRow("-0.25 rounds away from zero to -0.5") << "-0.25" << -0.5 << true << QString();
        QTest::newRow("a text that is no number changes nothing")
            << "loud" << -3.0 << false << "\"loud\" is not a value this field can take. Nothing was changed.";
    }
    void absoluteLevelGoesToEveryCabinet()
    {
        QFETCH(QString, typed);
        QFETCH(double, level);
        QFETCH(bool, changed);
        QFETCH(QString, message);
        const Array array = m_fixture->MakeArray(3);
        const Cabinets cabinets = array->GetLoudspeakers(false, true);
        cabinets.at(0)->SetLevel(-3.0);
        cabinets.at(1)->SetLevel(1.5);
        MainArrayLoudspeakersSettingsWidgetAbsolute editor(App(), nullptr);
        editor.SetMainArray(array);
        // The editor gets two of the three cabinets. The third one must still be at 0 dB at the
        // end, which shows that the entry goes to the edited cabinets and not to the whole array.
        editor.SetLoudspeakers(cabinets.mid(0, 2));
        auto* field = Child<LineEdit>(editor, QStringLiteral("edLevel"));
        // Cabinets that differ show the last one's level with the mark.
        QCOMPARE(field->text(), QStringLiteral("1.5"));
        QCOMPARE(field->GetStateFlags(), Trevalo::StateFlags(Trevalo::DifferentValues));
        // Making the array and setting the levels may already have marked the project as changed
        // or raised a message, so both records are reset right before the typing.
        m_fixture->application.m_changed = false;
        m_fixture->application.m_messageBoxes.clear();
        // As a user types, and Enter.
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        // Exactly one message or none at all: comparing whole lists also catches a message shown
        // twice, once for each cabinet.
        QCOMPARE(m_fixture->application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(cabinets.at(0)->GetLevel(), level);
        // After refused text the second cabinet still has 1.5 dB, so the two stay different and
        // neither takes the other's level.
        QCOMPARE(cabinets.at(1)->GetLevel(), changed ? level : 1.5);
        QCOMPARE(cabinets.at(2)->GetLevel(), 0.0);
        // Refused text must not mark the project as changed.
        QCOMPARE(m_fixture->application.m_changed, changed);
        // Afterwards the first cabinet's level, without the mark.
        QCOMPARE(field->text(), QString::number(level, 'f', 1));
        QCOMPARE(field->GetStateFlags(), Trevalo::StateFlags(Trevalo::NoStateFlag));
    }

    void absoluteTypeBoxOffersWhatEveryCabinetAllows_data()
    {
        QTest::addColumn<bool>("beamcraft");
        QTest::newRow("both allow B and C") << false;
        QTest::newRow("Beamcraft on one of them: disabled with the same content") << true;
    }
    void absoluteTypeBoxOffersWhatEveryCabinetAllows()
    {
        QFETCH(bool, beamcraft);
        FakeSeries* series = m_fixture->series;
        // The index is the place in the name list: 0 to 3 are A to D, 4 and 5 the cabinets above,
        // and 6 the triple one.
        QList<FakeDescriptor*> models;
        for (const char* name : {"A", "B", "C", "D", "above-1", "above-2", "3xTriple VAV"})
            models << new FakeDescriptor(QString::fromLatin1(name), Trevalo::LoudspeakerTop, series);
        // What may hang below a cabinet depends on the one above it. above-1 allows A, B and C,
        // above-2 allows B, C, D and the triple one, so B and C are left for both.
        series->successors.insert(QStringLiteral("above-1"), {models.at(0), models.at(1), models.at(2)});
        series->successors.insert(QStringLiteral("above-2"), {models.at(1), models.at(2), models.at(3), models.at(6)});
        // Made by hand, because MakeArray would take the line-array series and these models belong
        // to the other one.
        const Array array = Array::create(App(), m_fixture->Services(), true);
        array->SetLoudspeakerSeries(series);
        const QSharedPointer<Loudspeaker> above1 = m_fixture->MakeCabinet(models.at(4));
        const QSharedPointer<Loudspeaker> above2 = m_fixture->MakeCabinet(models.at(5));
        const QSharedPointer<Loudspeaker> first = m_fixture->MakeCabinet(models.at(1));
        const QSharedPointer<Loudspeaker> second = m_fixture->MakeCabinet(models.at(2));
        // Each cabinet gets a different one above it, so the box has to combine two lists instead
        // of reading one.
        first->SetPreviousObject(above1.data());
        second->SetPreviousObject(above2.data());
        // One cabinet with the Beamcraft setup is enough to lock the box for the whole selection.
        if (beamcraft)
            second->SetLoudspeakerSetupId(LoudspeakerSetupBeamcraft);
        MainArrayLoudspeakersSettingsWidgetAbsolute editor(App(), nullptr);
        editor.SetMainArray(array);
        editor.SetLoudspeakers({first, second});
        auto* box = Child<ComboBox>(editor, QStringLiteral("cbxLoudspeakerType"));
        QCOMPARE(Texts(box), (QStringList{"B", "C"}));
        // The first cabinet is a B and the second a C: the box shows the last one's model and
        // carries the mark for different values.
        QCOMPARE(box->currentText(), QStringLiteral("C"));
        QCOMPARE(box->GetStateFlags(), Trevalo::StateFlags(Trevalo::DifferentValues));
        QCOMPARE(box->isEnabled(), !beamcraft);
        // A triple cabinet is listed by its model name alone.
        editor.SetLoudspeakers({second});
        // With one cabinet left there is nothing to combine, so the full list of above-2 is
        // offered and the mark goes.
        QVERIFY(Texts(box).contains(QStringLiteral("Triple")));
        QCOMPARE(box->GetStateFlags(), Trevalo::StateFlags(Trevalo::NoStateFlag));
    }

    void absoluteSetupAndHfcBoxesHoldWhatBothOffer_data()
    {
        QTest::addColumn<bool>("airAbsorption");
        QTest::newRow("air absorption on: the HF compensation can be chosen") << true;
        QTest::newRow("air absorption off: disabled, entries kept") << false;
    }
    void absoluteSetupAndHfcBoxesHoldWhatBothOffer()
    {
        QFETCH(bool, airAbsorption);
        m_fixture->Settings()->SetAirAbsorption(airAbsorption);
        // The two-way top offers "Standard" and "Cardioid" and HF
        // compensation --, 1 and 2; the other model "Standard" and --, 1.
        SetupChannelDescriptor& topChannel = m_fixture->topSources.at(0)->channel;
        topChannel.switchValues[2] = {{0, QStringLiteral("--")}, {1, QStringLiteral("1")}, {2, QStringLiteral("2")}};
        auto* otherSource = new SetupSourceDescriptor(&m_fixture->owner);
        // Takes the setup with key 1, "Cardioid", away from the second model, so "Standard" is the
        // only one both cabinets have.
        otherSource->channel.setups.remove(1);
        otherSource->channel.switchValues[2] = {{0, QStringLiteral("--")}, {1, QStringLiteral("1")}};
        auto* other = new FakeDescriptor(QStringLiteral("Fake-Top-other"),
            Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, m_fixture->series);
        other->sources = {otherSource};
        const QSharedPointer<Loudspeaker> first = m_fixture->MakeCabinet(m_fixture->tops);
        const QSharedPointer<Loudspeaker> second = m_fixture->MakeCabinet(other);
        // Both cabinets start with the same setup, so the box has no mark until the first one is
        // changed further down.
        QCOMPARE(first->GetLoudspeakerSetupDisplayName(), second->GetLoudspeakerSetupDisplayName());
        MainArrayLoudspeakersSettingsWidgetAbsolute editor(App(), nullptr);
        editor.SetMainArray(m_fixture->MakeArray(1));
        editor.SetLoudspeakers({first, second});
        auto* setup = Child<ComboBox>(editor, QStringLiteral("cbxSpeakerSetup"));
        QCOMPARE(Texts(setup), QStringList{QStringLiteral("Standard")});
        QCOMPARE(setup->currentText(), QStringLiteral("Standard"));
        QCOMPARE(setup->GetStateFlags(), Trevalo::StateFlags(Trevalo::NoStateFlag));
        auto* hfc = Child<ComboBox>(editor, QStringLiteral("cbxHFC"));
        QCOMPARE(Texts(hfc), (QStringList{QStringLiteral("--"), QStringLiteral("1")}));
        // The switch value is kept as the entry's data, so the box can write 0 or 1 without
        // reading it from the text.
        QCOMPARE(hfc->itemData(0).toInt(), 0);
        QCOMPARE(hfc->itemData(1).toInt(), 1);
        // Air absorption decides only whether the box can be used; its entries are the same in
        // both rows.
        QCOMPARE(hfc->isEnabled(), airAbsorption);
        // Setups that differ: the last cabinet's, with the mark.
        first->SetLoudspeakerSetupKey(1);
        // Key 1 is the setup that only the first cabinet has. It must not join the list, because
        // the second cabinet could not take it.
        QVERIFY(first->GetLoudspeakerSetupDisplayName() != second->GetLoudspeakerSetupDisplayName());
        QCOMPARE(Texts(setup), QStringList{QStringLiteral("Standard")});
        QCOMPARE(setup->currentText(), QStringLiteral("Standard"));
        QCOMPARE(setup->GetStateFlags(), Trevalo::StateFlags(Trevalo::DifferentValues));
        // Choosing the common setup sets both and clears the mark.
        emit setup->activated(0);
        // The second cabinet already had "Standard", so the first is the one that shows whether
        // the choice was written.
        QCOMPARE(first->GetLoudspeakerSetupDisplayName(), QStringLiteral("Standard"));
        QCOMPARE(setup->GetStateFlags(), Trevalo::StateFlags(Trevalo::NoStateFlag));
    }

    void absoluteSplayBoxFollowsTheFirstCabinet_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<double>>("splays");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("marked");
        // The cabinet right below the frame can take 0 degrees only. The other cabinet's 3 degrees
        // are then not among the entries, so the box shows 0 ° and the mark tells that the splays
        // differ.
        QTest::newRow("below the frame: 0 degrees alone, marked where the splays differ")
            << 0 << QList<double>{0.0, 3.0} << QStringList{"0 °"} << "0 °" << true;
        QTest::newRow("two cabinets further down: every common angle, the shared one current")
            << 1 << QList<double>{2.0, 2.0} << QStringList{"0 °", "1 °", "2 °", "3 °", "4 °", "5 °", "6 °"} << "2 °"
            << false;
        QTest::newRow("splays that differ: the last one's, marked")
            << 1 << QList<double>{2.0, 5.0} << QStringList{"0 °", "1 °", "2 °", "3 °", "4 °", "5 °", "6 °"} << "5 °"
            << true;
    }
    void absoluteSplayBoxFollowsTheFirstCabinet()
    {
        QFETCH(int, from);
        QFETCH(QList<double>, splays);
        QFETCH(QStringList, entries);
        QFETCH(QString, current);
        QFETCH(bool, marked);
        const Array array = m_fixture->MakeArray(4);
        // Takes two neighbouring cabinets: from 0 includes the one below the frame, from 1 starts
        // one further down.
        const Cabinets cabinets = array->GetLoudspeakers(false, true).mid(from, 2);
        for (int i = 0; i < cabinets.size(); ++i)
            cabinets.at(i)->SetSplayAngle(splays.at(i));
        MainArrayLoudspeakersSettingsWidgetAbsolute editor(App(), nullptr);
        editor.SetMainArray(array);
        editor.SetLoudspeakers(cabinets);
        auto* box = Child<ComboBox>(editor, QStringLiteral("cbxSplayAngle"));
        QCOMPARE(Texts(box), entries);
        QCOMPARE(box->currentText(), current);
        QCOMPARE(box->GetStateFlags().testFlag(Trevalo::DifferentValues), marked);
        // Unlike the load beam box, this one stays enabled even when it holds a single entry.
        QVERIFY(box->isEnabled());
    }

    // A splay typed on the cabinets' splay list names one of its angles or
    // is refused, and told: never the entry of its first digit ("11" as
    // "1 °") without a word.
    void absoluteSplayBoxTakesATypedAngle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("splay");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("Splay angle takes 0 °, 1 °, 2 °, 3 °, 4 °, 5 ° or 6 °; %1 is not "
                                               "offered. Nothing was changed.");
        QTest::newRow("an angle of the list") << "4" << 4.0 << QString();
        // "11" begins with the text of the entry "1 °", so a search by first characters would pick
        // 1 degree. The cabinets must keep their 2 degrees.
        QTest::newRow("past the list's end, starting as an entry") << "11" << 2.0 << refused.arg("11");
        // The sign must not be dropped either: -1 is refused and does not become 1 degree.
        QTest::newRow("below the list's start") << "-1" << 2.0 << refused.arg("-1");
        QTest::newRow("more than a turn")
            << "999" << 2.0
            << "999 is more than one full turn: enter an angle between -360° and 360°. Nothing was changed.";
    }
    void absoluteSplayBoxTakesATypedAngle()
    {
        QFETCH(QString, typed);
        QFETCH(double, splay);
        QFETCH(QString, message);
        const Array array = m_fixture->MakeArray(4);
        // Leaves out the cabinet below the frame, whose list would hold 0 ° alone.
        const Cabinets cabinets = array->GetLoudspeakers(false, true).mid(1, 2);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            cabinet->SetSplayAngle(2.0);
        MainArrayLoudspeakersSettingsWidgetAbsolute editor(App(), nullptr);
        editor.SetMainArray(array);
        editor.SetLoudspeakers(cabinets);
        auto* box = Child<ComboBox>(editor, QStringLiteral("cbxSplayAngle"));
        m_fixture->application.m_messageBoxes.clear();
        // As a user types, and Enter.
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(m_fixture->application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
        // After a refusal each cabinet still has 2 degrees, and the box has to return to that
        // entry, so what is shown and what is stored agree again.
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            QCOMPARE(cabinet->GetSplayAngle(true), splay);
        QCOMPARE(box->currentData().toDouble(), splay);
    }

    void absoluteEditorStopsListeningOnAnEmptyList()
    {
        const Array array = m_fixture->MakeArray(3);
        const Cabinets cabinets = array->GetLoudspeakers(false, true);
        MainArrayLoudspeakersSettingsWidgetAbsolute editor(App(), nullptr);
        editor.SetMainArray(array);
        editor.SetLoudspeakers(cabinets.mid(0, 2));
        auto* field = Child<LineEdit>(editor, QStringLiteral("edLevel"));
        // The second cabinet is the last one of the selection, whose level the field shows, so the
        // change must appear without any call to the editor.
        cabinets.at(1)->SetLevel(-2.0);
        QCOMPARE(field->text(), QStringLiteral("-2.0"));
        editor.SetLoudspeakers({});
        cabinets.at(1)->SetLevel(-4.0);
        QCOMPARE(field->text(), QStringLiteral("-2.0"));
        // An empty list ends the listening but does not empty the editor: it keeps its last
        // cabinets and their text.
        QCOMPARE(editor.GetLoudspeakers(), cabinets.mid(0, 2));
        // A null array ends the listening as well.
        editor.SetLoudspeakers(cabinets.mid(1, 2));
        // The list now ends with the third cabinet, which is still at 0 dB, while the second is at
        // -4. The last one's level is shown again.
        QCOMPARE(field->text(), QStringLiteral("0.0"));
        editor.SetMainArray(nullptr);
        // The third cabinet is the one on display, so -5.0 would appear if the editor were still
        // listening.
        cabinets.at(2)->SetLevel(-5.0);
        QCOMPARE(field->text(), QStringLiteral("0.0"));
    }

    void absoluteLinkButtonShowsAndSetsLinking()
    {
        const Array array = m_fixture->MakeArray(3);
        const Cabinets cabinets = array->GetLoudspeakers(false, true);
        MainArrayLoudspeakersSettingsWidgetAbsolute editor(App(), nullptr);
        editor.SetMainArray(array);
        editor.SetLoudspeakers(cabinets);
        auto* link = Child<TriStateButton>(editor, QStringLiteral("pbLink"));
        QCOMPARE(link->GetState(), Qt::Unchecked);
        m_fixture->application.m_changed = false;
        link->SetState(Qt::Checked);
        // Not every cabinet can be linked, so the button ends half checked although it was set to
        // checked: it shows what the cabinets took.
        QCOMPARE(link->GetState(), Qt::PartiallyChecked);
        QVERIFY(m_fixture->application.m_changed);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            const QPointer<Loudspeaker> source = cabinet->GetLinkingSourceLoudspeaker();
            // A cabinet is linked exactly when it has a source and may be linked to it; the source
            // is checked first, because there may be none.
            QCOMPARE(cabinet->IsLinked(), source && cabinet->CanBeLinked(source, false));
        }
        // Reset between the two steps, so that unlinking has to mark the project as changed on its
        // own.
        m_fixture->application.m_changed = false;
        link->SetState(Qt::Unchecked);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            QVERIFY(!cabinet->IsLinked());
        QVERIFY(m_fixture->application.m_changed);
        QCOMPARE(link->GetState(), Qt::Unchecked);
    }

    void absoluteWidthsFollowMountingAndCompression_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("flown with compression: compact")
            << int(Trevalo::MountingFlown) << QList<int>{88, 65, 46, 47, 68};
        QTest::newRow("stacked: normal") << int(Trevalo::MountingStacked) << QList<int>{111, 66, 50, 51, 67};
    }
    void absoluteWidthsFollowMountingAndCompression()
    {
        QFETCH(int, mounting);
        QFETCH(QList<int>, widths);
        // The series allows compression in both rows, so the mounting alone makes the difference
        // between them.
        m_fixture->lineSeries->compressionMode = true;
        const Array array = m_fixture->MakeArray(2);
        array->SetMounting(Trevalo::Mounting(mounting));
        MainArrayLoudspeakersSettingsWidgetAbsolute editor(App(), nullptr);
        editor.SetMainArray(array);
        editor.UpdateWidgetsWidth();
        QList<int> actual;
        // The names are in the same order as the widths in the data rows.
        for (const char* name : {"cbxLoudspeakerType", "cbxSpeakerSetup", "edLevel", "cbxHFC", "cbxSplayAngle"})
        {
            QWidget* widget = Child<QWidget>(editor, QString::fromLatin1(name));
            // Equal minimum and maximum mean a fixed width, so the layout cannot stretch or shrink
            // the field.
            QCOMPARE(widget->minimumWidth(), widget->maximumWidth());
            actual << widget->maximumWidth();
        }
        QCOMPARE(actual, widths);
    }

    // With two or more cabinets selected the user may switch to the
    // absolute editor, which then holds them.
    void panelSwitchesBetweenTheCabinetEditors()
    {
        const Array array = m_fixture->MakeArray(4);
        const Cabinets cabinets = array->GetLoudspeakers(false, true);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        // isVisible is true only if all parents are shown too, so the panel has to be on screen
        // for the checks below.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* absolute = panel.findChild<MainArrayLoudspeakersSettingsWidgetAbsolute*>();
        QVERIFY(absolute);
        QCOMPARE(absolute->parentWidget()->objectName(), QStringLiteral("frmMultiEditing"));
        auto* absRel = Child<QPushButton>(panel, QStringLiteral("pbAbsRel"));
        // The table passes on the ids of the selected cabinets, and the panel finds the cabinets
        // by them.
        panel.OnTableSelectionChanged({cabinets.at(1)->GetUniqueId(), cabinets.at(2)->GetUniqueId()});
        QVERIFY(absRel->isEnabled());
        QVERIFY(absolute->IsEnabled());
        QTest::mouseClick(absRel, Qt::LeftButton);
        QVERIFY(absolute->isVisible());
        QVERIFY(!panel.GetRelativeEditor()->isVisible());
        // The editor must hold exactly the selected cabinets, in the order of the array.
        QCOMPARE(absolute->GetLoudspeakers(), cabinets.mid(1, 2));
        // Checked again: the relative editor.
        QTest::mouseClick(absRel, Qt::LeftButton);
        QVERIFY(!absolute->isVisible());
        QVERIFY(panel.GetRelativeEditor()->isVisible());
    }

    void picturesOfThePanelWithTheAbsoluteEditor_data()
    {
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("day") << true;
        QTest::newRow("night") << false;
    }
    void picturesOfThePanelWithTheAbsoluteEditor()
    {
        QFETCH(bool, dayMode);
        m_fixture->application.m_preferences.SetDayMode(dayMode);
        // The style sheet belongs to the application and outlives this test, so the last line
        // takes it off again for the tests that follow.
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        const QString folder = TestSupport::ReviewPictureFolder(QStringLiteral("mainarrayediting"));
        m_fixture->lineSeries->compressionMode = true;
        const Array array = m_fixture->MakeArray(5, 1);
        const Cabinets cabinets = array->GetLoudspeakers(false, true);
        cabinets.at(1)->SetLevel(-1.5);
        cabinets.at(2)->SetSplayAngle(3.0);
        cabinets.at(3)->SetSplayAngle(3.0);
        Panel panel(App(), nullptr);
        panel.SetMainArray(array);
        panel.UpdateCompressionModeUi();
        // A fixed size keeps the layout, and with it the size of the rendered row, the same in
        // each run.
        panel.resize(546, 900);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.OnTableSelectionChanged({cabinets.at(2)->GetUniqueId(), cabinets.at(3)->GetUniqueId()});
        QTest::mouseClick(Child<QPushButton>(panel, QStringLiteral("pbAbsRel")), Qt::LeftButton);
        // Lets pending layout and paint events run before the panel is drawn.
        QCoreApplication::processEvents();
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        // This picture is for people to look at; the test checks only that it could be saved.
        QVERIFY(panel.grab().save(QStringLiteral("%1/main-array-editing_%2.png").arg(folder, look)));
        // The editor row against its control image, drawn at one pixel per
        // point whatever the screen's scale.
        auto* absolute = panel.findChild<MainArrayLoudspeakersSettingsWidgetAbsolute*>();
        QVERIFY(absolute && absolute->isVisible());
        QImage row(absolute->size(), QImage::Format_ARGB32);
        row.setDevicePixelRatio(1.0);
        // A new QImage holds undefined pixels, so it is cleared first; what the editor does not
        // paint stays transparent.
        row.fill(Qt::transparent);
        absolute->render(&row);
        // Antialiased text may differ a little between renderers.
        constexpr int ChannelTolerance = 24;
        // Day and night each have a control image of their own, chosen by the look in the name.
        // The last argument is one hundredth of the pixel count: a row of 500 by 40 pixels gives
        // 200.
        const QString mismatch = CheckRendering(row, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
            QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), QStringLiteral("absolute-editor-") + look,
            ChannelTolerance, row.width() * row.height() / 100);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        qApp->setStyleSheet(QString());
    }
};

// PanelSeries and the test class both carry Q_OBJECT in this source file, so the generated moc
// code is included at its end.
QTEST_MAIN(TestMainArrayEditing)
#include "tst_mainarrayediting.moc"
