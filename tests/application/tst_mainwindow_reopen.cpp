// The main window after an open over a project in a running window: every
// page shows what the program started on that file shows, its lists,
// fields, tables and the diagrams' results included.
#include "../support/MainWindowFixture.h"
#include "../support/TableEditors.h"

#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include <algorithm>

namespace
{
// A widget's place among its parents, by object name where it has one.
QString PlaceOf(const QWidget* widget, const QWidget* root)
{
    QStringList path;
    for (const QWidget* at = widget; at && at != root; at = at->parentWidget())
        path.prepend(
            at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : at->objectName());
    return path.join(QLatin1Char('/'));
}

QString ModelText(const QAbstractItemModel* model)
{
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
    {
        QStringList line;
        for (int column = 0; column < model->columnCount(); ++column)
            line << model->index(row, column).data(Qt::DisplayRole).toString();
        cells << line.join(QLatin1Char('|'));
    }
    return cells.join(QLatin1Char(';'));
}

QString Rounded(double value)
{
    return QString::number(value, 'f', 1);
}

// The diagrams' results as numbers: the arrival times' bars and the phase
// responses' curves.
QStringList DiagramData(const QWidget* root)
{
    QStringList data;
    for (const ArrivalTimesViewDiagramWidget* diagram : root->findChildren<ArrivalTimesViewDiagramWidget*>())
    {
        if (!diagram->isVisible())
            continue;
        QStringList bars;
        for (const ArrivalTimesViewDiagramWidget::Curve& curve : diagram->GetData())
        {
            QStringList one;
            for (auto bar = curve.cbegin(); bar != curve.cend(); ++bar)
                one << Rounded(bar.key()) + QLatin1Char('=') + Rounded(bar.value());
            bars << one.join(QLatin1Char(','));
        }
        data << QStringLiteral("arrival times: ") + bars.join(QLatin1Char(' '));
    }
    for (const SubArrayPhaseResponseDiagramWidget* diagram : root->findChildren<SubArrayPhaseResponseDiagramWidget*>())
    {
        if (!diagram->isVisible())
            continue;
        for (const QList<MeasurementData>& curve : {diagram->GetSourceData(), diagram->GetSubArrayData()})
        {
            QStringList points;
            for (const MeasurementData& point : curve)
                points << Rounded(point.point().x()) + QLatin1Char('=') + Rounded(point.value().arg());
            data << QStringLiteral("phase: ") + points.join(QLatin1Char(','));
        }
    }
    return data;
}
} // namespace

class TestMainWindowReopen : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private:
    // Per page: what its shown widgets say, sorted, and its diagrams' data.
    QList<QStringList> m_atStart;

    // What the page and the dock beside it show, once the diagrams have
    // their results.
    QStringList ShownOnPage(int page)
    {
        if (!ShowPageForTheTextSweep(page) || !DiagramsHaveTheirResults(Window(), Groups())
            || !QTest::qWaitFor([this] { return TestSupport::ShownTablesHaveTheirEditors(Window()); }))
            return {QStringLiteral("page %1 did not settle").arg(page)};
        QStringList shown = ShownUnder(Pages()->currentWidget());
        for (QWidget* dock : Window()->findChildren<SourceGroupsDockWidget*>())
        {
            if (dock->isVisible())
                shown << ShownUnder(dock);
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // The dock's panel of each group in turn, on the Sources page.
    QStringList ShownInEveryPanel()
    {
        QStringList shown;
        Pages()->setCurrentIndex(V::ViewSources);
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            Groups()->SetSelectedSources({group});
            UnfoldSections();
            TestSupport::EndTurn();
            if (!QTest::qWaitFor([this] { return TestSupport::ShownTablesHaveTheirEditors(Window()); }))
                shown << group->GetName() + QStringLiteral(": the tables did not open their editors");
            for (QWidget* dock : Window()->findChildren<SourceGroupsDockWidget*>())
            {
                for (const QString& line : ShownUnder(dock))
                    shown << group->GetName() + QStringLiteral(": ") + line;
            }
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    static QStringList ShownUnder(const QWidget* root)
    {
        QStringList shown;
        for (const QWidget* widget : root->findChildren<QWidget*>())
        {
            if (!widget->isVisible())
                continue;
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                text = label->text();
            else if (const auto* line = qobject_cast<const QLineEdit*>(widget))
                text = line->text();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                text = button->text() + (button->isChecked() ? QStringLiteral(" [x]") : QString());
            else if (const auto* box = qobject_cast<const QComboBox*>(widget))
            {
                QStringList items;
                for (int i = 0; i < box->count(); ++i)
                    items << box->itemText(i);
                text = items.join(QLatin1Char('|')) + QStringLiteral(" @") + box->currentText();
            }
            else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
                text = spin->text();
            else if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
                text = edit->toPlainText();
            else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
                text = plain->toPlainText();
            else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
                text = view->model() ? ModelText(view->model()) : QString();
            else
                continue;
            shown << PlaceOf(widget, root) + QStringLiteral(": ") + text;
        }
        shown << DiagramData(root);
        return shown;
    }

    QList<QStringList> ShownOnEveryPage()
    {
        QList<QStringList> pages;
        for (int page = 0; page < Pages()->count(); ++page)
            pages << ShownOnPage(page);
        pages << ShownInEveryPanel();
        Pages()->setCurrentIndex(V::ViewHome);
        return pages;
    }

    // The lines one list holds and the other does not.
    static QString Difference(const QStringList& expected, const QStringList& shown)
    {
        QStringList only;
        for (const QString& line : expected)
            if (!shown.contains(line))
                only << QStringLiteral("  at start only: ") + line.right(200);
        for (const QString& line : shown)
            if (!expected.contains(line))
                only << QStringLiteral("  after the open only: ") + line.right(200);
        return only.join(QLatin1Char('\n'));
    }

private slots:
    // The pages as the start on the file left them, in the window's size
    // of the opens below.
    void initTestCase()
    {
        ShowWindow();
        QVERIFY(m_application.GetCurrentFile().endsWith(QLatin1String("/Arena.kvpr")));
        QVERIFY(!Groups()->GetPointSourceGroups(true).isEmpty());
        TestSupport::ResizeShown(Window(), 1400, 850);
        m_atStart = ShownOnEveryPage();

        QCOMPARE(m_atStart.size(), Pages()->count() + 1);
    }

    // The page shown while the file is read matters: a shown diagram
    // calculates on the way, a hidden one only once it is shown.
    void anOpenLeavesEveryPageAsAStartDoes_data()
    {
        QTest::addColumn<bool>("newFirst");
        QTest::addColumn<int>("pageDuringOpen");
        for (const bool newFirst : {false, true})
        {
            for (int page = 0; page < Pages()->count(); ++page)
                QTest::addRow("%s, page %d shown", newFirst ? "New, then Open" : "Open over the project", page)
                    << newFirst << page;
        }
    }

    void anOpenLeavesEveryPageAsAStartDoes()
    {
        QFETCH(bool, newFirst);
        QFETCH(int, pageDuringOpen);
        Pages()->setCurrentIndex(pageDuringOpen);
        QVERIFY(DiagramsHaveTheirResults(Window(), Groups()));
        if (newFirst)
        {
            QVERIFY(NewProject());
            Pages()->setCurrentIndex(pageDuringOpen);
            QVERIFY(DiagramsHaveTheirResults(Window(), Groups()));
        }
        // The same bytes under the same name, as the start read them.
        QVERIFY(OpenArena(QStringLiteral("Arena.kvpr")));
        // Once the project the open replaced is let go of, too.
        TestSupport::EndTurn();
        QTRY_VERIFY(!m_application.HoldsAKeptCopy());
        const QList<QStringList> shown = ShownOnEveryPage();
        QCOMPARE(shown.size(), m_atStart.size());
        QStringList differing;
        for (int page = 0; page < shown.size(); ++page)
        {
            if (shown.at(page) != m_atStart.at(page))
                differing
                    << QStringLiteral("page %1:\n%2").arg(page).arg(Difference(m_atStart.at(page), shown.at(page)));
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
    }

    // After an open the layout fields of the SUB arrays and point-source
    // groups show the layout their cabinets stand in: "Apply layout" at
    // once moves no cabinet.
    void layoutFieldsShowWhereTheCabinetsStand()
    {
        QVERIFY(OpenArena(QStringLiteral("Arena.kvpr")));
        Pages()->setCurrentIndex(V::ViewSources);
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        for (const QSharedPointer<PointSourceGroup>& group : Groups()->GetPointSourceGroups(true))
            groups << group;
        const int pointSourceGroups = groups.size();
        for (const QSharedPointer<SubArray>& group : Groups()->GetSubArrays(true))
            groups << group;
        QVERIFY(pointSourceGroups > 0 && groups.size() > pointSourceGroups);
        for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
        {
            Groups()->SetSelectedSources({group});
            TestSupport::EndTurn();
            const char* name =
                group->GetType() == Trevalo::SourceGroupSubArray ? "pbApplyCabinetLayout" : "pbApplyLayout";
            QAbstractButton* apply = nullptr;
            for (QAbstractButton* button : Window()->findChildren<QAbstractButton*>(QLatin1String(name)))
                apply = button->isVisible() ? button : apply;
            QVERIFY2(apply, name);
            QList<Point> before;
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(false, false))
                before << cabinet->GetMountingPoint();
            apply->click();
            QList<Point> after;
            for (const QSharedPointer<Loudspeaker>& cabinet : group->GetAllLoudspeakers(false, false))
                after << cabinet->GetMountingPoint();
            QCOMPARE(after.size(), before.size());
            for (int i = 0; i < after.size(); ++i)
                QVERIFY2((after.at(i) - before.at(i)).Length() < 1e-3,
                    qPrintable(QStringLiteral("%1, cabinet %2: (%3, %4, %5) moved to (%6, %7, %8)")
                                   .arg(group->GetName())
                                   .arg(i + 1)
                                   .arg(before.at(i).x())
                                   .arg(before.at(i).y())
                                   .arg(before.at(i).z())
                                   .arg(after.at(i).x())
                                   .arg(after.at(i).y())
                                   .arg(after.at(i).z())));
        }
        m_application.SetChanged(false);
    }
};

// The program starts on a copy of the example named on its command line,
// as a user starts it on a file: the pages it shows then are the ones an
// open must leave.
int main(int argc, char** argv)
{
    const QStringList arguments = TestSupport::SettleStart(argc, argv);
    PluginProvider::GetInstance()->SetPluginDirectory(QStringLiteral(TREVALO_PLUGIN_DIR));
    QTemporaryDir folder;
    const QByteArray file = QFile::encodeName(TestSupport::CopyOfExampleProject(folder, QStringLiteral("Arena.kvpr")));
    QByteArray program(argv[0]);
    QByteArray named(file);
    char* applicationArguments[] = {program.data(), named.data(), nullptr};
    int applicationArgumentCount = 2;
    ApplicationUi ui;
    Application application(applicationArgumentCount, applicationArguments);
    TestMainWindowReopen test(application);
    return QTest::qExec(&test, arguments);
}

#include "tst_mainwindow_reopen.moc"
