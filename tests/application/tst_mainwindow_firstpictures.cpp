// The main window's first picture of each page after a start on the
// example project, on a laptop's screen: run apart, once started by day and
// once by night, in a program that has shown no page yet.
#include "../support/MainWindowFixture.h"
#include "Utility/UI/PageScrollArea.h"

namespace
{
// The project the program starts on, named on its command line: a copy of
// the example project unless a run names a project of its own.
QString StartProject()
{
    if (const QString named = qEnvironmentVariable("TREVALO_TEST_START_PROJECT"); !named.isEmpty())
        return named;
    static QTemporaryDir folder;
    static const QString path = TestSupport::CopyOfExampleProject(folder, QStringLiteral("First pictures.kvpr"));
    return path;
}
} // namespace

class TestMainWindowFirstPictures : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private:
    QImage Picture() const { return Window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // How far the shown page's own scroll areas (not those of a column
    // inside it) scroll sideways, and where they were scrolled to.
    QString ScrolledSideways() const
    {
        QWidget* page = Pages()->currentWidget();
        QStringList scrolled;
        for (const PageScrollArea* area : page->findChildren<PageScrollArea*>())
        {
            const QScrollBar* bar = area->horizontalScrollBar();
            if (area->isVisible() && area->width() * 2 > page->width() && bar->maximum() > 0)
                scrolled << QStringLiteral("%1 scrolls sideways by %2 px, at %3")
                                .arg(area->objectName())
                                .arg(bar->maximum())
                                .arg(bar->value());
        }
        return scrolled.join(QStringLiteral(", "));
    }

    // Shows every page from the one after Home on, and Home last, then
    // resizes the window away and back, shows each again and asks its
    // layouts again: where a page's first picture is not that picture, or
    // a page is wider than its room, the fault, named after what came
    // before (a start, an open).
    QStringList FirstPicturesFaults(const QString& after)
    {
        const QSize shown = Window()->size();
        const QString look = qEnvironmentVariable("TREVALO_TEST_START_LOOK");
        QList<int> pages;
        for (int page = 1; page <= Pages()->count(); ++page)
            pages << page % Pages()->count();
        QStringList faults;
        QMap<int, QImage> first;
        for (const int page : qAsConst(pages))
        {
            if (!ShowSettled(page))
                return {QStringLiteral("after %1, page %2 did not settle").arg(after).arg(page)};
            first.insert(page, Picture());
            // Nor is any page wider than its room: the dock gives way.
            if (const QString scrolled = ScrolledSideways(); !scrolled.isEmpty())
                faults << QStringLiteral("after %1, %2: %3").arg(after, Pages()->widget(page)->objectName(), scrolled);
        }
        TestSupport::ResizeShown(Window(), shown - QSize(200, 100));
        if (!QTest::qWaitFor([&] { return Window()->size() == shown - QSize(200, 100); }))
            return faults << QStringLiteral("after %1, the window kept its size").arg(after);
        TestSupport::ResizeShown(Window(), shown);
        if (!QTest::qWaitFor([&] { return Window()->size() == shown; }))
            return faults << QStringLiteral("after %1, the window kept the smaller size").arg(after);
        for (const int page : qAsConst(pages))
        {
            if (!ShowSettled(page))
                return faults << QStringLiteral("after %1, page %2 did not settle again").arg(after).arg(page);
            for (QLayout* layout : Window()->findChildren<QLayout*>())
                layout->invalidate();
            for (int turn = 0; turn < 3; ++turn)
                TestSupport::EndTurn();
            const QImage relaid = Picture();
            QImage marked;
            const double share = ShareDiffering(first.value(page), relaid, &marked);
            if (share == 0.0)
                continue;
            QString name = QStringLiteral("%1-%2-after-%3")
                               .arg(Pages()->widget(page)->objectName(), look.isEmpty() ? "started" : look, after);
            name.replace(QLatin1Char(' '), QLatin1Char('-'));
            (void)first.value(page).save(TestSupport::ReviewPicture(name + QStringLiteral("-first.png")));
            (void)relaid.save(TestSupport::ReviewPicture(name + QStringLiteral("-relaid.png")));
            (void)marked.save(TestSupport::ReviewPicture(name + QStringLiteral("-differing.png")));
            faults << QStringLiteral("after %1, %2: %3 differing pixels (%4-*.png in %5)")
                          .arg(after, Pages()->widget(page)->objectName())
                          .arg(qRound(share * relaid.width() * relaid.height()))
                          .arg(name, TestSupport::ReviewPictureFolder());
        }
        return faults;
    }

private slots:
    void initTestCase() { ShowWindow(); }

    // Writes the project a later run starts on, where a run names its
    // file: a plane and a cuboid, two main arrays of 12 Basalt, two
    // point-source groups and a SUB array, the first main array selected.
    void writeTheProjectOfEveryKind()
    {
        const QString path = qEnvironmentVariable("TREVALO_TEST_WRITE_PROJECT");
        if (path.isEmpty())
            QFAIL("TREVALO_TEST_WRITE_PROJECT names no file to write the project to");
        m_application.SetChanged(false);
        QVERIFY(!m_application.NewProject().IsError());
        QVERIFY(AddAPlaneAndACuboid());
        const QSharedPointer<SourceGroup_Abstract> first =
            AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("Basalt"), 12);
        QVERIFY(first);
        QVERIFY(AddGroup(Trevalo::SourceGroupMainArray, QStringLiteral("Basalt"), 12));
        QVERIFY(AddGroup(Trevalo::SourceGroupPointSource, QString(), 4));
        QVERIFY(AddGroup(Trevalo::SourceGroupPointSource, QString(), 4));
        QVERIFY(AddGroup(Trevalo::SourceGroupSubArray, QString(), 8));
        Groups()->SetSelectedSources({first});
        QFile::remove(path);
        QVERIFY(!m_application.SaveProject(path).IsError());
        QVERIFY(QFileInfo(path).isFile());
    }

    // On a 1 366 x 768 screen (and on a 1 920 x 1 080 one) the first
    // picture of every page after a start, and after File > Open of the
    // example project in that window then,
    // is the picture the page shows once every page has been shown and the
    // window has laid itself out anew (resized away and back, its layouts
    // asked again), pixel for pixel, in the look the program started with.
    // The Sources page showed the dock as wide as that page alone allowed,
    // and the Alignment page, which shares its division of the window and
    // needs more width, took the rest from the dock on its first show: from
    // then on both pages lay over by those pixels.
    void everyPagesFirstPictureIsItsPictureAfterARelayout()
    {
        const QScreen* screen = Window()->windowHandle()->screen();
        // The screen the run names (width x height x depth).
        const QStringList named = qEnvironmentVariable("TREVALO_TEST_SCREEN").split(QLatin1Char('x'));
        QCOMPARE(named.size(), 3);
        QCOMPARE(screen->size(), QSize(named.at(0).toInt(), named.at(1).toInt()));
        const QSize shown = Window()->size();
        QCOMPARE(shown, screen->availableGeometry().size());
        const QString look = qEnvironmentVariable("TREVALO_TEST_START_LOOK");
        QCOMPARE(m_application.GetPreferences()->IsDayMode(), look == QLatin1String("day"));
        QCOMPARE(QFileInfo(m_application.GetCurrentFile()), QFileInfo(StartProject()));
        QTRY_VERIFY(!Window()->IsPreparingHiddenDiagrams());
        QCOMPARE(Pages()->currentIndex(), int(V::ViewHome));
        QStringList faults = FirstPicturesFaults(QStringLiteral("the start"));
        // The example project opened in the window from Home, as File >
        // Open reads it: its pages' first pictures are final as well.
        QCOMPARE(Pages()->currentIndex(), int(V::ViewHome));
        const QString opened = TestSupport::CopyOfExampleProject(m_folder, QStringLiteral("Opened.kvpr"));
        m_application.SetChanged(false);
        QVERIFY(!m_application.LoadProject(opened, false).IsError());
        QTRY_VERIFY(!Window()->IsPreparingHiddenDiagrams());
        QCOMPARE(Window()->size(), shown);
        faults << FirstPicturesFaults(QStringLiteral("an open"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv)
{
    return TestSupport::RunWithApplicationOn<TestMainWindowFirstPictures>(
        argc, argv, TREVALO_PLUGIN_DIR, StartProject());
}

#include "tst_mainwindow_firstpictures.moc"
