#include "VenueEditorFixture.h"
#include "VenueState.h"
#include "../widgets/WidgetTestSupport.h"
#include "Venue/UI/VenueView.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// The project file's save and open of a venue of thousands of planes, held
// by the turns their progress gives the window: the venue is written and
// read in parts of a fixed number of elements, a turn after each part but
// the last and none without a part, whatever is selected, and the open's
// turns show no venue half read; a Cancel in a turn ends the save with the
// old file as it was and nothing beside it, and the open at once.
class TestVenueLargeFiles : public QObject
{
    Q_OBJECT

private:
    static constexpr int Planes = 3000;
    static constexpr int Part = VenueManager::ElementsPerFilePart;

    TestSupport::ToolkitFixture m_toolkit;
    QTemporaryDir m_folder;

    // The venue page over the fixture's venue, shown, as a save from the
    // program finds it.
    static std::unique_ptr<VenueView> ShownPage(TestSupport::VenueEditorFixture& fixture)
    {
        auto page = std::make_unique<VenueView>(&fixture.project.application, nullptr);
        page->SetupUi();
        page->resize(1400, 900);
        page->Reset();
        page->show();
        return page;
    }

    static void AddPlanes(
        TestSupport::VenueEditorFixture& fixture, int planes, const QString& name = QStringLiteral("Plane"))
    {
        for (int i = 0; i < planes; ++i)
            fixture.AddPlane(QStringLiteral("%1 %2").arg(name).arg(i),
                {Point(0, i, 0), Point(1, i, 0), Point(1, i + 0.5, 0), Point(0, i + 0.5, 0)});
    }

    static void Select(TestSupport::VenueEditorFixture& fixture, VenueView& page, const QString& selection)
    {
        const QList<RoomObject*> elements = fixture.Venue()->GetRoomObjects(false, false);
        if (selection == QLatin1String("all"))
            page.SelectAll();
        else if (selection == QLatin1String("a tenth"))
            page.OnMultiSelection(elements.mid(0, int(elements.size()) / 10));
    }

    static qint64 Written() { return VenueManager::Counts().elementsWritten; }
    static qint64 Read() { return VenueManager::Counts().elementsRead; }

    // The elements done between the turns the progress gave while the
    // venue was under way (after its first element, before its last), from
    // the count at each turn.
    static QList<qint64> PartsBetweenTurns(const QList<qint64>& atTurns, qint64 start, qint64 elements)
    {
        QList<qint64> parts;
        qint64 last = start;
        for (const qint64 done : atTurns)
        {
            if (done > start && done < start + elements)
            {
                parts << done - last;
                last = done;
            }
        }
        return parts;
    }

    // The parts a venue of Planes elements is done in, between its turns.
    static QList<qint64> WholeParts()
    {
        QList<qint64> parts;
        for (int i = 0; i < (Planes - 1) / Part; ++i)
            parts << Part;
        return parts;
    }

    static QString Text(const QList<qint64>& parts)
    {
        QStringList texts;
        for (const qint64 part : parts)
            texts << QString::number(part);
        return QStringLiteral("%1 turns: %2").arg(parts.size()).arg(texts.join(QLatin1Char(' ')));
    }

    static QByteArray Digest(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    // What a save left beside the project besides the file itself.
    static QStringList LeftBeside(const QString& path)
    {
        const QFileInfo info(path);
        return info.absoluteDir().entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        qRegisterMetaType<QList<RoomObject*>>();
        TestSupport::KeepSettingsIn(m_folder, QStringLiteral("tst_venuelargefiles"));
    }

    void init() { QSettings().clear(); }

    // A save writes the venue in parts, a turn after each but the last,
    // whatever is selected; the open of the file reads it in parts of the
    // same size, the venue empty at each turn, and the venue read is the
    // one saved.
    void aSaveAndAnOpenTakeATurnAfterEachPart_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::newRow("nothing selected") << QStringLiteral("nothing");
        QTest::newRow("all selected") << QStringLiteral("all");
        QTest::newRow("a tenth selected") << QStringLiteral("a tenth");
    }

    void aSaveAndAnOpenTakeATurnAfterEachPart()
    {
        QFETCH(QString, selection);
        const QString path = m_folder.filePath(QStringLiteral("large.kvpr"));
        QFile::remove(path);
        QString saved;
        {
            TestSupport::VenueEditorFixture fixture;
            AddPlanes(fixture, Planes);
            std::unique_ptr<VenueView> page = ShownPage(fixture);
            // In venue coordinates, as the open gives it.
            saved = TestSupport::VenueState(*fixture.Venue());
            Select(fixture, *page, selection);
            QList<qint64> atTurns;
            fixture.project.application.m_progressShown = [&atTurns](int) { atTurns << Written(); };
            const qint64 before = Written();
            const Trevalo::ReturnData result = fixture.project.project.WriteToFile(path);
            QVERIFY2(result.IsSuccess(), qPrintable(result.message));
            QCOMPARE(Written() - before, qint64(Planes));
            const QList<qint64> parts = PartsBetweenTurns(atTurns, before, Planes);
            QCOMPARE(Text(parts), Text(WholeParts()));
        }
        TestSupport::VenueEditorFixture opened;
        QList<qint64> atTurns;
        // What a paint or a copy for background work would find there.
        QSet<int> venueSizes;
        opened.project.application.m_progressShown = [&atTurns, &venueSizes, &opened](int) {
            atTurns << Read();
            venueSizes << opened.Venue()->GetRoomObjectCount(false);
        };
        const qint64 before = Read();
        const Trevalo::ReturnData result = opened.project.project.ReadDatabaseFile(path);
        QVERIFY2(!result.IsError(), qPrintable(result.message));
        QCOMPARE(Read() - before, qint64(Planes));
        QList<int> halfRead = (venueSizes - QSet<int>{0, Planes}).values();
        std::sort(halfRead.begin(), halfRead.end());
        QCOMPARE(Text(QList<qint64>(halfRead.cbegin(), halfRead.cend())), Text({}));
        QCOMPARE(Text(PartsBetweenTurns(atTurns, before, Planes)), Text(WholeParts()));
        QCOMPARE(opened.Venue()->GetRoomObjectCount(false), Planes);
        QCOMPARE(TestSupport::VenueState(*opened.Venue()), saved);
    }

    // A Cancel taken in a turn between the venue's parts: the save stops
    // there, the file it replaces stays as it was (or none is made) and
    // nothing is left beside it; the open stops there too.
    void aCancelBetweenTheVenuesPartsStopsThere_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("checksBeforeTheCancel");
        QTest::newRow("a save over a file") << QStringLiteral("save over") << 2;
        QTest::newRow("a save of a new file") << QStringLiteral("save new") << 0;
        QTest::newRow("an open") << QStringLiteral("open") << 3;
    }

    void aCancelBetweenTheVenuesPartsStopsThere()
    {
        QFETCH(QString, operation);
        QFETCH(int, checksBeforeTheCancel);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Cancelled.kvpr"));
        TestSupport::VenueEditorFixture fixture;
        if (operation != QLatin1String("save new"))
        {
            AddPlanes(fixture, operation == QLatin1String("open") ? Planes : 1);
            QVERIFY(fixture.project.project.WriteToFile(path).IsSuccess());
        }
        const QByteArray before = Digest(path);
        const qint64 writtenBefore = Written();
        const qint64 readBefore = Read();
        Trevalo::ReturnData result;
        if (operation == QLatin1String("open"))
        {
            TestSupport::VenueEditorFixture opened;
            // As the program's open offers it.
            opened.project.application.SetProgressCancellable(true);
            opened.project.application.m_cancelProgressAfter = checksBeforeTheCancel;
            result = opened.project.project.ReadDatabaseFile(path);
            QCOMPARE(Read() - readBefore, qint64((checksBeforeTheCancel + 1) * Part));
            QVERIFY2(result.message.contains(QStringLiteral("The open was cancelled")), qPrintable(result.message));
        }
        else
        {
            AddPlanes(fixture, Planes, QStringLiteral("New"));
            fixture.project.application.m_cancelProgressAfter = checksBeforeTheCancel;
            result = fixture.project.project.WriteToFile(path);
            QCOMPARE(Written() - writtenBefore, qint64((checksBeforeTheCancel + 1) * Part));
            QVERIFY2(result.message.contains(QStringLiteral("The save was cancelled")), qPrintable(result.message));
            QVERIFY(!fixture.project.application.m_progressCancellable);
        }
        QCOMPARE(result.code, int(Trevalo::ReturnCancelled));
        QCOMPARE(Digest(path), before);
        QCOMPARE(QFileInfo::exists(path), operation != QLatin1String("save new"));
        QCOMPARE(LeftBeside(path), QStringList());
    }
};

QTEST_MAIN(TestVenueLargeFiles)
#include "tst_venuelargefiles.moc"
