/*
 * Checks the HF angle and tilt columns of a point-source group's cabinet table: when a cell has an
 * editor, what the editor lists, and how a chosen angle reaches the cabinet and comes back. A test
 * first sets the answers of a fake series, then fills a real group with fake cabinet models and
 * builds the table view on it. The view is read through its column delegates, so a missing editor
 * shows as a null pointer. init() makes a new project and series before a test, and cleanup()
 * drops the project first, since its cabinets were given that series' models.
 */
#include "../plugins/TestSeriesPlugin.h"
#include "../projectfile/ProjectFileFixture.h"
#include "../support/FakeLoudspeakerDescriptor.h"
#include "../support/RenderChecker.h"
#include "../widgets/WidgetTestSupport.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/UI/LoudspeakerTableView.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSet>
#include <QtTest>

#include <memory>

namespace
{
using Column = TrevaloTables::LoudspeakerColumn;

// A fake top cabinet whose name is the key for the tilt question: AngleSeries looks it up in its
// set of names. Two models made here differ in nothing but that name.
class CabinetModel : public TestSupport::FakeLoudspeakerDescriptor
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerDescriptor_Interface)

public:
    CabinetModel(const QString& modelName, QObject* series) : FakeLoudspeakerDescriptor(series)
    {
        name = modelName;
        type = Trevalo::LoudspeakerTop | Trevalo::LoudspeakerPointSource;
        // The four angles the editors are expected to offer, stored as doubles; the table shows
        // them as whole degrees, so 20.0 reads "20 °".
        splayAngles.insert(QStringLiteral("default"), QVariantList{0.0, 10.0, 20.0, 30.0});
    }
};

// A series whose answers on HF angle (per series) and tilt (per model)
// a test sets.
class AngleSeries : public TestSeriesPlugin
{
    Q_OBJECT

public:
    AngleSeries() : TestSeriesPlugin(TestSeriesTable{}) {}
    bool SupportsPointSourceHFAngle() const override { return hfAngle; }
    // The cast is not checked at run time, so a model asked about here has to be a CabinetModel.
    // With tiltModels holding "Quartz-A", a model of that name gets true and "Beryl-B" gets false;
    // an empty set refuses a tilt to every model.
    bool SupportsPointSourceTiltAngle(const QObject* model) const override
    {
        return tiltModels.contains(static_cast<const CabinetModel*>(model)->name);
    }

    bool hfAngle = false;
    QSet<QString> tiltModels;
};

// Gives the item texts in list order. The loop tests the pointer before it reads the count, so a
// null combo box gives an empty list; a test can then compare "no editor" against the same empty
// list it expects in its data row.
QStringList Texts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}
} // namespace

class TestCabinetAngles : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, across the test functions, while m_fixture is made anew
    // for each. A preference changed on it therefore has to be put back by the test that changed
    // it.
    TestSupport::ToolkitFixture m_toolkit;
    std::unique_ptr<TestSupport::ProjectFixture> m_fixture;
    std::unique_ptr<AngleSeries> m_series;

    // One point-source group with one cabinet per model name, at a splay
    // angle of 20 degrees.
    QSharedPointer<PointSourceGroup> AddGroup(const QStringList& models)
    {
        auto group = m_fixture->project.GetSourceGroupsManager()
                         ->AddSourceGroup(Trevalo::SourceGroupPointSource)
                         .objectCast<PointSourceGroup>();
        // In a symmetric group the second half of the rows mirrors the first and is disabled. With
        // symmetry off, row 1 of a two-cabinet group can be edited and row 0 has to keep its own
        // angle.
        group->SetSymmetric(false);
        for (const QString& name : models)
        {
            auto* model = new CabinetModel(name, m_series.get());
            auto cabinet = QSharedPointer<Loudspeaker>::create(
                group->GetUniqueId(), &m_fixture->application, m_fixture->project.GetProjectServiceProvider());
            cabinet->SetDescriptor(model, false, false);
            // 20.0 is the third entry of the model's list, so an editor that wrongly stayed at its
            // first item would show 0 and fail the checks on the current item.
            cabinet->SetSplayAngle(20.0);
            group->AddLoudspeaker(cabinet);
        }
        return group;
    }

    // Returns the combo box that stands in a cell, or null if the column has a delegate of another
    // class, if the delegate holds no editor for the cell, or if that editor is no combo box. The
    // tests read null as "this cabinet cannot be edited here".
    static QComboBox* Editor(const LoudspeakerTableView& view, int row, Column column)
    {
        auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(view.itemDelegateForColumn(int(column)));
        return delegate ? qobject_cast<QComboBox*>(delegate->GetEditorAt(view.model()->index(row, int(column))))
                        : nullptr;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<TestSupport::ProjectFixture>();
        m_series = std::make_unique<AngleSeries>();
    }
    void cleanup()
    {
        // Members would be destroyed in the reverse order of their declaration, the series first.
        // The explicit resets turn this round, so the cabinets go while the series made for their
        // models still exists.
        m_fixture.reset();
        m_series.reset();
    }

    void editorsFollowTheSeriesAndTheModel_data()
    {
        QTest::addColumn<bool>("hfAngle");
        QTest::addColumn<QStringList>("tiltModels");
        QTest::addColumn<QStringList>("hfItems");
        QTest::addColumn<QStringList>("tiltItems");
        // The type column is 171 pixels wide without angle columns and 105 with them. It gives up
        // the same 66 pixels whether one angle column shows or both.
        QTest::addColumn<int>("typeWidth");
        const QStringList angles{
            QStringLiteral("0 °"), QStringLiteral("10 °"), QStringLiteral("20 °"), QStringLiteral("30 °")};
        QTest::newRow("series without HF angle, model without tilt: no editors, wide type column")
            << false << QStringList{} << QStringList{} << QStringList{} << 171;
        QTest::newRow("HF angle by the series: the splay angles in whole degrees")
            << true << QStringList{} << angles << QStringList{} << 105;
        QTest::newRow("tilt by the model alone")
            << false << QStringList{QStringLiteral("Quartz-A")} << QStringList{} << angles << 105;
        QTest::newRow("both") << true << QStringList{QStringLiteral("Quartz-A")} << angles << angles << 105;
    }
    void editorsFollowTheSeriesAndTheModel()
    {
        QFETCH(bool, hfAngle);
        QFETCH(QStringList, tiltModels);
        QFETCH(QStringList, hfItems);
        QFETCH(QStringList, tiltItems);
        QFETCH(int, typeWidth);
        m_series->hfAngle = hfAngle;
        m_series->tiltModels = QSet<QString>(tiltModels.begin(), tiltModels.end());
        auto group = AddGroup({QStringLiteral("Quartz-A")});
        LoudspeakerTableView view(&m_fixture->application, Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        QComboBox* hf = Editor(view, 0, Column::HfAngle);
        QComboBox* tilt = Editor(view, 0, Column::Tilt);
        // HF angle follows the series' flag alone, while the tilt is expected exactly where the
        // data row lists tilt items. The two column checks further down repeat the same
        // conditions, since a column without an editor is to be hidden.
        QCOMPARE(hf != nullptr, hfAngle);
        QCOMPARE(tilt != nullptr, !tiltItems.isEmpty());
        QCOMPARE(Texts(hf), hfItems);
        QCOMPARE(Texts(tilt), tiltItems);
        // The cabinet's own angle is the current item.
        if (hf)
            QCOMPARE(hf->currentData().toDouble(), 20.0);
        if (tilt)
            QCOMPARE(tilt->currentData().toDouble(), 20.0);
        QCOMPARE(view.isColumnHidden(int(Column::HfAngle)), !hfAngle);
        QCOMPARE(view.isColumnHidden(int(Column::Tilt)), tiltItems.isEmpty());
        QCOMPARE(view.columnWidth(int(Column::Type)), typeWidth);
    }

    // The series allows an HF angle for both cabinets, yet the second gets a box with the single
    // entry "--" and the value 0. Both models are built alike apart from the name, so the name is
    // what makes the difference.
    void modelWithFixedHfAngleShowsAPlaceholder()
    {
        m_series->hfAngle = true;
        m_series->tiltModels = {QStringLiteral("Spinel-A")};
        auto group = AddGroup({QStringLiteral("Quartz-A"), QStringLiteral("Spinel-A")});
        LoudspeakerTableView view(&m_fixture->application, Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        QCOMPARE(Texts(Editor(view, 1, Column::HfAngle)), QStringList{QStringLiteral("--")});
        QCOMPARE(Editor(view, 1, Column::HfAngle)->currentData(), QVariant(0));
        // Its tilt is decided by its series as for any model.
        QCOMPARE(Texts(Editor(view, 1, Column::Tilt)).size(), 4);
        // One cabinet with a tilt is enough to keep the column: row 0 has no editor in it, row 1
        // does, and the column stays visible.
        QVERIFY(!Editor(view, 0, Column::Tilt));
        QVERIFY(!view.isColumnHidden(int(Column::Tilt)));
    }

    void choosingAnAngleWritesTheCabinetsSplayAngle_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("HF angle") << int(Column::HfAngle);
        QTest::newRow("tilt") << int(Column::Tilt);
    }
    void choosingAnAngleWritesTheCabinetsSplayAngle()
    {
        QFETCH(int, column);
        m_series->hfAngle = true;
        m_series->tiltModels = {QStringLiteral("Quartz-A")};
        auto group = AddGroup({QStringLiteral("Quartz-A"), QStringLiteral("Quartz-A")});
        LoudspeakerTableView view(&m_fixture->application, Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        const QList<QSharedPointer<Loudspeaker>> cabinets = group->GetAllLoudspeakers(false, false);
        QComboBox* combo = Editor(view, 1, Column(column));
        QVERIFY(combo);
        // Setting the index from code makes QComboBox emit currentIndexChanged but not activated,
        // so the write to the cabinet is reached without a user's click. A text that is not found
        // gives index -1, and the check on 30.0 below then fails.
        combo->setCurrentIndex(combo->findText(QStringLiteral("30 °")));
        QCOMPARE(cabinets.at(1)->GetSplayAngle(true), 30.0);
        QCOMPARE(cabinets.at(0)->GetSplayAngle(true), 20.0);
        // Both editors of the row show the new angle.
        QCOMPARE(Editor(view, 1, Column::HfAngle)->currentText(), QStringLiteral("30 °"));
        QCOMPARE(Editor(view, 1, Column::Tilt)->currentText(), QStringLiteral("30 °"));
        // A change made elsewhere reaches the editors without writing back.
        cabinets.at(0)->SetSplayAngle(10.0);
        QCOMPARE(Editor(view, 0, Column(column))->currentText(), QStringLiteral("10 °"));
        QCOMPARE(cabinets.at(0)->GetSplayAngle(true), 10.0);
    }

    void layoutSectionHidesTheAngleColumns()
    {
        m_series->hfAngle = true;
        m_series->tiltModels = {QStringLiteral("Quartz-A")};
        auto group = AddGroup({QStringLiteral("Quartz-A")});
        LoudspeakerTableView view(&m_fixture->application, Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        view.ShowLayoutSection(false);
        for (Column column : {Column::PositionX, Column::PositionY, Column::PositionZ, Column::HorizontalAngle,
                 Column::VerticalAngle, Column::Rotation, Column::HfAngle, Column::Tilt})
            QVERIFY2(view.isColumnHidden(int(column)), qPrintable(QString::number(int(column))));
        QVERIFY(!view.isColumnHidden(int(Column::Spacer)));
        QCOMPARE(view.columnWidth(int(Column::Type)), 171);
        // Hiding the section keeps the editor object: the cell still returns its combo box, which
        // is merely hidden. Showing the section again brings the same cells back, with the type
        // column going from 171 to 105 pixels to make room.
        QComboBox* tilt = Editor(view, 0, Column::Tilt);
        QVERIFY(tilt && tilt->isHidden());
        view.ShowLayoutSection(true);
        QVERIFY(!view.isColumnHidden(int(Column::HfAngle)));
        QVERIFY(!view.isColumnHidden(int(Column::Tilt)));
        QVERIFY(view.isColumnHidden(int(Column::Spacer)));
        QVERIFY(!Editor(view, 0, Column::Tilt)->isHidden());
        QCOMPARE(view.columnWidth(int(Column::Type)), 105);
    }

    // The angle editors of three cabinets (two with a tilt, one without)
    // in both looks, against their control images.
    void pictureOfTheAngleEditors_data()
    {
        // The row names also name the control images, because the test passes its current data tag
        // to the image check. Renaming a row means renaming its image.
        QTest::addColumn<bool>("dayMode");
        QTest::newRow("cabinet-angles-day") << true;
        QTest::newRow("cabinet-angles-night") << false;
    }

    void pictureOfTheAngleEditors()
    {
        QFETCH(bool, dayMode);
        const TestSupport::ControlImageFont font;
        m_toolkit.m_application.m_preferences.SetDayMode(dayMode);
        m_fixture->application.m_preferences.SetDayMode(dayMode);
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(dayMode));
        m_series->hfAngle = true;
        m_series->tiltModels = {QStringLiteral("Quartz-A")};
        auto group = AddGroup({QStringLiteral("Quartz-A"), QStringLiteral("Spinel-A"), QStringLiteral("Quartz-A")});
        LoudspeakerTableView view(&m_fixture->application, Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        // A fixed size keeps the picture comparable with its control image. At a pixel ratio of 1
        // it has 1500 x 160 = 240 000 pixels, and one in 500 of them gives the limit of 480 passed
        // to the check.
        view.setFixedSize(1500, 160);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage picture = view.grab().toImage();
        // The style sheet and the toolkit's preference outlast this test, so they are put back
        // before the comparison, whose QVERIFY2 leaves the function on a mismatch. The fixture's
        // own preference needs no reset, as init() builds a new fixture.
        qApp->setStyleSheet(QString());
        m_toolkit.m_application.m_preferences.SetDayMode(true);
        // A glyph or two may differ between font versions; a missing editor
        // or a wrong look differs in thousands of pixels.
        const QString mismatch = TestSupport::CheckControlImage(
            picture, QString::fromLatin1(QTest::currentDataTag()), 24, picture.width() * picture.height() / 500);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void aModelWithoutTiltLosesItsEditorWhenTheTypeChanges()
    {
        m_series->hfAngle = false;
        m_series->tiltModels = {QStringLiteral("Quartz-A")};
        auto group = AddGroup({QStringLiteral("Quartz-A")});
        LoudspeakerTableView view(&m_fixture->application, Trevalo::SourceGroupPointSource, nullptr);
        view.SetSourceGroup(group);
        QVERIFY(Editor(view, 0, Column::Tilt));
        auto* other = new CabinetModel(QStringLiteral("Beryl-B"), m_series.get());
        // The model is changed on the cabinet and not through the view, so the view has to notice
        // by itself. As this was the group's one cabinet with a tilt, the whole column goes along
        // with the editor.
        group->GetAllLoudspeakers(false, false).first()->SetDescriptor(other, false, false);
        QVERIFY(!Editor(view, 0, Column::Tilt));
        QVERIFY(view.isColumnHidden(int(Column::Tilt)));
    }
};

// Makes the program's main(), which runs the test class's private slots. The generated .moc file
// is included after it because the Q_OBJECT classes are defined in this .cpp, and their
// meta-object code needs those definitions first.
QTEST_MAIN(TestCabinetAngles)
#include "tst_cabinetangles.moc"
