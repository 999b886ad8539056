/*
 * Drives the cabinet table model through setData, for a group of point sources and for a pair of
 * main arrays, and checks the cell's text, the partner's cabinet, the editor refreshes and the
 * message boxes. One list of edits feeds both tests: the first carries out each edit on a freshly
 * built group, the second holds the columns of the list against those the model flags as editable.
 * For each data row, init builds the fixture and the series, the test builds the group from them,
 * and cleanup releases the group before the fixture.
 */
#include "../mechanics/MechanicsTestSupport.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/WidgetTypes.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/LoudspeakerTableModel.h"
#include "Utility/Controller/StringHelpers.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

// An edit of every cell of the cabinet table that takes one: the value
// handed to setData reaches the row's cabinet (and, in a pair of main
// arrays, the partner's), as the cell shows it afterwards.
namespace
{
using Column = TrevaloTables::LoudspeakerColumn;
using TestSupport::FakeDescriptor;
using TestSupport::SetupSourceDescriptor;

// The row a test edits: the second cabinet, so that the link and the
// splay, which the first cabinet has not, take edits too.
constexpr int EditedRow = 1;

// A point-source series that offers the tilt of every model.
class TiltSeries : public TestSupport::FakeSeries
{
public:
    using FakeSeries::FakeSeries;
    // The argument is ignored, so Cab-A and Cab-B get the same answer and the tilt edit does not
    // depend on which model the row holds.
    bool SupportsPointSourceTiltAngle(const QObject*) const override { return true; }
};

// Selects what MakeGroup builds and which entries of Edits() apply to it.
enum class Kind
{
    PointSources,
    MainArrayPair
};

// What an edit does to the partner's cabinet at the same place.
enum class Partner
{
    // Nothing: no partner, or an edit of the row's cabinet alone.
    Unchanged,
    // The same value as the row's cabinet.
    Same,
    // Moved along the axis by as much as the row's cabinet.
    Moved
};

// Expected text comes from the model's own formatter, so a row pins the value and not the number
// format. The value is in the unit ValueText takes, which can differ from what is typed: a delay
// typed as "20" is expected as 0.02.
QString Metric(Column column, double value)
{
    return LoudspeakerTableModel::ValueText(column, value, Units::Metric);
}

QString Degrees(double value, int precision)
{
    return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Angle, Units::Metric, precision, true);
}

// Any column other than x and y yields z, so call it for position columns only. The Moved rows,
// its sole users, are all position edits.
double Axis(const Point& point, Column column)
{
    return column == Column::PositionX ? point.x() : column == Column::PositionY ? point.y() : point.z();
}

// Prefix of the data row names. The two kinds share most edits, and the prefix keeps their names
// apart.
QString KindName(Kind kind)
{
    return kind == Kind::PointSources ? QStringLiteral("point sources") : QStringLiteral("main array pair");
}

// One edit of the table below: the value handed to setData in the role,
// what the cell shows afterwards, what the partner's cabinet takes and how
// often the cell's editor is told to show the cabinet's value again.
struct Edit
{
    Kind kind;
    Column column;
    const char* what;
    // Type and Setup carry a display name here, which Input() turns into the object or id setData
    // expects; other columns are handed over as written.
    QVariant input;
    // EditRole for a new value, or StepRequestRole, where the input is a step request and not the
    // value to store.
    int role;
    // Compared as text after the edit, so an int 1 matches however the model wraps it. Before the
    // edit it is compared as a QVariant, to prove the cell held something else.
    QVariant shown;
    Partner partner;
    int refreshes;
    // The edit is refused with a message, and nothing changes.
    bool refused = false;
};

// Builds the rows both tests read. A column needs an entry under exactly those kinds whose edited
// row flags it as editable: a missing entry fails the column test, and a superfluous one fails
// both tests.
QList<Edit> Edits()
{
    const int edit = Qt::EditRole;
    const int step = TrevaloTables::StepRequestRole;
    QList<Edit> edits;
    for (Kind kind : {Kind::PointSources, Kind::MainArrayPair})
    {
        const bool pair = kind == Kind::MainArrayPair;
        // For point sources all three expectations collapse to Unchanged, as there is no partner,
        // so one row text serves both kinds. In a pair, "alone" is a real check: the partner must
        // keep its value.
        const Partner both = pair ? Partner::Same : Partner::Unchanged;
        const Partner moved = pair ? Partner::Moved : Partner::Unchanged;
        const Partner alone = Partner::Unchanged;
        // One of the model's splay angles.
        const double splay = pair ? 4.0 : 10.0;
        // Several inputs differ from the result on purpose. A level of "-3.2" ends at -3.0, and
        // two steps on the delay give 0.0013. Numbers and strings are mixed so that setData is
        // tried with both.
        edits += {
            {kind, Column::CabinetsPerPosition, "cabinets per position", QStringLiteral("2"), edit,
                Metric(Column::CabinetsPerPosition, 2), alone, 1},
            {kind, Column::Setup, "setup", QStringLiteral("Cardioid"), edit, QStringLiteral("Cardioid"), both, 0},
            {kind, Column::Level, "level to its step", QStringLiteral("-3.2"), edit, Metric(Column::Level, -3.0), both,
                1},
            {kind, Column::DelayMs, "delay in ms", 0.0125, edit, Metric(Column::DelayMs, 0.0125), alone, 1},
            // From the least delay a cabinet takes.
            {kind, Column::DelayMs, "delay in ms, a coarse step up", 2, step, Metric(Column::DelayMs, 0.0013), alone,
                0},
            {kind, Column::Filter2, "filter 2", 1, edit, 1, alone, 0},
            {kind, Column::Mute, "mute", true, edit, true, alone, 0},
            {kind, Column::Splay, "splay", splay, edit, Degrees(splay, -1), both, 1},
            {kind, Column::PositionX, "position x", QStringLiteral("1.5"), edit, Metric(Column::PositionX, 1.5), moved,
                1},
            {kind, Column::PositionY, "position y", QStringLiteral("-2.25"), edit, Metric(Column::PositionY, -2.25),
                moved, 1},
            {kind, Column::PositionZ, "position z", QStringLiteral("3"), edit, Metric(Column::PositionZ, 3.0), moved,
                1},
            {kind, Column::HorizontalAngle, "horizontal angle", QStringLiteral("30"), edit,
                Metric(Column::HorizontalAngle, 30.0), both, 1},
            {kind, Column::Delay, "delay", QStringLiteral("20"), edit, Metric(Column::Delay, 0.02), both, 1},
            {kind, Column::Rotation, "rotation", 45.0, edit, Degrees(45.0, 0), both, 1},
            {kind, Column::HfAngle, "HF angle", splay, edit, Degrees(splay, 0), alone, 1},
        };
    }
    // Rows that fit one kind only or differ between the kinds: vertical angle and tilt are edited
    // for point sources alone, and the link is refused there but accepted in a pair.
    const Kind points = Kind::PointSources;
    const Kind pair = Kind::MainArrayPair;
    edits += {
        // The row's cabinet has no amplifier channel to share.
        {points, Column::Link, "link refused", true, Qt::EditRole, false, Partner::Unchanged, 1, true},
        // A pair's arrays keep their links alike.
        {pair, Column::Link, "link", true, Qt::EditRole, true, Partner::Same, 0},
        {points, Column::Type, "type", QStringLiteral("Cab-B"), Qt::EditRole, QStringLiteral("Cab-B"),
            Partner::Unchanged, 0},
        {points, Column::Filter1, "filter 1 by its text", QStringLiteral("on"), Qt::EditRole, 1, Partner::Unchanged, 0},
        {points, Column::VerticalAngle, "vertical angle", QStringLiteral("-10"), Qt::EditRole,
            Metric(Column::VerticalAngle, -10.0), Partner::Unchanged, 1},
        {points, Column::Tilt, "tilt", 20.0, Qt::EditRole, Degrees(20.0, 0), Partner::Unchanged, 1},
        {pair, Column::Type, "type", QStringLiteral("Line-Top-B"), Qt::EditRole, QStringLiteral("Line-Top-B"),
            Partner::Same, 0},
        {pair, Column::Filter1, "filter 1 by its text", QStringLiteral("wide"), Qt::EditRole, QStringLiteral("wide"),
            Partner::Same, 0},
    };
    return edits;
}
} // namespace

// QTest columns and QFETCH carry these enums through QVariant, which needs the declarations. The
// macro specialises a global Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Partner)

class TestLoudspeakerTableEdits : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for each data row, so no edit carries over to the next. The series, models and
    // groups below are built on it and are meant for use only between init and cleanup.
    std::unique_ptr<TestSupport::MechanicsFixture> m_fixture;
    TiltSeries* m_series = nullptr;
    FakeDescriptor* m_first = nullptr;
    FakeDescriptor* m_second = nullptr;
    QSharedPointer<SourceGroup_Abstract> m_group;
    // Stays null for point sources; the test takes that as the sign that there is no partner to
    // check.
    QSharedPointer<SourceGroup_Abstract> m_partner;

    // A point-source model with one source whose channel offers setups
    // and switches.
    FakeDescriptor* PointSourceModel(const QString& name)
    {
        auto* model = new FakeDescriptor(name,
            Trevalo::LoudspeakerTop | Trevalo::LoudspeakerPointSource | Trevalo::LoudspeakerNarrowDispersion, m_series);
        model->sources = {new SetupSourceDescriptor(model)};
        // The splay edit for point sources uses 10.0, which has to stay in this list.
        model->splayAngles.insert(QStringLiteral("default"), QVariantList{0.0, 10.0, 20.0, 30.0});
        return model;
    }

    // The group of the kind with its cabinets, and the partner of a pair.
    void MakeGroup(Kind kind)
    {
        TestSupport::MechanicsFixture& fixture = *m_fixture;
        fixture.Services()->GetProjectSettings()->SetAirAbsorption(true);
        if (kind == Kind::PointSources)
        {
            auto group = fixture.project.GetSourceGroupsManager()
                             ->AddSourceGroup(Trevalo::SourceGroupPointSource)
                             .objectCast<PointSourceGroup>();
            group->SetSymmetric(false);
            group->SetLinkMode(Trevalo::LinkModeSequential);
            group->SetLoudspeakerSeries(m_series);
            // Two cabinets, because the edited row is the second. Both start as Cab-A, so the type
            // edit to Cab-B is a real change.
            for (int i = 0; i < 2; ++i)
                group->AddLoudspeaker(fixture.MakeCabinet(m_first, group->GetUniqueId()));
            m_group = group;
            return;
        }
        fixture.top->sources = {new SetupSourceDescriptor(fixture.top)};
        // A second top the series lets follow the first.
        auto* other = new FakeDescriptor(QStringLiteral("Line-Top-B"), fixture.top->type, fixture.mechanicsSeries);
        // Both tops offer the same angles, so the type edit does not change which splays are
        // available.
        other->splayAngles = fixture.top->splayAngles;
        other->sources = {new SetupSourceDescriptor(other)};
        fixture.mechanicsSeries->successors.insert(fixture.top->name, {fixture.top, other});
        fixture.mechanicsSeries->defaultDescriptor = fixture.top;
        auto array = QSharedPointer<MainArrayController>::create(&fixture.application, fixture.Services(), true);
        array->SetLoudspeakerSeries(fixture.mechanicsSeries);
        // With three cabinets the edited row is the middle one, with a neighbour on either side.
        array->SetLoudspeakerCount(3);
        array->SetPair(true);
        m_group = array;
        // Read after SetPair(true), which makes the array one of two. The partner checks depend on
        // this being set: with a null partner the test would end before them.
        m_partner = array->GetNext();
    }

    // Inserts one row per cabinet in the order of GetAllLoudspeakers, with the cabinet's id as
    // text. Row i is therefore cabinet i of that list, which lets the test fetch the edited
    // cabinet with the same index.
    static void Fill(LoudspeakerTableModel& model, const QSharedPointer<SourceGroup_Abstract>& group)
    {
        model.SetSourceGroup(group);
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetAllLoudspeakers(false, false);
        for (int i = 0; i < cabinets.size(); ++i)
            model.InsertRow(i, QString::number(cabinets.at(i)->GetUniqueId()));
    }

    // The value setData is handed: a model or a setup named by the row
    // is its object or its id.
    QVariant Input(Column column, const QVariant& input, const Loudspeaker& cabinet) const
    {
        // Searches the models the group allows at the edited row, so a name that is not on offer
        // there ends as an invalid QVariant, and the cell cannot come to show it.
        if (column == Column::Type)
        {
            for (QObject* model : m_group->GetAllowedLoudspeakerDescriptors(EditedRow))
                if (qobject_cast<LoudspeakerDescriptor_Interface*>(model)->GetName() == input.toString())
                    return QVariant::fromValue(model);
            return {};
        }
        // A reverse lookup from display name to id; a name the cabinet's setups do not hold gives
        // -1.
        if (column == Column::Setup)
            return int(cabinet.GetLoudspeakerSetupIdsAndDisplayNames().key(input.toString(), LoudspeakerSetupId(-1)));
        return input;
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy records signal arguments as QVariants, so both argument types of
        // EditorUpdateNecessary are registered before any spy is made.
        qRegisterMetaType<Loudspeaker*>();
        qRegisterMetaType<TrevaloTables::LoudspeakerColumn>();
    }
    // Runs before each data row. The fixture comes first because the series is given its owner,
    // and the series comes before the models because PointSourceModel hands it to them.
    void init()
    {
        m_fixture = std::make_unique<TestSupport::MechanicsFixture>();
        m_series = new TiltSeries(&m_fixture->owner);
        m_first = PointSourceModel(QStringLiteral("Cab-A"));
        m_second = PointSourceModel(QStringLiteral("Cab-B"));
        m_series->descriptors = {m_first, m_second};
    }
    // The groups go first, since they were made from the fixture's project, application and
    // services.
    void cleanup()
    {
        m_partner.reset();
        m_group.reset();
        m_fixture.reset();
    }

    void everyEditableCellTakesAnEdit_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<Partner>("partner");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<bool>("refused");
        // The column test shares this list, so a new edit is added in Edits() alone. Two edits of
        // one column need different "what" texts to be told apart, as the two delay rows have.
        for (const Edit& edit : Edits())
            QTest::newRow(qPrintable(KindName(edit.kind) + QStringLiteral(": ") + QLatin1String(edit.what)))
                << edit.kind << int(edit.column) << edit.input << edit.role << edit.shown << edit.partner
                << edit.refreshes << edit.refused;
    }

    void everyEditableCellTakesAnEdit()
    {
        QFETCH(Kind, kind);
        QFETCH(int, column);
        QFETCH(QVariant, input);
        QFETCH(int, role);
        QFETCH(QVariant, shown);
        QFETCH(Partner, partner);
        QFETCH(int, refreshes);
        QFETCH(bool, refused);
        MakeGroup(kind);
        LoudspeakerTableModel model(&m_fixture->application, nullptr);
        Fill(model, m_group);
        const QModelIndex cell = model.index(EditedRow, column);
        // Checked for the refused link too: that cell does take an edit, and the refusal comes
        // from setData.
        QVERIFY2(model.flags(cell) & Qt::ItemIsEditable, "the cell takes no edit");
        const QSharedPointer<Loudspeaker> cabinet = m_group->GetAllLoudspeakers(false, false).at(EditedRow);
        LoudspeakerTableModel partnerModel(&m_fixture->application, nullptr);
        QSharedPointer<Loudspeaker> partnerCabinet;
        if (m_partner)
        {
            Fill(partnerModel, m_partner);
            partnerCabinet = m_partner->GetAllLoudspeakers(false, false).at(EditedRow);
        }
        // Without a partner the second model has no rows, so this index is invalid and the value
        // read through it is not used.
        const QModelIndex partnerCell = partnerModel.index(EditedRow, column);
        const QVariant partnerBefore = partnerModel.data(partnerCell, Qt::EditRole);
        // Both positions are copied before the edit; the Moved check measures its distances from
        // them.
        const Point cabinetAt = cabinet->GetMountingPoint();
        const Point partnerAt = partnerCabinet ? partnerCabinet->GetMountingPoint() : Point();
        // If the cell already showed the expected value, the comparison after the edit would prove
        // nothing. A refused edit is exempt, because its cell is meant to stay as it was.
        QVERIFY2(refused || model.data(cell, Qt::EditRole) != shown, "the cell shows the value before the edit");
        // Created after the rows are filled in, so that only signals from the edit are counted.
        // The message boxes are cleared for the same reason.
        QSignalSpy refreshed(&model, &LoudspeakerTableModel::EditorUpdateNecessary);
        m_fixture->application.m_messageBoxes.clear();

        // Expected to return true even for a refused edit; the refusal shows in the unchanged cell
        // and the single message box.
        QVERIFY(model.setData(cell, Input(Column(column), input, *cabinet), role));
        QCOMPARE(model.data(cell, Qt::EditRole).toString(), shown.toString());
        QCOMPARE(refreshed.count(), refreshes);
        // Each refresh has to name the edited cabinet and column, not merely arrive in the right
        // number.
        for (const QList<QVariant>& refresh : refreshed)
        {
            QCOMPARE(refresh.at(0).value<Loudspeaker*>(), cabinet.data());
            QCOMPARE(refresh.at(1).value<Column>(), Column(column));
        }
        QCOMPARE(m_fixture->application.m_messageBoxes.size(), refused ? 1 : 0);
        if (!partnerCabinet)
            return;
        switch (partner)
        {
        case Partner::Unchanged:
            QCOMPARE(partnerModel.data(partnerCell, Qt::EditRole), partnerBefore);
            break;
        case Partner::Same:
            QCOMPARE(partnerModel.data(partnerCell, Qt::EditRole).toString(), shown.toString());
            break;
        // Compares distances, not positions, as the two arrays may stand in different places. If
        // the row's cabinet goes from 0.5 to 1.5 and the partner's from 4 to 5, both moved by 1
        // and the check passes. The tolerance absorbs rounding in the subtractions.
        case Partner::Moved:
        {
            const double moved =
                Axis(partnerCabinet->GetMountingPoint(), Column(column)) - Axis(partnerAt, Column(column));
            const double by = Axis(cabinet->GetMountingPoint(), Column(column)) - Axis(cabinetAt, Column(column));
            QVERIFY2(std::abs(moved - by) < 1e-9, qPrintable(QStringLiteral("%1 against %2").arg(moved).arg(by)));
            break;
        }
        }
    }

    // The table above holds a row for each cell that takes an edit, so a
    // column that comes to take one is edited there too.
    void everyEditableColumnHasAnEditAbove_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("point sources") << Kind::PointSources;
        QTest::newRow("main array pair") << Kind::MainArrayPair;
    }
    void everyEditableColumnHasAnEditAbove()
    {
        QFETCH(Kind, kind);
        MakeGroup(kind);
        LoudspeakerTableModel model(&m_fixture->application, nullptr);
        Fill(model, m_group);
        // Collected from the flags of the edited row only, the same row the edits are made on.
        QSet<int> editable;
        for (int column = 0; column < int(Column::Count); ++column)
            if (model.flags(model.index(EditedRow, column)) & Qt::ItemIsEditable)
                editable.insert(column);
        // A set, so the two delay entries count as one column. The refused link counts as well,
        // since its cell is editable.
        QSet<int> edited;
        for (const Edit& edit : Edits())
            if (edit.kind == kind)
                edited.insert(int(edit.column));
        // Equality works both ways: it fails for an editable column without an edit and for an
        // edit of a column that is not editable.
        QCOMPARE(editable, edited);
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be
// included here, after the class.
QTEST_MAIN(TestLoudspeakerTableEdits)
#include "tst_loudspeakertableedits.moc"
