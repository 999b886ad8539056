#include "../loudspeaker/CabinetTestSupport.h"
#include "../support/FieldFits.h"
#include "../support/FakeApplication.h"
#include "../support/RenderChecker.h"
#include "../support/ReviewPictures.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Application/UI/ApplicationStyle.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/TrevaloProject.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/CabinetEditorSupport.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "SourceGroups/UI/MainArrayLoudspeakersSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/PointSourceGroupSettingsWidget.h"
#include "SourceGroups/UI/PointSourceSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/PointSourceSettingsWidgetRelative.h"
#include "SourceGroups/UI/SubArraySettingsWidget.h"
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetAbsolute.h"
#include "SourceGroups/UI/SubArrayLoudspeakerSettingsWidgetRelative.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/UiUtilities.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestSupport;

namespace
{
// A point-source model; only some have balloon data.
class PointModel : public FakeDescriptor
{
public:
    PointModel(const QString& modelName, bool balloon, QObject* series)
        : FakeDescriptor(modelName, Trevalo::LoudspeakerPointSource, series), balloonData(balloon)
    {
    }
    bool balloonData;
    bool HasBalloonData() const override { return balloonData; }
};

// A series whose first model is the one new cabinets take.
class ModelSeries : public FakeSeries
{
public:
    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags) const override
    {
        return descriptors.value(0);
    }
    int GetMaxLoudspeakerCount(Trevalo::DescriptorTypeFlags, QObject*, bool) const override { return 51; }
};

enum Field
{
    Level,
    Delay,
    X,
    Y,
    Horizontal,
    Count,
    Z,
    Vertical
};

double Read(const Loudspeaker& cabinet, int field)
{
    switch (field)
    {
    case Level:
        return cabinet.GetLevel();
    case Delay:
        return cabinet.GetDelay();
    case X:
        return cabinet.GetMountingPoint().x();
    case Y:
        return cabinet.GetMountingPoint().y();
    case Horizontal:
        return cabinet.GetHorizontalAngle();
    case Count:
        return cabinet.GetCabinetsPerSubArrayPosition();
    case Z:
        return cabinet.GetMountingPoint().z();
    case Vertical:
        return cabinet.GetVerticalAngle();
    }
    return 0.0;
}

void Write(Loudspeaker& cabinet, int field, double value)
{
    Point point = cabinet.GetMountingPoint();
    switch (field)
    {
    case Level:
        cabinet.SetLevel(value);
        return;
    case Delay:
        cabinet.SetDelay(value);
        return;
    case X:
        point.setX(value);
        cabinet.SetMountingPoint(point);
        return;
    case Y:
        point.setY(value);
        cabinet.SetMountingPoint(point);
        return;
    case Horizontal:
        cabinet.SetHorizontalAngle(value);
        return;
    case Count:
        cabinet.SetCabinetsPerSubArrayPosition(int(value));
        return;
    case Z:
        point.setZ(value);
        cabinet.SetMountingPoint(point);
        return;
    case Vertical:
        cabinet.SetVerticalAngle(value);
        return;
    }
}

bool Near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// The editors of both panels, built the same way for a table of cases.
enum Editor
{
    PointSources,
    SubPositions,
    // The cabinet tables of the two panels.
    PointSourceTable,
    SubTable,
    // The main-array panel's absolute editor.
    MainArray
};
} // namespace

Q_DECLARE_METATYPE(QList<QList<double>>)

class TestSourceEditors : public QObject
{
    Q_OBJECT

    FakeApplication m_application;
    std::unique_ptr<TrevaloProject> m_project;
    std::unique_ptr<ModelSeries> m_pointSeries;
    std::unique_ptr<ModelSeries> m_subSeries;
    std::unique_ptr<ModelSeries> m_lineSeries;
    QList<QSharedPointer<MainArrayController>> m_mainArrays;

    QSharedPointer<PointSourceGroup> AddPointSources(int cabinets, bool symmetric = false)
    {
        auto group = m_project->GetSourceGroupsManager()
                         ->AddSourceGroup(Trevalo::SourceGroupPointSource)
                         .objectCast<PointSourceGroup>();
        group->SetSymmetric(false);
        group->SetLoudspeakerSeries(m_pointSeries.get());
        group->SetLoudspeakerCount(cabinets);
        group->SetSymmetric(symmetric);
        return group;
    }

    // An array of one SUB model unless mixed, one cabinet per position.
    QSharedPointer<SubArray> AddSubs(int positions, bool symmetric = false, bool mixed = false)
    {
        auto array =
            m_project->GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupSubArray).objectCast<SubArray>();
        array->SetSymmetric(false);
        array->SetLoudspeakerDescriptor(m_subSeries->descriptors.first());
        if (mixed)
            array->SetLoudspeakerDescriptor(nullptr);
        array->SetLoudspeakerCount(positions);
        for (const QSharedPointer<Loudspeaker>& base : array->GetLowermostLoudspeakers())
            base->SetCabinetsPerSubArrayPosition(1);
        array->SetSymmetric(symmetric);
        return array;
    }

    // The editor of a table of cases over three cabinets, each at -2 dB, x
    // and the horizontal angle 0: the absolute editors hold all three, a
    // table's cell editor the first one.
    std::unique_ptr<QWidget> MakeEditor(int editor, QList<QSharedPointer<Loudspeaker>>& held)
    {
        std::unique_ptr<QWidget> widget;
        if (editor == PointSources)
        {
            const auto group = AddPointSources(3);
            held = group->GetLoudspeakers();
            auto* absolute = new PointSourceSettingsWidgetAbsolute(&m_application, nullptr);
            absolute->SetPointSourceGroup(group);
            widget.reset(absolute);
            for (const QSharedPointer<Loudspeaker>& cabinet : held)
                cabinet->SetLevel(-2.0);
            absolute->SetLoudspeakers(held);
        }
        else if (editor == SubPositions)
        {
            const auto array = AddSubs(3);
            held = array->GetLowermostLoudspeakers();
            auto* absolute = new SubArrayLoudspeakerSettingsWidgetAbsolute(&m_application, array, nullptr);
            widget.reset(absolute);
            for (const QSharedPointer<Loudspeaker>& cabinet : held)
                cabinet->SetLevel(-2.0);
            absolute->SetLoudspeakers(held);
        }
        else if (editor == MainArray)
        {
            const auto array = QSharedPointer<MainArrayController>::create(
                &m_application, m_project->GetProjectServiceProvider(), true);
            array->SetLoudspeakerSeries(m_lineSeries.get());
            array->SetLoudspeakerCount(3);
            held = array->GetLoudspeakers(false, true);
            auto* absolute = new MainArrayLoudspeakersSettingsWidgetAbsolute(&m_application, nullptr);
            absolute->SetMainArray(array);
            widget.reset(absolute);
            for (const QSharedPointer<Loudspeaker>& cabinet : held)
                cabinet->SetLevel(-2.0);
            absolute->SetLoudspeakers(held);
            m_mainArrays.append(array);
        }
        else
        {
            // A cell's editor changes the cabinet of its row alone.
            const QSharedPointer<SourceGroup_Abstract> group = editor == PointSourceTable
                ? AddPointSources(3).staticCast<SourceGroup_Abstract>()
                : AddSubs(3).staticCast<SourceGroup_Abstract>();
            held = {group->GetAllLoudspeakers(false, false).first()};
            held.first()->SetLevel(-2.0);
            Write(*held.first(), X, 0.0);
            Write(*held.first(), Horizontal, 0.0);
            auto* table = new LoudspeakerTableView(&m_application, group->GetType(), nullptr);
            table->SetSourceGroup(group);
            widget.reset(table);
        }
        return widget;
    }

    // The field of an editor of MakeEditor: a table's cell editor of the
    // column whose number fieldName is, else the field of that name.
    static QLineEdit* FieldOf(int editor, QWidget& widget, const QString& fieldName)
    {
        if (editor != PointSourceTable && editor != SubTable)
            return Child<LineEdit>(widget, qPrintable(fieldName));
        auto& table = static_cast<LoudspeakerTableView&>(widget);
        const int column = fieldName.toInt();
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(table.itemDelegateForColumn(column));
        QWidget* cellEditor = delegate ? delegate->GetEditorAt(table.model()->index(0, column)) : nullptr;
        auto* digital = qobject_cast<DigitalEditor*>(cellEditor);
        return digital ? digital->GetLineEdit() : qobject_cast<QLineEdit*>(cellEditor);
    }

    static QList<QSharedPointer<Loudspeaker>> Pick(
        const QList<QSharedPointer<Loudspeaker>>& all, const QList<int>& indexes)
    {
        QList<QSharedPointer<Loudspeaker>> picked;
        for (int index : indexes)
            picked.append(all.at(index));
        return picked;
    }

    template <typename T>
    static T* Child(QWidget& widget, const char* name)
    {
        T* child = widget.findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no widget %s", name);
        return child;
    }

    static void Type(LineEdit* field, const QString& text)
    {
        field->setText(text);
        emit field->ValueChanged();
    }

    static bool Marked(LineEdit* field) { return field->GetStateFlags().testFlag(Trevalo::DifferentValues); }

    // The fixed width of the gap at a place in a row's layout.
    static int GapWidth(QWidget* row, int index)
    {
        QSpacerItem* spacer = row->layout()->itemAt(index)->spacerItem();
        return spacer ? spacer->sizeHint().width() : -1;
    }

    static QStringList Entries(const QComboBox* box)
    {
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }

private slots:
    void initTestCase()
    {
        // The controls take their day or night look from the application.
        ApplicationInstance::Set(&m_application);
        m_pointSeries = std::make_unique<ModelSeries>();
        m_pointSeries->descriptors = {new PointModel(QStringLiteral("Flat"), true, m_pointSeries.get())};
        m_subSeries = std::make_unique<ModelSeries>();
        m_subSeries->defaultCabinetsPerPosition = 1;
        m_subSeries->descriptors = {
            new FakeDescriptor(QStringLiteral("Low"), Trevalo::LoudspeakerSub, m_subSeries.get()),
            new FakeDescriptor(QStringLiteral("3xDeep VAV"), Trevalo::LoudspeakerSub, m_subSeries.get())};
        m_lineSeries = std::make_unique<ModelSeries>();
        auto* lineTop = new FakeDescriptor(
            QStringLiteral("Line"), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, m_lineSeries.get());
        lineTop->splayAngles.insert(QStringLiteral("default"), QVariantList{0.0, 1.0, 2.0});
        m_lineSeries->descriptors = {lineTop};
    }

    void cleanupTestCase() { ApplicationInstance::Set(nullptr); }

    void init()
    {
        m_project = std::make_unique<TrevaloProject>(&m_application);
        m_application.SetProject(m_project.get());
        m_project->SetupManagers();
        m_application.m_changed = false;
    }

    void cleanup()
    {
        m_mainArrays.clear();
        m_application.SetProject(nullptr);
        m_project.reset();
    }

    // --- Both absolute editors -------------------------------------------------------------------

    void absoluteShowsCommonOrRepresentativeValue_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<bool>("symmetric");
        QTest::addColumn<QList<double>>("levels");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("marked");
        for (int editor : {PointSources, SubPositions})
        {
            const char* name = editor == PointSources ? "point sources" : "SUB positions";
            QTest::addRow("%s: not symmetric, the last cabinet's level", name)
                << editor << false << QList<double>{-3.0, -2.5} << QStringLiteral("-2.5") << true;
            QTest::addRow("%s: symmetric, the first cabinet's level", name)
                << editor << true << QList<double>{-3.0, -2.5} << QStringLiteral("-3.0") << true;
            QTest::addRow("%s: equal levels unmarked", name)
                << editor << false << QList<double>{-3.0, -3.0} << QStringLiteral("-3.0") << false;
            QTest::addRow("%s: one cabinet", name)
                << editor << true << QList<double>{-1.0} << QStringLiteral("-1.0") << false;
        }
    }
    void absoluteShowsCommonOrRepresentativeValue()
    {
        QFETCH(int, editor);
        QFETCH(bool, symmetric);
        QFETCH(QList<double>, levels);
        QFETCH(QString, shown);
        QFETCH(bool, marked);
        // Held cabinets of the first half, so that a symmetric group's
        // mirroring does not touch them.
        std::unique_ptr<QWidget> widget;
        QList<QSharedPointer<Loudspeaker>> held;
        if (editor == PointSources)
        {
            const auto group = AddPointSources(6, symmetric);
            held = Pick(group->GetLoudspeakers(), levels.size() == 1 ? QList<int>{0} : QList<int>{0, 1});
            auto* absolute = new PointSourceSettingsWidgetAbsolute(&m_application, nullptr);
            absolute->SetPointSourceGroup(group);
            widget.reset(absolute);
        }
        else
        {
            const auto array = AddSubs(6, symmetric);
            held = Pick(array->GetLowermostLoudspeakers(), levels.size() == 1 ? QList<int>{0} : QList<int>{0, 1});
            widget.reset(new SubArrayLoudspeakerSettingsWidgetAbsolute(&m_application, array, nullptr));
        }
        for (int i = 0; i < levels.size(); ++i)
            held.at(i)->SetLevel(levels.at(i));
        if (editor == PointSources)
            static_cast<PointSourceSettingsWidgetAbsolute*>(widget.get())->SetLoudspeakers(held);
        else
            static_cast<SubArrayLoudspeakerSettingsWidgetAbsolute*>(widget.get())->SetLoudspeakers(held);
        auto* field = Child<LineEdit>(*widget, "ledLevel");
        QCOMPARE(field->text(), shown);
        QCOMPARE(Marked(field), marked);
        // The editor follows the cabinets: a common level clears the mark.
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            cabinet->SetLevel(-6.0);
        QCOMPARE(field->text(), QStringLiteral("-6.0"));
        QVERIFY(!Marked(field));
    }

    // Each value field follows its quantity on the held cabinets, whoever
    // changes it: a coordinate with the mounting point it is part of.
    void absoluteFollowsEachValue_data()
    {
        using Quantity = CabinetEditors::Quantity;
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("typed");
        const struct
        {
            int editor;
            const char* field;
            Field value;
            Quantity quantity;
            double typed;
        } rows[] = {
            {PointSources, "ledLevel", Level, Quantity::Level, -4.5},
            {PointSources, "ledDelay", Delay, Quantity::Delay, 0.0123},
            {PointSources, "ledX", X, Quantity::X, 3.25},
            {PointSources, "ledY", Y, Quantity::Y, 1.75},
            {PointSources, "ledZ", Z, Quantity::Z, 2.5},
            {PointSources, "ledHorAiming", Horizontal, Quantity::HorizontalAngle, 12.0},
            {PointSources, "ledVerAiming", Vertical, Quantity::VerticalAngle, -7.0},
            {SubPositions, "ledLevel", Level, Quantity::Level, -4.5},
            {SubPositions, "ledDelay", Delay, Quantity::Delay, 0.0123},
            {SubPositions, "ledPositionX", X, Quantity::X, 3.25},
            {SubPositions, "ledPositionY", Y, Quantity::Y, 1.75},
            {SubPositions, "ledHorizontal", Horizontal, Quantity::HorizontalAngle, 12.0},
        };
        for (const auto& row : rows)
            QTest::addRow("%s: %s", row.editor == PointSources ? "point sources" : "SUB positions", row.field)
                << row.editor << QString::fromLatin1(row.field) << int(row.value) << int(row.quantity) << row.typed;
    }
    void absoluteFollowsEachValue()
    {
        QFETCH(int, editor);
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(int, quantity);
        QFETCH(double, typed);
        QList<QSharedPointer<Loudspeaker>> held;
        const std::unique_ptr<QWidget> widget = MakeEditor(editor, held);
        auto* shown = Child<LineEdit>(*widget, qPrintable(field));
        const QString before = shown->text();
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            Write(*cabinet, value, typed);
        const QString expected =
            CabinetEditors::FieldText(&m_application, CabinetEditors::Quantity(quantity), Read(*held.first(), value));
        QVERIFY2(expected != before, qPrintable(before));
        QCOMPARE(shown->text(), expected);
        QVERIFY(!Marked(shown));
    }

    void absoluteEntries_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("changed");
        // What the user is told: a value the cabinet limits is told with
        // the value it took; a level's step and an angle within a turn
        // are not.
        QTest::addColumn<QString>("told");
        const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        for (int editor : {PointSources, SubPositions})
        {
            const char* name = editor == PointSources ? "point sources" : "SUB positions";
            QTest::addRow("%s: level 1.3 rounds to 1.5", name)
                << editor << "ledLevel" << int(Level) << false << "1.3" << 1.5 << "1.5" << true << QString();
            QTest::addRow("%s: level 1.25 rounds half up", name)
                << editor << "ledLevel" << int(Level) << false << "1.25" << 1.5 << "1.5" << true << QString();
            QTest::addRow("%s: level -1.25 rounds half away from zero", name)
                << editor << "ledLevel" << int(Level) << false << "-1.25" << -1.5 << "-1.5" << true << QString();
            QTest::addRow("%s: level 2.3 gives 2.5", name)
                << editor << "ledLevel" << int(Level) << false << "2.3" << 2.5 << "2.5" << true << QString();
            QTest::addRow("%s: level 9 is held at +6", name) << editor << "ledLevel" << int(Level) << false << "9"
                                                             << 6.0 << "6.0" << true << limited.arg("9.0", "6.0");
            QTest::addRow("%s: level -60 is held at -57.5", name)
                << editor << "ledLevel" << int(Level) << false << "-60" << -57.5 << "-57.5" << true
                << limited.arg("-60.0", "-57.5");
            QTest::addRow("%s: a level without a number is refused", name)
                << editor << "ledLevel" << int(Level) << false << "loud" << -2.0 << "-2.0" << false
                << QStringLiteral("\"loud\" is not a value this field can take. Nothing was changed.");
            QTest::addRow("%s: 270 degrees is -90", name)
                << editor << (editor == PointSources ? "ledHorAiming" : "ledHorizontal") << int(Horizontal) << false
                << "270" << -90.0 << (editor == PointSources ? "-90.00" : "-90.0 °") << true << QString();
            QTest::addRow("%s: 10 ft is 3.048 m", name)
                << editor << (editor == PointSources ? "ledX" : "ledPositionX") << int(X) << false << "10 ft" << 3.048
                << "3.05" << true << QString();
            QTest::addRow("%s: a bare 10 in imperial units is feet", name)
                << editor << (editor == PointSources ? "ledX" : "ledPositionX") << int(X) << true << "10" << 3.048
                << "10.00" << true << QString();
            QTest::addRow("%s: 2.5 ms is 0.0025 s", name)
                << editor << "ledDelay" << int(Delay) << false << "2.5" << 0.0025 << "2.5" << true << QString();
            QTest::addRow("%s: 0 ms is held at 0.3 ms", name) << editor << "ledDelay" << int(Delay) << false << "0"
                                                              << 0.0003 << "0.3" << true << limited.arg("0.0", "0.3");
            QTest::addRow("%s: x of 5 000 m is held at the venue's bounds", name)
                << editor << (editor == PointSources ? "ledX" : "ledPositionX") << int(X) << false << "5000" << 1800.0
                << "1800.00" << true << QStringLiteral("5000.00 lies outside the venue's bounds; 1800.00 was taken.");
        }
        // Every field shows the ends of its range whole, the longest texts
        // among them: a negative length, in feet too, a negative angle.
        const QString outsideEditor = QStringLiteral("%1 lies outside the venue's bounds; %2 was taken.");
        for (int editor : {PointSources, SubPositions})
        {
            const char* name = editor == PointSources ? "point sources" : "SUB positions";
            const char* x = editor == PointSources ? "ledX" : "ledPositionX";
            const char* y = editor == PointSources ? "ledY" : "ledPositionY";
            QTest::addRow("%s: x of -5 000 m is held at the venue's bounds", name)
                << editor << x << int(X) << false << "-5000" << -1800.0 << "-1800.00" << true
                << outsideEditor.arg("-5000.00", "-1800.00");
            QTest::addRow("%s: y of -5 000 m is held at the venue's bounds", name)
                << editor << y << int(Y) << false << "-5000" << -1800.0 << "-1800.00" << true
                << outsideEditor.arg("-5000.00", "-1800.00");
            QTest::addRow("%s: x of -99 999 ft is held at the venue's bounds", name)
                << editor << x << int(X) << true << "-99999" << -1800.0 << "-5905.51" << true
                << outsideEditor.arg("-99999.00", "-5905.51");
        }
        QTest::newRow("point sources: z of -999 ft is held at the venue's floor")
            << int(PointSources) << "ledZ" << int(Z) << true << "-999" << -50.0 << "-164.04" << true
            << outsideEditor.arg("-999.00", "-164.04");
        QTest::newRow("point sources: z of 999 ft is held at the venue's top")
            << int(PointSources) << "ledZ" << int(Z) << true << "999" << 150.0 << "492.13" << true
            << outsideEditor.arg("999.00", "492.13");
        QTest::newRow("point sources: a vertical 190 degrees is -170")
            << int(PointSources) << "ledVerAiming" << int(Vertical) << false << "190" << -170.0 << "-170.00" << true
            << QString();
        QTest::newRow("SUB positions: 190 degrees is -170")
            << int(SubPositions) << "ledHorizontal" << int(Horizontal) << false << "190" << -170.0 << "-170.0 °" << true
            << QString();
        QTest::newRow("SUB positions: 12 cabinets per position are held at 10")
            << int(SubPositions) << "ledNoOfCabinets" << int(Count) << false << "12" << 10.0 << "10" << true
            << QStringLiteral("The number of cabinets can be at most 10 here; 10 was taken.");
        QTest::newRow("point sources: 190 degrees is -170")
            << int(PointSources) << "ledHorAiming" << int(Horizontal) << false << "190" << -170.0 << "-170.00" << true
            << QString();
        QTest::newRow("point sources: 12.5 ms is 0.0125 s") << int(PointSources) << "ledDelay" << int(Delay) << false
                                                            << "12.5" << 0.0125 << "12.5" << true << QString();
        // The amplifiers' DSP delays an output by at most 10 s.
        for (int editor : {PointSources, SubPositions})
            QTest::addRow("%s: 99 999 ms is held at 10 s", editor == PointSources ? "point sources" : "SUB positions")
                << editor << "ledDelay" << int(Delay) << false << "99999" << 10.0 << "10000.0" << true
                << limited.arg("99999.0", "10000.0");
        // The cabinet tables: a cell's editor tells what its cabinet did not
        // take as typed (the field name is the table's column). The level
        // runs over the cabinets' channel gain, -57.5 to +6 dB.
        const QString word = QStringLiteral("\"%1\" is not a value this field can take. Nothing was changed.");
        const QString outside = QStringLiteral("%1 lies outside the venue's bounds; %2 was taken.");
        const QString turned = QStringLiteral("%1 is more than one full turn; %2, the same direction, was taken.");
        for (int editor : {PointSourceTable, SubTable})
        {
            const char* name = editor == PointSourceTable ? "front fills table" : "SUB table";
            QTest::addRow("%s: level 999 is held at +6", name)
                << editor << "6" << int(Level) << false << "999" << 6.0 << "6.0" << true << limited.arg("999.0", "6.0");
            QTest::addRow("%s: level -999 is held at -57.5", name)
                << editor << "6" << int(Level) << false << "-999" << -57.5 << "-57.5" << true
                << limited.arg("-999.0", "-57.5");
            QTest::addRow("%s: level 2.3 goes to its step without a word", name)
                << editor << "6" << int(Level) << false << "2.3" << 2.5 << "2.5" << true << QString();
            QTest::addRow("%s: a level without a number is refused", name)
                << editor << "6" << int(Level) << false << "abc" << -2.0 << "-2.0" << false << word.arg("abc");
            QTest::addRow("%s: x of 99 999 m is held at the venue's bounds", name)
                << editor << "14" << int(X) << false << "99999" << 1800.0 << "1800.00 m" << true
                << outside.arg("99999.00 m", "1800.00 m");
            QTest::addRow("%s: x without a number is refused", name)
                << editor << "14" << int(X) << false << "far" << 0.0 << "0.00 m" << false << word.arg("far");
            QTest::addRow("%s: 999 degrees is the direction of -81", name)
                << editor << "17" << int(Horizontal) << false << "999" << -81.0 << "-81.0 \u00B0" << true
                << turned.arg("999.0 \u00B0", "-81.0 \u00B0");
        }
        for (int editor : {PointSourceTable, SubTable})
        {
            const char* name = editor == PointSourceTable ? "front fills table" : "SUB table";
            QTest::addRow("%s: x of -99 999 m is held at the venue's bounds", name)
                << editor << "14" << int(X) << false << "-99999" << -1800.0 << "-1800.00 m" << true
                << outside.arg("-99999.00 m", "-1800.00 m");
            QTest::addRow("%s: y of -99 999 m is held at the venue's bounds", name)
                << editor << "15" << int(Y) << false << "-99999" << -1800.0 << "-1800.00 m" << true
                << outside.arg("-99999.00 m", "-1800.00 m");
            QTest::addRow("%s: x of -99 999 ft is held at the venue's bounds", name)
                << editor << "14" << int(X) << true << "-99999" << -1800.0 << "-5905.51 ft" << true
                << outside.arg("-99999.00 ft", "-5905.51 ft");
            QTest::addRow("%s: 190 degrees is -170", name)
                << editor << "17" << int(Horizontal) << false << "190" << -170.0 << "-170.0 °" << true << QString();
        }
        QTest::newRow("front fills table: z of -999 ft is held at the venue's floor")
            << int(PointSourceTable) << "16" << int(Z) << true << "-999" << -50.0 << "-164.04 ft" << true
            << outside.arg("-999.00 ft", "-164.04 ft");
        QTest::newRow("front fills table: a vertical 190 degrees is -170")
            << int(PointSourceTable) << "20" << int(Vertical) << false << "190" << -170.0 << "-170.0 °" << true
            << QString();
        QTest::newRow("front fills table: 99 999 ms is held at 10 s")
            << int(PointSourceTable) << "7" << int(Delay) << false << "99999" << 10.0 << "10000.0" << true
            << limited.arg("99999.0", "10000.0");
        QTest::newRow("front fills table: -5 ms is raised to 0.3 ms")
            << int(PointSourceTable) << "7" << int(Delay) << false << "-5" << 0.0003 << "0.3" << true
            << limited.arg("-5.0", "0.3");
        QTest::newRow("front fills table: a delay without a number is refused")
            << int(PointSourceTable) << "7" << int(Delay) << false << "abc" << 0.0003 << "0.3" << false
            << word.arg("abc");
        QTest::newRow("SUB table: 99 999 ms is held at 10 s")
            << int(SubTable) << "18" << int(Delay) << false << "99999" << 10.0 << "10000.0 ms" << true
            << limited.arg("99999.0 ms", "10000.0 ms");
        QTest::newRow("SUB table: 12 cabinets per position are held at 10")
            << int(SubTable) << "3" << int(Count) << false << "12" << 10.0 << "10" << true
            << QStringLiteral("The number of cabinets can be at most 10 here; 10 was taken.");
        QTest::newRow("SUB table: no cabinet per position is refused")
            << int(SubTable) << "3" << int(Count) << false << "0" << 1.0 << "1" << false
            << QStringLiteral("A position holds at least one cabinet. Nothing was changed.");
        QTest::newRow("SUB table: a count without a number is refused")
            << int(SubTable) << "3" << int(Count) << false << "abc" << 1.0 << "1" << false
            << QStringLiteral("\"abc\" is not a whole number of cabinets. Nothing was changed.");
    }
    void absoluteEntries()
    {
        QFETCH(int, editor);
        QFETCH(QString, fieldName);
        QFETCH(int, field);
        QFETCH(bool, imperial);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(bool, changed);
        QFETCH(QString, told);
        if (imperial)
            m_project->GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(
                Units::Imperial, Fahrenheit);
        QList<QSharedPointer<Loudspeaker>> held;
        const std::unique_ptr<QWidget> widget = MakeEditor(editor, held);
        m_application.m_changed = false;
        QLineEdit* line = FieldOf(editor, *widget, fieldName);
        QVERIFY(line);
        const int boxes = m_application.m_messageBoxes.size();
        // As a user types, and Enter.
        line->clear();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            QVERIFY2(Near(Read(*cabinet, field), value), qPrintable(QString::number(Read(*cabinet, field))));
        QCOMPARE(line->text(), shown);
        // The tables leave the project's change mark to the cabinets.
        if (editor == PointSources || editor == SubPositions)
            QCOMPARE(m_application.m_changed, changed);
        QCOMPARE(m_application.m_messageBoxes.mid(boxes), told.isEmpty() ? QStringList() : QStringList{told});
        // What the field shows, the end of its range among them, it shows
        // whole once laid out.
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(TestSupport::TextCut(line).isEmpty(), qPrintable(TestSupport::TextCut(line)));
    }

    // Every editor of a cabinet's level, the main array's among them, takes
    // a typed text alike: the same level, the same words.
    void typedLevelIsTakenAlike_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("level");
        QTest::addColumn<QString>("told");
        const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        const struct
        {
            const char* what;
            const char* typed;
            double level;
            QString told;
        } rows[] = {
            {"-60 is held at -57.5", "-60", -57.5, limited.arg("-60.0", "-57.5")},
            {"-57.6 goes to its step, -57.5, without a word", "-57.6", -57.5, QString()},
            {"0.26 goes to its step, 0.5", "0.26", 0.5, QString()},
            {"6.2 goes to its step, +6, without a word", "6.2", 6.0, QString()},
            {"a word is refused", "loud", -2.0,
                QStringLiteral("\"loud\" is not a value this field can take. Nothing was changed.")},
        };
        const std::pair<int, const char*> editors[] = {{PointSources, "point sources"}, {SubPositions, "SUB positions"},
            {MainArray, "main array"}, {PointSourceTable, "cabinet table"}};
        for (const auto& [editor, name] : editors)
            for (const auto& row : rows)
                QTest::addRow("%s: %s", name, row.what)
                    << editor << QString::fromLatin1(row.typed) << row.level << row.told;
    }
    void typedLevelIsTakenAlike()
    {
        QFETCH(int, editor);
        QFETCH(QString, typed);
        QFETCH(double, level);
        QFETCH(QString, told);
        QList<QSharedPointer<Loudspeaker>> held;
        const std::unique_ptr<QWidget> widget = MakeEditor(editor, held);
        // The table's level column, or the editor's field.
        const QString fieldName = editor == PointSourceTable ? QStringLiteral("6")
            : editor == MainArray                            ? QStringLiteral("edLevel")
                                                             : QStringLiteral("ledLevel");
        QLineEdit* line = FieldOf(editor, *widget, fieldName);
        QVERIFY(line);
        const int boxes = m_application.m_messageBoxes.size();
        line->clear();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            QCOMPARE(cabinet->GetLevel(), level);
        QCOMPARE(line->text(), QString::number(level, 'f', 1));
        QCOMPARE(m_application.m_messageBoxes.mid(boxes), told.isEmpty() ? QStringList() : QStringList{told});
    }

    // --- Point-source absolute editor ------------------------------------------------------------

    void symmetricPairsAgree_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<bool>("marked");
        for (int editor : {PointSources, SubPositions})
        {
            for (int field : {Y, Horizontal})
            {
                const QByteArray name = QByteArray(editor == PointSources ? "point sources" : "SUB positions")
                    + (field == Y ? ", y" : ", horizontal angle");
                const auto row = [&](const char* what, int count, const QList<int>& indexes, bool marked) {
                    QTest::addRow("%s: %s", name.constData(), what) << editor << field << count << indexes << marked;
                };
                row("4, the outer pair 0 and 3 agree", 4, {0, 3}, false);
                row("4, the middle pair 1 and 2 agree", 4, {1, 2}, false);
                row("4, 1 and 3 are no pair", 4, {1, 3}, true);
                row("4, 2 and 3 of the mirrored half differ", 4, {2, 3}, true);
                row("5, the pair 1 and 3 agree", 5, {1, 3}, false);
                row("5, 0 and 3 are no pair", 5, {0, 3}, true);
                row("5, the middle one and its neighbour differ", 5, {2, 3}, true);
            }
        }
    }
    // Held cabinets of a symmetric group compare y and the horizontal angle
    // as mirrored pairs; the field shows the first held cabinet's value.
    void symmetricPairsAgree()
    {
        QFETCH(int, editor);
        QFETCH(int, field);
        QFETCH(int, count);
        QFETCH(QList<int>, indexes);
        QFETCH(bool, marked);
        // Mirrored about the middle: index i holds the negated value of
        // index count - 1 - i.
        const double step = field == Y ? 0.5 : 10.0;
        QList<double> values;
        for (int i = 0; i < count; ++i)
            values << step * ((count - 1) / 2.0 - i);
        std::unique_ptr<QWidget> widget;
        QList<QSharedPointer<Loudspeaker>> all;
        QString fieldName;
        if (editor == PointSources)
        {
            const auto group = AddPointSources(count);
            all = group->GetLoudspeakers();
            for (int i = 0; i < count; ++i)
                Write(*all.at(i), field, values.at(i));
            group->SetSymmetric(true);
            auto* absolute = new PointSourceSettingsWidgetAbsolute(&m_application, nullptr);
            absolute->SetPointSourceGroup(group);
            widget.reset(absolute);
            fieldName = field == Y ? QStringLiteral("ledY") : QStringLiteral("ledHorAiming");
        }
        else
        {
            const auto array = AddSubs(count);
            all = array->GetLowermostLoudspeakers();
            for (int i = 0; i < count; ++i)
                Write(*all.at(i), field, values.at(i));
            array->SetSymmetric(true);
            widget.reset(new SubArrayLoudspeakerSettingsWidgetAbsolute(&m_application, array, nullptr));
            fieldName = field == Y ? QStringLiteral("ledPositionY") : QStringLiteral("ledHorizontal");
        }
        for (int i = 0; i < count; ++i)
            QVERIFY2(Near(Read(*all.at(i), field), values.at(i)), qPrintable(QString::number(i)));
        const QList<QSharedPointer<Loudspeaker>> held = Pick(all, indexes);
        if (editor == PointSources)
            static_cast<PointSourceSettingsWidgetAbsolute*>(widget.get())->SetLoudspeakers(held);
        else
            static_cast<SubArrayLoudspeakerSettingsWidgetAbsolute*>(widget.get())->SetLoudspeakers(held);
        auto* shown = Child<LineEdit>(*widget, qPrintable(fieldName));
        QCOMPARE(Marked(shown), marked);
        QCOMPARE(shown->text(), QString::number(values.at(indexes.first()), 'f', 2));
    }

    void pointSourceTypeList_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QList<bool>>("balloons");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a model without balloon data is starred")
            << QStringList{"B", "A"} << QList<bool>{false, true} << QStringList{"A", "B*"} << true;
        QTest::newRow("a 3x model is shown by its name and fixes the type")
            << QStringList{"3xSUB VAV"} << QList<bool>{true} << QStringList{"SUB"} << false;
    }
    void pointSourceTypeList()
    {
        QFETCH(QStringList, models);
        QFETCH(QList<bool>, balloons);
        QFETCH(QStringList, entries);
        QFETCH(bool, enabled);
        ModelSeries series;
        for (int i = 0; i < models.size(); ++i)
            series.descriptors.append(new PointModel(models.at(i), balloons.at(i), &series));
        auto group = m_project->GetSourceGroupsManager()
                         ->AddSourceGroup(Trevalo::SourceGroupPointSource)
                         .objectCast<PointSourceGroup>();
        group->SetSymmetric(false);
        group->SetLoudspeakerSeries(&series);
        group->SetLoudspeakerCount(2);
        PointSourceSettingsWidgetAbsolute editor(&m_application, nullptr);
        editor.SetPointSourceGroup(group);
        editor.SetEnabled(false);
        editor.SetEnabled(true);
        editor.SetLoudspeakers(group->GetLoudspeakers());
        auto* box = Child<ComboBox>(editor, "cbxLoudspeakerType");
        QCOMPARE(Entries(box), entries);
        QCOMPARE(box->isEnabled(), enabled);
        QCOMPARE(box->currentData().value<QObject*>(), group->GetLoudspeakers().first()->GetDescriptor());
        m_project->GetSourceGroupsManager()->RemoveSourceGroup(group);
    }

    void pointSourceCabinetsWithoutGroup()
    {
        // The group goes (the dock cleared the panel) while its cabinets
        // stay held; handing cabinets again must not reach for the group.
        const auto group = AddPointSources(4, /*symmetric=*/true);
        const QList<QSharedPointer<Loudspeaker>> held = Pick(group->GetLoudspeakers(), {0, 1});
        held.at(0)->SetLevel(-3.0);
        held.at(1)->SetLevel(-2.5);
        PointSourceSettingsWidgetAbsolute editor(&m_application, nullptr);
        editor.SetPointSourceGroup(group);
        editor.SetLoudspeakers(held);
        editor.SetPointSourceGroup(nullptr);
        editor.SetLoudspeakers(held);
        auto* box = Child<ComboBox>(editor, "cbxLoudspeakerType");
        QCOMPARE(box->count(), 0);
        QVERIFY(!box->isEnabled());
        // Without the group nothing is symmetric: the last cabinet shows.
        QCOMPARE(Child<LineEdit>(editor, "ledLevel")->text(), QStringLiteral("-2.5"));
        Type(Child<LineEdit>(editor, "ledLevel"), QStringLiteral("-1"));
        QCOMPARE(held.at(1)->GetLevel(), -1.0);
    }

    void pointSourceDelaySteps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("delay");
        QTest::newRow("fine decrement from the first cabinet's delay") << "pbDelayDec" << int(Qt::NoModifier) << 0.0019;
        QTest::newRow("coarse decrement with Ctrl") << "pbDelayDec" << int(Qt::ControlModifier) << 0.0010;
        QTest::newRow("fine increment") << "pbDelayInc" << int(Qt::NoModifier) << 0.0021;
    }
    void pointSourceDelaySteps()
    {
        QFETCH(QString, button);
        QFETCH(int, modifiers);
        QFETCH(double, delay);
        const auto group = AddPointSources(3);
        const QList<QSharedPointer<Loudspeaker>> held = group->GetLoudspeakers();
        for (int i = 0; i < held.size(); ++i)
            held.at(i)->SetDelay(0.002 + 0.001 * i);
        PointSourceSettingsWidgetAbsolute editor(&m_application, nullptr);
        editor.SetPointSourceGroup(group);
        editor.SetLoudspeakers(held);
        QTest::mouseClick(
            Child<QPushButton>(editor, qPrintable(button)), Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            QVERIFY(Near(cabinet->GetDelay(), delay));
        QCOMPARE(Child<LineEdit>(editor, "ledDelay")->text(), QString::number(delay * 1000.0, 'f', 1));
        QVERIFY(m_application.m_changed);
    }

    void pointSourceEnabledState()
    {
        const auto group = AddPointSources(2);
        PointSourceSettingsWidgetAbsolute editor(&m_application, nullptr);
        editor.SetPointSourceGroup(group);
        editor.SetLoudspeakers(group->GetLoudspeakers());
        editor.SetEnabled(false);
        for (const char* name : {"cbxLoudspeakerType", "ledLevel", "ledDelay", "ledX", "ledY", "ledZ", "ledHorAiming",
                 "ledVerAiming", "cbxRotationAngleAbs", "pbFilter2", "pbDelayDec", "pbDelayInc", "pbMute"})
            QVERIFY2(!Child<QWidget>(editor, name)->isEnabled(), name);
        QVERIFY(Child<QWidget>(editor, "pbFilter1")->isEnabled());
        QVERIFY(Child<QWidget>(editor, "pbLink")->isEnabled());
    }

    void pointSourceLinkAndMuteStates_data()
    {
        QTest::addColumn<QList<bool>>("linked");
        QTest::addColumn<QList<bool>>("muted");
        QTest::addColumn<int>("linkState");
        QTest::addColumn<int>("muteState");
        QTest::newRow("none linked, none muted")
            << QList<bool>{false, false} << QList<bool>{false, false} << int(Qt::Unchecked) << int(Qt::Unchecked);
        // The partial state is the link button's linked look.
        QTest::newRow("one linked, one muted") << QList<bool>{false, true} << QList<bool>{true, false}
                                               << int(Qt::PartiallyChecked) << int(Qt::PartiallyChecked);
        QTest::newRow("all muted") << QList<bool>{false, false} << QList<bool>{true, true} << int(Qt::Unchecked)
                                   << int(Qt::Checked);
    }
    void pointSourceLinkAndMuteStates()
    {
        QFETCH(QList<bool>, linked);
        QFETCH(QList<bool>, muted);
        QFETCH(int, linkState);
        QFETCH(int, muteState);
        const auto group = AddPointSources(3);
        const QList<QSharedPointer<Loudspeaker>> all = group->GetLoudspeakers();
        // Held: the second and third, each of which may follow the one before.
        const QList<QSharedPointer<Loudspeaker>> held = Pick(all, {1, 2});
        for (int i = 0; i < held.size(); ++i)
        {
            held.at(i)->SetMute(muted.at(i));
            if (linked.at(i))
            {
                all.at(i)->SetLinkingSinkLoudspeaker(held.at(i).data());
                held.at(i)->SetLinkingSourceLoudspeaker(all.at(i).data());
                held.at(i)->SetLinked(true);
            }
        }
        PointSourceSettingsWidgetAbsolute editor(&m_application, nullptr);
        editor.SetPointSourceGroup(group);
        editor.SetLoudspeakers(held);
        QCOMPARE(int(Child<TriStateButton>(editor, "pbLink")->GetState()), linkState);
        QCOMPARE(int(Child<TriStateButton>(editor, "pbMute")->GetState()), muteState);
        // Muting from the editor reaches every held cabinet, not the others.
        Child<TriStateButton>(editor, "pbMute")->SetState(Qt::Checked);
        QVERIFY(held.at(0)->GetMute() && held.at(1)->GetMute());
        QVERIFY(!all.at(0)->GetMute());
        QVERIFY(m_application.m_changed);
    }

    void pointSourceLinkModeWidths_data()
    {
        QTest::addColumn<int>("linkMode");
        QTest::addColumn<bool>("splay");
        QTest::addColumn<int>("typeWidth");
        QTest::addColumn<int>("gap");
        QTest::newRow("symmetrical with the splay box") << int(Trevalo::LinkModeSymmetrical) << true << 75 << 37;
        QTest::newRow("symmetrical without") << int(Trevalo::LinkModeSymmetrical) << false << 140 << 37;
        QTest::newRow("sequential with the splay box") << int(Trevalo::LinkModeSequential) << true << 100 << 9;
        QTest::newRow("sequential without") << int(Trevalo::LinkModeSequential) << false << 165 << 9;
    }
    void pointSourceLinkModeWidths()
    {
        QFETCH(int, linkMode);
        QFETCH(bool, splay);
        QFETCH(int, typeWidth);
        QFETCH(int, gap);
        const auto group = AddPointSources(2);
        group->SetLinkMode(Trevalo::LinkMode(linkMode));
        PointSourceSettingsWidgetAbsolute editor(&m_application, nullptr);
        editor.SetPointSourceGroup(group);
        editor.SetSupportsHFAngle(splay);
        editor.SetLoudspeakers(group->GetLoudspeakers());
        QCOMPARE(Child<ComboBox>(editor, "cbxLoudspeakerType")->maximumWidth(), typeWidth);
        QCOMPARE(Child<ComboBox>(editor, "cbxSplayAngle")->isVisibleTo(&editor), splay);
        // The gap behind the link button, the third item of the row.
        QCOMPARE(GapWidth(Child<QWidget>(editor, "frmContent"), 2), gap);
    }

    // --- Both relative editors -------------------------------------------------------------------

    void relativeSteps_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("field");
        QTest::addColumn<QList<double>>("before");
        // The second held cabinet is linked to the first; -1: none linked,
        // 0: linked to it, 1: linked to one that is not held.
        QTest::addColumn<int>("linking");
        QTest::addColumn<QList<double>>("after");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("imperial");
        for (int editor : {PointSources, SubPositions})
        {
            const char* name = editor == PointSources ? "point sources" : "SUB positions";
            QTest::addRow("%s: fine level step keeps the difference", name)
                << editor << "pbLevelInc" << int(Qt::NoModifier) << int(Level) << QList<double>{0.0, 1.5} << -1
                << QList<double>{0.5, 2.0} << true << false;
            QTest::addRow("%s: coarse level step with Ctrl", name)
                << editor << "pbLevelDec" << int(Qt::ControlModifier) << int(Level) << QList<double>{0.0, 1.5} << -1
                << QList<double>{-1.0, 0.5} << true << false;
            QTest::addRow("%s: a level click the bound swallows marks nothing", name)
                << editor << "pbLevelInc" << int(Qt::NoModifier) << int(Level) << QList<double>{6.0, 6.0} << -1
                << QList<double>{6.0, 6.0} << false << false;
            QTest::addRow("%s: a delay click at the least delay still marks", name)
                << editor << "pbDlyDec" << int(Qt::NoModifier) << int(Delay) << QList<double>{0.0003, 0.0003} << -1
                << QList<double>{0.0003, 0.0003} << true << false;
            QTest::addRow("%s: fine delay step", name)
                << editor << "pbDlyInc" << int(Qt::NoModifier) << int(Delay) << QList<double>{0.002, 0.004} << -1
                << QList<double>{0.0021, 0.0041} << true << false;
            QTest::addRow("%s: fine x step is 0.1 m", name)
                << editor << "pbXRelInc" << int(Qt::NoModifier) << int(X) << QList<double>{0.0, 2.0} << -1
                << QList<double>{0.1, 2.1} << true << false;
            QTest::addRow("%s: coarse x step with Ctrl is 1 m", name)
                << editor << "pbXRelInc" << int(Qt::ControlModifier) << int(X) << QList<double>{0.0, 2.0} << -1
                << QList<double>{1.0, 3.0} << true << false;
            QTest::addRow("%s: a fine x step is 0.1 m also while lengths show in feet", name)
                << editor << "pbXRelInc" << int(Qt::NoModifier) << int(X) << QList<double>{0.0, 2.0} << -1
                << QList<double>{0.1, 2.1} << true << true;
            QTest::addRow("%s: y step", name)
                << editor << "pbYRelDec" << int(Qt::NoModifier) << int(Y) << QList<double>{1.0, -1.0} << -1
                << QList<double>{0.9, -1.1} << true << false;
            QTest::addRow("%s: horizontal angles step by 0.1 degree", name)
                << editor << "pbHorRelInc" << int(Qt::NoModifier) << int(Horizontal) << QList<double>{10.0, -10.0} << -1
                << QList<double>{10.1, -9.9} << true << false;
            QTest::addRow("%s: a linked cabinet held with its source moves one step", name)
                << editor << "pbLevelInc" << int(Qt::NoModifier) << int(Level) << QList<double>{0.0, 0.0} << 0
                << QList<double>{0.5, 0.5} << true << false;
            QTest::addRow("%s: a linked cabinet held with its source, delay", name)
                << editor << "pbDlyInc" << int(Qt::ControlModifier) << int(Delay) << QList<double>{0.002, 0.002} << 0
                << QList<double>{0.003, 0.003} << true << false;
            QTest::addRow("%s: linked cabinets move in position", name)
                << editor << "pbXRelInc" << int(Qt::NoModifier) << int(X) << QList<double>{0.0, 0.0} << 0
                << QList<double>{0.1, 0.1} << true << false;
        }
        // Without its source a linked point source keeps following it; a
        // SUB position is stepped.
        QTest::newRow("point sources: a linked cabinet without its source is left out")
            << int(PointSources) << "pbLevelInc" << int(Qt::NoModifier) << int(Level) << QList<double>{0.0, 0.0} << 1
            << QList<double>{0.0, 0.5} << true << false;
        QTest::newRow("SUB positions: a linked position without its source is stepped")
            << int(SubPositions) << "pbLevelInc" << int(Qt::NoModifier) << int(Level) << QList<double>{0.0, 0.0} << 1
            << QList<double>{0.5, 0.5} << true << false;
        QTest::newRow("point sources: z step")
            << int(PointSources) << "pbZRelInc" << int(Qt::ControlModifier) << -1 << QList<double>{0.0, 0.0} << -1
            << QList<double>{1.0, 1.0} << true << false;
    }
    void relativeSteps()
    {
        QFETCH(int, editor);
        QFETCH(QString, button);
        QFETCH(int, modifiers);
        QFETCH(int, field);
        QFETCH(QList<double>, before);
        QFETCH(int, linking);
        QFETCH(QList<double>, after);
        QFETCH(bool, changed);
        QFETCH(bool, imperial);
        if (imperial)
            m_project->GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(
                Units::Imperial, Fahrenheit);
        QList<QSharedPointer<Loudspeaker>> all =
            editor == PointSources ? AddPointSources(3)->GetLoudspeakers() : AddSubs(3)->GetLowermostLoudspeakers();
        // Held: the first two, or the second and third when the second is
        // to be linked to a cabinet not held.
        QList<QSharedPointer<Loudspeaker>> held = linking == 1 ? Pick(all, {1, 2}) : Pick(all, {0, 1});
        for (int i = 0; i < before.size() && field >= 0; ++i)
            Write(*held.at(i), field, before.at(i));
        if (linking >= 0)
        {
            // linking 0: held[1] follows held[0]; 1: held[0] follows all[0].
            const QSharedPointer<Loudspeaker> source = linking == 0 ? held.at(0) : all.at(0);
            const QSharedPointer<Loudspeaker> sink = linking == 0 ? held.at(1) : held.at(0);
            source->SetLinkingSinkLoudspeaker(sink.data());
            sink->SetLinkingSourceLoudspeaker(source.data());
            sink->SetLinked(true);
            QVERIFY(sink->IsLinked());
        }
        std::unique_ptr<QWidget> widget;
        if (editor == PointSources)
        {
            auto* relative = new PointSourceSettingsWidgetRelative(&m_application, nullptr);
            relative->SetLoudspeakers(held);
            widget.reset(relative);
        }
        else
        {
            auto* relative = new SubArrayLoudspeakerSettingsWidgetRelative(&m_application, nullptr);
            relative->SetLoudspeakers(held);
            widget.reset(relative);
        }
        m_application.m_changed = false;
        QTest::mouseClick(
            Child<QPushButton>(*widget, qPrintable(button)), Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        for (int i = 0; i < after.size(); ++i)
        {
            const double value = field >= 0 ? Read(*held.at(i), field) : held.at(i)->GetMountingPoint().z();
            QVERIFY2(Near(value, after.at(i)), qPrintable(QStringLiteral("cabinet %1: %2").arg(i).arg(value)));
        }
        QCOMPARE(m_application.m_changed, changed);
    }

    void relativeWithoutCabinetsChangesNothing_data()
    {
        QTest::addColumn<int>("editor");
        QTest::newRow("point sources") << int(PointSources);
        QTest::newRow("SUB positions") << int(SubPositions);
    }
    void relativeWithoutCabinetsChangesNothing()
    {
        QFETCH(int, editor);
        std::unique_ptr<QWidget> widget(editor == PointSources
                ? static_cast<QWidget*>(new PointSourceSettingsWidgetRelative(&m_application, nullptr))
                : static_cast<QWidget*>(new SubArrayLoudspeakerSettingsWidgetRelative(&m_application, nullptr)));
        for (QPushButton* button : widget->findChildren<QPushButton*>())
            QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!m_application.m_changed);
    }

    void pointSourceRelativeLeadingGap_data()
    {
        QTest::addColumn<bool>("layoutVisible");
        QTest::addColumn<bool>("hfAngle");
        QTest::addColumn<bool>("tiltAngle");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("visibleButtons");
        QTest::newRow("no splay angle") << true << false << false << 207 << 14;
        QTest::newRow("HF angle with the layout section") << true << true << false << 141 << 14;
        QTest::newRow("tilt angle with the layout section") << true << false << true << 141 << 14;
        QTest::newRow("HF angle, layout section hidden") << false << true << false << 207 << 4;
    }
    void pointSourceRelativeLeadingGap()
    {
        QFETCH(bool, layoutVisible);
        QFETCH(bool, hfAngle);
        QFETCH(bool, tiltAngle);
        QFETCH(int, gap);
        QFETCH(int, visibleButtons);
        PointSourceSettingsWidgetRelative editor(&m_application, nullptr);
        editor.SetSupportsHFAngle(hfAngle);
        editor.SetSupportsTiltAngle(tiltAngle);
        editor.SetLayoutSectionVisible(layoutVisible);
        // The gap behind the empty frame in front of the level buttons.
        QCOMPARE(GapWidth(Child<QWidget>(editor, "frmCabinetsHeader"), 1), gap);
        int visible = 0;
        for (QPushButton* button : editor.findChildren<QPushButton*>())
            visible += button->isVisibleTo(&editor) ? 1 : 0;
        QCOMPARE(visible, visibleButtons);
    }

    // --- SUB absolute editor ---------------------------------------------------------------------

    void subCabinetCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        QTest::newRow("3 cabinets per position") << "3" << 3 << true << QString();
        QTest::newRow("12 is held at 10, and told")
            << "12" << 10 << true << "The number of cabinets can be at most 10 here; 10 was taken.";
        QTest::newRow("0 is raised to 1, and told")
            << "0" << 1 << true << "The number of cabinets must be at least 1 here; 1 was taken.";
        QTest::newRow("a minus sign is refused, and told")
            << "-3" << 2 << false << "A number of cabinets cannot be negative (-3). Nothing was changed.";
        QTest::newRow("a letter is refused, and told")
            << "a" << 2 << false << "\"a\" is not a whole number of cabinets. Nothing was changed.";
        QTest::newRow("an empty field is refused, and told")
            << "" << 2 << false << "The field is empty: enter a whole number of cabinets. Nothing was changed.";
    }
    void subCabinetCount()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(bool, changed);
        QFETCH(QString, message);
        m_application.m_messageBoxes.clear();
        const auto array = AddSubs(2);
        const QList<QSharedPointer<Loudspeaker>> held = array->GetLowermostLoudspeakers();
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            cabinet->SetCabinetsPerSubArrayPosition(2);
        SubArrayLoudspeakerSettingsWidgetAbsolute editor(&m_application, array, nullptr);
        editor.SetLoudspeakers(held);
        m_application.m_changed = false;
        auto* field = Child<LineEdit>(editor, "ledNoOfCabinets");
        Type(field, typed);
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            QCOMPARE(cabinet->GetCabinetsPerSubArrayPosition(), count);
        QCOMPARE(field->text(), QString::number(count));
        QCOMPARE(m_application.m_changed, changed);
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void typedAngles_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("message");
        for (int editor : {PointSources, SubPositions})
        {
            const char* name = editor == PointSources ? "point sources" : "SUB positions";
            QTest::addRow("%s: 30 degrees", name) << editor << "30" << 30.0 << QString();
            QTest::addRow("%s: 350 degrees is the direction of -10", name) << editor << "350" << -10.0 << QString();
            QTest::addRow("%s: a word is refused, and told", name)
                << editor << "west" << 5.0 << "\"west\" is not a value this field can take. Nothing was changed.";
            QTest::addRow("%s: 99999 degrees is refused, and told", name)
                << editor << "99999" << 5.0
                << "99999 is more than one full turn: enter an angle between -360° and 360°. Nothing was changed.";
        }
    }
    // A horizontal angle within a turn is a direction; more than a turn is
    // a slip that changes nothing and says so.
    void typedAngles()
    {
        QFETCH(int, editor);
        QFETCH(QString, typed);
        QFETCH(double, angle);
        QFETCH(QString, message);
        std::unique_ptr<QWidget> widget;
        QList<QSharedPointer<Loudspeaker>> held;
        if (editor == PointSources)
        {
            const auto group = AddPointSources(2);
            held = group->GetLoudspeakers();
            auto* absolute = new PointSourceSettingsWidgetAbsolute(&m_application, nullptr);
            absolute->SetPointSourceGroup(group);
            widget.reset(absolute);
        }
        else
        {
            const auto array = AddSubs(2);
            held = array->GetLowermostLoudspeakers();
            widget.reset(new SubArrayLoudspeakerSettingsWidgetAbsolute(&m_application, array, nullptr));
        }
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            Write(*cabinet, Horizontal, 5.0);
        if (editor == PointSources)
            static_cast<PointSourceSettingsWidgetAbsolute*>(widget.get())->SetLoudspeakers(held);
        else
            static_cast<SubArrayLoudspeakerSettingsWidgetAbsolute*>(widget.get())->SetLoudspeakers(held);
        m_application.m_messageBoxes.clear();
        auto* field = Child<LineEdit>(*widget, editor == PointSources ? "ledHorAiming" : "ledHorizontal");
        Type(field, typed);
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            QVERIFY2(Near(Read(*cabinet, Horizontal), angle), qPrintable(QString::number(Read(*cabinet, Horizontal))));
        // The two editors show one and two decimals.
        QVERIFY2(field->text().startsWith(QString::number(angle, 'f', 1)), qPrintable(field->text()));
        QCOMPARE(m_application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void subSymmetricHalf_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("fieldName");
        // Positions 0 to 2, before the array mirrors them onto 3 and 4.
        QTest::addColumn<QList<double>>("upper");
        QTest::addColumn<bool>("marked");
        QTest::newRow("mirrored angles of positions 3 and 4 are left out")
            << int(Horizontal) << "ledHorizontal" << QList<double>{10, 10, 10} << false;
        QTest::newRow("angles of positions 0 to 2 are compared")
            << int(Horizontal) << "ledHorizontal" << QList<double>{10, 10, 12} << true;
        QTest::newRow("mirrored y of positions 3 and 4 is left out")
            << int(Y) << "ledPositionY" << QList<double>{1, 1, 1} << false;
    }
    void subSymmetricHalf()
    {
        QFETCH(int, field);
        QFETCH(QString, fieldName);
        QFETCH(QList<double>, upper);
        QFETCH(bool, marked);
        const auto array = AddSubs(5);
        const QList<QSharedPointer<Loudspeaker>> held = array->GetLowermostLoudspeakers();
        for (int i = 0; i < upper.size(); ++i)
            Write(*held.at(i), field, upper.at(i));
        array->SetSymmetric(true);
        for (int i = 0; i < upper.size(); ++i)
            QVERIFY(Near(Read(*held.at(i), field), upper.at(i)));
        // The mirrored half differs from the first position.
        QVERIFY(!Near(Read(*held.at(4), field), upper.at(0)));
        SubArrayLoudspeakerSettingsWidgetAbsolute editor(&m_application, array, nullptr);
        editor.SetLoudspeakers(held);
        QCOMPARE(Marked(Child<LineEdit>(editor, qPrintable(fieldName))), marked);
    }

    void subTypeBox_data()
    {
        QTest::addColumn<bool>("mixed");
        QTest::addColumn<bool>("differentTypes");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("marked");
        QTest::newRow("one type: that type, fixed") << false << false << QStringList{"Low"} << "Low" << false << false;
        QTest::newRow("mixed, same types") << true << false << QStringList{"Low", "Deep"} << "Low" << true << false;
        QTest::newRow("mixed, different types: the last one's, marked")
            << true << true << QStringList{"Low", "Deep"} << "Deep" << true << true;
    }
    void subTypeBox()
    {
        QFETCH(bool, mixed);
        QFETCH(bool, differentTypes);
        QFETCH(QStringList, entries);
        QFETCH(QString, current);
        QFETCH(bool, enabled);
        QFETCH(bool, marked);
        const auto array = AddSubs(2, /*symmetric=*/false, mixed);
        const QList<QSharedPointer<Loudspeaker>> held = array->GetLowermostLoudspeakers();
        if (differentTypes)
            held.at(1)->SetDescriptor(m_subSeries->descriptors.at(1), false, false);
        SubArrayLoudspeakerSettingsWidgetAbsolute editor(&m_application, array, nullptr);
        editor.SetLoudspeakers(held);
        auto* box = Child<ComboBox>(editor, "cbxLoudspeakerType");
        QCOMPARE(Entries(box), entries);
        QCOMPARE(box->currentText(), current);
        QCOMPARE(box->isEnabled(), enabled);
        QCOMPARE(box->GetStateFlags().testFlag(Trevalo::DifferentValues), marked);
    }

    void subChoosingATypeSetsEveryPosition()
    {
        const auto array = AddSubs(2, /*symmetric=*/false, /*mixed=*/true);
        const QList<QSharedPointer<Loudspeaker>> held = array->GetLowermostLoudspeakers();
        SubArrayLoudspeakerSettingsWidgetAbsolute editor(&m_application, array, nullptr);
        editor.SetLoudspeakers(held);
        auto* box = Child<ComboBox>(editor, "cbxLoudspeakerType");
        emit box->activated(1);
        for (const QSharedPointer<Loudspeaker>& cabinet : held)
            QCOMPARE(cabinet->GetDescriptor(), m_subSeries->descriptors.at(1));
        QVERIFY(m_application.m_changed);
    }

    void subLinkModeWidths()
    {
        const auto array = AddSubs(2);
        array->SetLinkMode(Trevalo::LinkModeSequential);
        SubArrayLoudspeakerSettingsWidgetAbsolute editor(&m_application, nullptr, nullptr);
        editor.SetSubArray(array);
        editor.SetLoudspeakers(array->GetLowermostLoudspeakers());
        auto* box = Child<ComboBox>(editor, "cbxLoudspeakerType");
        QWidget* row = Child<QWidget>(editor, "frmContent");
        // The type box gives what the fields after it grow, as the table's
        // type column does.
        const int given = CabinetEditors::MeasureColumnExtras(&m_application, Trevalo::SourceGroupSubArray, &editor)
                              .value(TrevaloTables::LoudspeakerColumn::Type);
        QVERIFY(given <= 0);
        QCOMPARE(box->maximumWidth(), 132 + given);
        QCOMPARE(GapWidth(row, 0), 17);
        // The link mode is followed at once.
        array->SetLinkMode(Trevalo::LinkModeSymmetrical);
        QCOMPARE(box->maximumWidth(), 71 + given);
        QCOMPARE(GapWidth(row, 0), 77);
        array->SetLinkMode(Trevalo::LinkModeSequential);
        QCOMPARE(box->maximumWidth(), 132 + given);
        QCOMPARE(GapWidth(row, 0), 17);
    }

    void subEmptySelectionKeepsTheFields()
    {
        const auto array = AddSubs(2);
        const QList<QSharedPointer<Loudspeaker>> held = array->GetLowermostLoudspeakers();
        SubArrayLoudspeakerSettingsWidgetAbsolute editor(&m_application, array, nullptr);
        editor.SetLoudspeakers(held);
        held.first()->SetLevel(-4.0);
        held.last()->SetLevel(-4.0);
        editor.SetLoudspeakers({});
        // No longer followed.
        held.first()->SetLevel(-1.0);
        QCOMPARE(Child<LineEdit>(editor, "ledLevel")->text(), QStringLiteral("-4.0"));
    }

    // --- The point-source panel hands its selection over -----------------------------------------

    void panelHandsTheSelectionToTheEditors_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("absoluteAllowed");
        QTest::newRow("one cabinet: relative only") << 1 << false;
        QTest::newRow("two cabinets: absolute allowed") << 2 << true;
    }
    void panelHandsTheSelectionToTheEditors()
    {
        QFETCH(int, selected);
        QFETCH(bool, absoluteAllowed);
        const auto group = AddPointSources(3);
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        for (int i = 0; i < cabinets.size(); ++i)
            cabinets.at(i)->SetLevel(-1.0 * i);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        QList<quint64> ids;
        for (int i = 0; i < selected; ++i)
            ids << cabinets.at(i)->GetUniqueId();
        // Two first, so that the absolute editor is shown before the
        // selection under test comes.
        panel.OnTableSelectionChanged({cabinets.at(0)->GetUniqueId(), cabinets.at(2)->GetUniqueId()});
        auto* absRel = Child<QPushButton>(panel, "pbAbsRel");
        auto* absolute = panel.findChild<PointSourceSettingsWidgetAbsolute*>();
        auto* relative = panel.findChild<PointSourceSettingsWidgetRelative*>();
        QVERIFY(absolute && relative);
        QVERIFY(absRel->isEnabled());
        QTest::mouseClick(absRel, Qt::LeftButton);
        QVERIFY(!absRel->isChecked());
        QVERIFY(absolute->isVisibleTo(&panel));
        QVERIFY(!relative->isVisibleTo(&panel));

        panel.OnTableSelectionChanged(ids);
        QCOMPARE(absRel->isEnabled(), absoluteAllowed);
        QCOMPARE(absolute->isVisibleTo(&panel), absoluteAllowed);
        QCOMPARE(relative->isVisibleTo(&panel), !absoluteAllowed);
        QCOMPARE(absRel->isChecked(), !absoluteAllowed);
        // The editors hold the selected cabinets: the absolute one shows
        // the last selected level, the relative one steps them.
        QCOMPARE(Child<LineEdit>(*absolute, "ledLevel")->text(), QString::number(-1.0 * (selected - 1), 'f', 1));
        QTest::mouseClick(Child<QPushButton>(*relative, "pbLevelDec"), Qt::LeftButton);
        for (int i = 0; i < cabinets.size(); ++i)
            QCOMPARE(cabinets.at(i)->GetLevel(), -1.0 * i - (i < selected ? 0.5 : 0.0));
    }

    void panelKeepsTheWidthOfItsForm_data()
    {
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<bool>("splay");
        QTest::newRow("relative editor") << false << false;
        QTest::newRow("absolute editor") << true << false;
        QTest::newRow("absolute editor with the splay box") << true << true;
    }
    void panelKeepsTheWidthOfItsForm()
    {
        QFETCH(bool, absolute);
        QFETCH(bool, splay);
        const auto group = AddPointSources(3);
        PointSourceGroupSettingsWidget panel(&m_application, nullptr);
        panel.SetPointSourceGroups({group});
        auto* cabinets = Child<QWidget>(panel, "frmAllCabinets");
        // The form's own width, which the cabinet table takes as well: as
        // designed, and wider by what the table's columns of typed values
        // grow to show the ends of their ranges.
        const int formWidth = cabinets->minimumWidth();
        auto* table = panel.findChild<LoudspeakerTableView*>();
        QVERIFY(table);
        int grown = 0;
        for (int column = 0; column < table->model()->columnCount(); ++column)
        {
            const int designed = CabinetEditors::DesignedColumnWidth(
                Trevalo::SourceGroupPointSource, TrevaloTables::LoudspeakerColumn(column));
            if (designed > 0)
                grown += table->columnWidth(column) - designed;
        }
        QCOMPARE(formWidth, 958 + grown);
        QWidget* editor = nullptr;
        if (absolute)
        {
            panel.OnTableSelectionChanged(
                {group->GetLoudspeakers().at(0)->GetUniqueId(), group->GetLoudspeakers().at(1)->GetUniqueId()});
            QTest::mouseClick(Child<QPushButton>(panel, "pbAbsRel"), Qt::LeftButton);
            auto* absoluteEditor = panel.findChild<PointSourceSettingsWidgetAbsolute*>();
            absoluteEditor->SetSupportsHFAngle(splay);
            editor = absoluteEditor;
        }
        else
        {
            editor = panel.findChild<PointSourceSettingsWidgetRelative*>();
        }
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The editors' row fills the form's width without widening the
        // panel or squeezing the editor.
        QCOMPARE(panel.sizeHint().width(), formWidth);
        QCOMPARE(panel.width(), formWidth);
        QVERIFY(editor->isVisible());
        QVERIFY2(editor->width() >= editor->minimumSizeHint().width(),
            qPrintable(QStringLiteral("%1 < %2").arg(editor->width()).arg(editor->minimumSizeHint().width())));
        QVERIFY(editor->geometry().right() < cabinets->width());
    }

    // The editors' fields and step buttons lie inside the columns of their
    // quantities in the cabinet table below, as the columns grow to show
    // the ends of their ranges, and the table shows every column within
    // the panel, under both looks of the application's style sheet.
    void editorsLineUpWithTheTable_data()
    {
        QTest::addColumn<bool>("sub");
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<bool>("symmetricalLinks");
        QTest::addColumn<bool>("day");
        for (bool day : {true, false})
        {
            const char* look = day ? "day" : "night";
            for (bool absolute : {true, false})
            {
                const char* editor = absolute ? "absolute" : "relative";
                QTest::addRow("point sources, %s editor, %s", editor, look) << false << absolute << false << day;
                QTest::addRow("SUB array, %s editor, %s", editor, look) << true << absolute << false << day;
                QTest::addRow("SUB array linked symmetrically, %s editor, %s", editor, look)
                    << true << absolute << true << day;
            }
        }
    }
    void editorsLineUpWithTheTable()
    {
        QFETCH(bool, sub);
        QFETCH(bool, absolute);
        QFETCH(bool, symmetricalLinks);
        QFETCH(bool, day);
        using Column = TrevaloTables::LoudspeakerColumn;
        const QString previousSheet = qApp->styleSheet();
        const auto restore = qScopeGuard([&] {
            qApp->setStyleSheet(previousSheet);
            m_application.m_preferences.SetDayMode(true);
        });
        m_application.m_preferences.SetDayMode(day);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
        std::unique_ptr<QWidget> panel;
        // Each field or pair of step buttons, by the names of its widgets,
        // and its column.
        QList<QPair<QStringList, Column>> expected;
        if (sub)
        {
            auto* subPanel = new SubArraySettingsWidget(&m_application, nullptr);
            panel.reset(subPanel);
            const auto array = AddSubs(3);
            if (symmetricalLinks)
                array->SetLinkMode(Trevalo::LinkModeSymmetrical);
            subPanel->SetSubArray(array);
            if (absolute)
                expected = {{{"ledNoOfCabinets"}, Column::CabinetsPerPosition}, {{"cbxLoudspeakerType"}, Column::Type},
                    {{"ledLevel"}, Column::Level}, {{"ledPositionX"}, Column::PositionX},
                    {{"ledPositionY"}, Column::PositionY}, {{"ledHorizontal"}, Column::HorizontalAngle},
                    {{"ledDelay"}, Column::Delay}};
            else
                expected = {{{"pbLevelDec", "pbLevelInc"}, Column::Level},
                    {{"pbXRelDec", "pbXRelInc"}, Column::PositionX}, {{"pbYRelDec", "pbYRelInc"}, Column::PositionY},
                    {{"pbHorRelDec", "pbHorRelInc"}, Column::HorizontalAngle},
                    {{"pbDlyDec", "pbDlyInc"}, Column::Delay}};
        }
        else
        {
            auto* pointPanel = new PointSourceGroupSettingsWidget(&m_application, nullptr);
            panel.reset(pointPanel);
            pointPanel->SetPointSourceGroups({AddPointSources(3)});
            if (absolute)
                expected = {{{"cbxLoudspeakerType"}, Column::Type}, {{"ledLevel"}, Column::Level},
                    {{"ledDelay", "pbDelayDec", "pbDelayInc"}, Column::DelayMs}, {{"pbFilter1"}, Column::Filter1},
                    {{"pbFilter2"}, Column::Filter2}, {{"pbMute"}, Column::Mute}, {{"ledX"}, Column::PositionX},
                    {{"ledY"}, Column::PositionY}, {{"ledZ"}, Column::PositionZ},
                    {{"ledHorAiming"}, Column::HorizontalAngle}, {{"ledVerAiming"}, Column::VerticalAngle},
                    {{"cbxRotationAngleAbs"}, Column::Rotation}};
            else
                expected = {{{"pbLevelDec", "pbLevelInc"}, Column::Level}, {{"pbDlyDec", "pbDlyInc"}, Column::DelayMs},
                    {{"pbXRelDec", "pbXRelInc"}, Column::PositionX}, {{"pbYRelDec", "pbYRelInc"}, Column::PositionY},
                    {{"pbZRelDec", "pbZRelInc"}, Column::PositionZ},
                    {{"pbHorRelDec", "pbHorRelInc"}, Column::HorizontalAngle},
                    {{"pbVertRelDec", "pbVertRelInc"}, Column::VerticalAngle}};
        }
        auto* table = panel->findChild<LoudspeakerTableView*>();
        QVERIFY(table);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        if (absolute)
        {
            // Two cabinets held: the absolute editor may be chosen.
            for (int row : {0, 1})
                table->selectionModel()->select(
                    table->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            auto* absRel = Child<QPushButton>(*panel, "pbAbsRel");
            QVERIFY(absRel->isEnabled());
            QTest::mouseClick(absRel, Qt::LeftButton);
            QVERIFY(!absRel->isChecked());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* editor = absolute
            ? static_cast<QWidget*>(sub
                    ? static_cast<QWidget*>(panel->findChild<SubArrayLoudspeakerSettingsWidgetAbsolute*>())
                    : panel->findChild<PointSourceSettingsWidgetAbsolute*>())
            : (sub ? static_cast<QWidget*>(panel->findChild<SubArrayLoudspeakerSettingsWidgetRelative*>())
                   : panel->findChild<PointSourceSettingsWidgetRelative*>());
        QVERIFY(editor && editor->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return editor->width() >= editor->minimumSizeHint().width(); }));
        QStringList outside;
        for (const auto& [names, column] : qAsConst(expected))
        {
            QVERIFY2(!table->isColumnHidden(int(column)), qPrintable(names.first()));
            const int left =
                table->viewport()->mapTo(panel.get(), QPoint(table->columnViewportPosition(int(column)), 0)).x();
            const int right = left + table->columnWidth(int(column));
            for (const QString& name : names)
            {
                QWidget* widget = Child<QWidget>(*editor, qPrintable(name));
                QVERIFY2(widget->isVisible(), qPrintable(name));
                const int start = widget->mapTo(panel.get(), QPoint(0, 0)).x();
                const int end = start + widget->width();
                if (start < left || end > right)
                    outside << QStringLiteral("%1 at %2..%3, its column at %4..%5")
                                   .arg(name)
                                   .arg(start)
                                   .arg(end)
                                   .arg(left)
                                   .arg(right);
            }
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1String("; "))));
        // The last column the table shows, the widest of the ends of the
        // columns before the one that stretches, ends within the panel.
        int lastEnd = 0;
        for (int column = 0; column < table->model()->columnCount(); ++column)
        {
            if (!table->isColumnHidden(column) && column != int(Column::Spacer))
                lastEnd = std::max(lastEnd, table->columnViewportPosition(column) + table->columnWidth(column));
        }
        QVERIFY2(lastEnd <= table->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(lastEnd).arg(table->viewport()->width())));
        QVERIFY(panel->grab().save(
            TestSupport::ReviewPicture(QStringLiteral("%1%2-%3-%4.png")
                                           .arg(sub ? "sub" : "pointsources", symmetricalLinks ? "-symmetrical" : "",
                                               absolute ? "absolute" : "relative", day ? "day" : "night"),
                QStringLiteral("sourceeditors"))));
    }

    // --- Pictures ---------------------------------------------------------------------------------

    void editorPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("day");
        QTest::newRow("day") << QStringLiteral("editors_day") << true;
        QTest::newRow("night") << QStringLiteral("editors_night") << false;
    }
    void editorPictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, day);
        m_application.m_preferences.SetDayMode(day);
        const QString previousSheet = qApp->styleSheet();
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        const QFont previousFont = QApplication::font();
        QApplication::setFont(font);

        const auto group = AddPointSources(2);
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetLoudspeakers();
        cabinets.at(0)->SetLevel(-3.0);
        const auto array = AddSubs(2);
        // On the dock's settings area, as the panels show them.
        QWidget host;
        UiUtilities::SetCustomStyleSheet(&host, QStringLiteral("widgetKelvonSelected"));
        auto* layout = new QVBoxLayout(&host);
        auto* pointAbsolute = new PointSourceSettingsWidgetAbsolute(&m_application, &host);
        pointAbsolute->SetPointSourceGroup(group);
        pointAbsolute->SetLoudspeakers(cabinets);
        auto* pointRelative = new PointSourceSettingsWidgetRelative(&m_application, &host);
        auto* subAbsolute = new SubArrayLoudspeakerSettingsWidgetAbsolute(&m_application, array, &host);
        subAbsolute->SetLoudspeakers(array->GetLowermostLoudspeakers());
        auto* subRelative = new SubArrayLoudspeakerSettingsWidgetRelative(&m_application, &host);
        for (QWidget* editor : std::initializer_list<QWidget*>{pointAbsolute, pointRelative, subAbsolute, subRelative})
            layout->addWidget(editor);
        host.setFixedSize(1000, 150);
        host.ensurePolished();
        const QImage picture = host.grab().toImage();
        qApp->setStyleSheet(previousSheet);
        QApplication::setFont(previousFont);
        const QString failure = CheckRendering(picture, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
            QStringLiteral(TREVALO_TEST_BINARY_DIR "/report"), name, 24, 400);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QTEST_MAIN(TestSourceEditors)
#include "tst_sourceeditors.moc"
