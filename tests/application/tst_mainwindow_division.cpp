// The main window: the dock and the page beside it share the window's width
// by one rule, whatever the project holds and whatever is selected.
#include "../support/MainWindowFixture.h"
#include "Utility/UI/PageScrollArea.h"
#include "Utility/UI/SidewaysScrollArea.h"

class TestMainWindowDivision : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private:
    // The pages with the dock; the 3D plot page shows the Sources page's
    // panels and shares its division.
    static constexpr V::ViewType DockPages[] = {V::ViewSources, V::ViewAlignment, V::ViewRiggingPlot, V::ViewDevices};

    // A saved new project of a plane, a cuboid, a main array of 12 Basalt,
    // two point-source groups and a SUB array, opened again.
    bool OpenProjectOfEveryKind(const QString& name)
    {
        if (!NewProject())
            return false;
        if (!AddAPlaneAndACuboid() || !AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("Basalt"), 12)
            || !AddGroup(Trevalo::SourceGroupPointSource, QString(), 4)
            || !AddGroup(Trevalo::SourceGroupPointSource, QString(), 4)
            || !AddGroup(Trevalo::SourceGroupSubArray, QString(), 8))
            return false;
        const QString path = m_folder.filePath(name);
        if (m_application.SaveProject(path).IsError())
            return false;
        m_application.SetChanged(false);
        return !m_application.LoadProject(path, false).IsError();
    }

    // The project opened in a window of that size.
    void OpenAt(const QString& project, const QSize& size)
    {
        Pages()->setCurrentIndex(V::ViewHome);
        QVERIFY(project == QLatin1String("Arena") ? OpenArena(QStringLiteral("Division.kvpr"))
                                                  : OpenProjectOfEveryKind(QStringLiteral("Every kind.kvpr")));
        TestSupport::ResizeShown(Window(), size);
        QTRY_COMPARE(Window()->size(), size);
    }

    SourceGroupsDockWidget* Dock() const { return Window()->findChild<SourceGroupsDockWidget*>(); }

    // The selections that show each of the dock's panels: the first group
    // of each kind alone.
    QList<QList<QSharedPointer<SourceGroup_Abstract>>> Selections() const
    {
        QList<QList<QSharedPointer<SourceGroup_Abstract>>> selections;
        QSet<int> kinds;
        for (const QSharedPointer<SourceGroup_Abstract>& group : Groups()->GetSourceGroups(true, true, false, true))
        {
            if (!kinds.contains(group->GetType()))
                selections << QList<QSharedPointer<SourceGroup_Abstract>>{group};
            kinds << group->GetType();
        }
        return selections;
    }

    // What the page's own scroll areas (not those of a column inside it)
    // scroll sideways, and what of the dock's settings panel is cut at its
    // edges or scrolls sideways in a holder of its own; empty for nothing.
    QStringList Cut() const
    {
        QStringList cut;
        QWidget* page = Pages()->currentWidget();
        for (const PageScrollArea* area : page->findChildren<PageScrollArea*>())
        {
            if (area->isVisible() && area->width() * 2 > page->width() && area->horizontalScrollBar()->maximum() > 0)
                cut << QStringLiteral("the page's %1 scrolls sideways by %2 px")
                           .arg(area->objectName())
                           .arg(area->horizontalScrollBar()->maximum());
        }
        DockWidget* settings = Dock()->GetSettingsDock();
        if (!Dock()->isVisible() || !settings || !settings->isVisible() || settings->IsCollapsed())
            return cut;
        const QScrollArea* area = settings->GetScrollArea();
        if (const QString whole = TestSupport::SidewaysCut(area); !whole.isEmpty())
            cut << QStringLiteral("the dock's panel: ") + whole;
        // The rigging panel's table of pick points shows its columns whole,
        // the single pick point's load (the heaviest an array may put on
        // one point) in sight without a scroll.
        const auto* table =
            area->widget()->findChild<SidewaysScrollArea*>(QStringLiteral("frmPickPointsAndLoadHolder"));
        if (table && table->isVisible() && table->horizontalScrollBar()->maximum() > 0)
            cut << QStringLiteral("the pick points' table scrolls sideways by %1 px")
                       .arg(table->horizontalScrollBar()->maximum());
        const auto* single = area->widget()->findChild<QLabel*>(QStringLiteral("lblSingleLoad"));
        if (single && single->isVisible())
        {
            const QRect at(single->mapTo(area->viewport(), QPoint(0, 0)), single->size());
            if (at.left() < 0 || at.right() >= area->viewport()->width())
                cut << QStringLiteral("the single pick's load at %1..%2 in a viewport of %3 px")
                           .arg(at.left())
                           .arg(at.right())
                           .arg(area->viewport()->width());
        }
        return cut;
    }

    // The page shown and the selection made, once the dock and the page
    // have laid themselves out for them.
    void Settle()
    {
        for (int turn = 0; turn < 3; ++turn)
            TestSupport::EndTurn();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        (void)QTest::qWaitFor([this] { return Cut().isEmpty(); });
        for (int turn = 0; turn < 2; ++turn)
            TestSupport::EndTurn();
    }

    static void AddProjectRows(bool wide = true)
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QSize>("windowSize");
        for (const char* project : {"Arena", "Every kind"})
        {
            QTest::addRow("%s, 1 366 x 768", project) << QString::fromLatin1(project) << QSize(1366, 738);
            if (wide)
                QTest::addRow("%s, 1 920 x 1 080", project) << QString::fromLatin1(project) << QSize(1920, 1050);
        }
    }

private slots:
    void initTestCase() { ShowWindow(); }
    void cleanup() { Pages()->setCurrentIndex(V::ViewHome); }

    // On a laptop's screen and on a wide one, for Arena and for a project of
    // every kind of group on a venue of a plane and a cuboid: no page with
    // the dock scrolls sideways beside it, none of the dock's panels is cut
    // at its edge or scrolls a part of itself sideways (the rigging panel's
    // pick points' table showed its single pick column under the panel's
    // scroll bar), and the dock keeps one width on a page whatever is
    // selected (on the Rigging plot page it was 648, 480 and 420 px wide for
    // a main array, a point-source group and the SUB array, so the page
    // moved sideways at each selection).
    void theDockKeepsItsWidthAndEveryPartWhole_data() { AddProjectRows(); }
    void theDockKeepsItsWidthAndEveryPartWhole()
    {
        QFETCH(QString, project);
        QFETCH(QSize, windowSize);
        OpenAt(project, windowSize);
        if (QTest::currentTestFailed())
            return;
        const auto selections = Selections();
        QVERIFY(selections.size() >= 3);
        const QString look =
            m_application.GetPreferences()->IsDayMode() ? QStringLiteral("day") : QStringLiteral("night");
        QStringList faults;
        for (const V::ViewType page : DockPages)
        {
            QMap<int, QStringList> widths;
            for (int selection = 0; selection < selections.size(); ++selection)
            {
                Groups()->SetSelectedSources(selections.at(selection));
                Pages()->setCurrentIndex(page);
                QVERIFY(QTest::qWaitForWindowExposed(Window()));
                QTRY_VERIFY(Dock()->isVisible());
                Settle();
                const QString selected = selections.at(selection).size() == 1
                    ? selections.at(selection).first()->GetName()
                    : QStringLiteral("every group");
                widths[Dock()->width()] << selected;
                for (const QString& cut : Cut())
                    faults << QStringLiteral("page %1, %2 selected, the dock %3 px: %4")
                                  .arg(int(page))
                                  .arg(selected)
                                  .arg(Dock()->width())
                                  .arg(cut);
                QString name = QStringLiteral("division-%1-page%2-%3-%4x%5-%6.png")
                                   .arg(project)
                                   .arg(int(page))
                                   .arg(selection)
                                   .arg(windowSize.width())
                                   .arg(windowSize.height())
                                   .arg(look);
                name.replace(QLatin1Char(' '), QLatin1Char('-'));
                QVERIFY(Window()->grab().save(TestSupport::ReviewPicture(name)));
            }
            if (widths.size() > 1)
            {
                QStringList told;
                for (auto it = widths.cbegin(); it != widths.cend(); ++it)
                    told << QStringLiteral("%1 px for %2").arg(it.key()).arg(it.value().join(QStringLiteral(", ")));
                faults << QStringLiteral("page %1: the dock %2").arg(int(page)).arg(told.join(QStringLiteral("; ")));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A resize away and back leaves each page's division where it was.
    void aResizeAwayAndBackKeepsTheDivision_data() { AddProjectRows(/*wide=*/false); }
    void aResizeAwayAndBackKeepsTheDivision()
    {
        QFETCH(QString, project);
        QFETCH(QSize, windowSize);
        OpenAt(project, windowSize);
        if (QTest::currentTestFailed())
            return;
        Groups()->SetSelectedSources(Selections().first());
        QSplitter* splitter = Window()->GetMainSplitter();
        QStringList faults;
        for (const V::ViewType page : DockPages)
        {
            Pages()->setCurrentIndex(page);
            QTRY_VERIFY(Dock()->isVisible());
            Settle();
            const QList<int> before = splitter->sizes();
            const QSize away(Window()->minimumWidth(), windowSize.height() - 100);
            TestSupport::ResizeShown(Window(), away);
            QTRY_COMPARE(Window()->size(), away);
            Settle();
            TestSupport::ResizeShown(Window(), windowSize);
            QTRY_COMPARE(Window()->size(), windowSize);
            Settle();
            if (splitter->sizes() != before)
                faults << QStringLiteral("page %1: the dock %2 px before, %3 px after")
                              .arg(int(page))
                              .arg(before.value(splitter->indexOf(Dock())))
                              .arg(Dock()->width());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplication<TestMainWindowDivision>(argc, argv, TREVALO_PLUGIN_DIR);
}

#include "tst_mainwindow_division.moc"
