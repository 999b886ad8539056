#include "Utility/Data/CalculationPool.h"
#include "../projectfile/ProjectFileFixture.h"
#include "XmlFileTestSupport.h"

#include "Project/Controller/ProjectXmlFile.h"
#include "Utility/Controller/NextTurn.h"
#include "../support/NextTurns.h"
#include "Project/Data/ProjectInfo.h"
#include "Application/Controller/ViewManager.h"
#include "Project/Data/TrevaloProjectProgress.h"
#include "Utility/Controller/OutsideText.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QAbstractEventDispatcher>
#include <QDomDocument>
#include <QEventLoop>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

using TestSupport::ProjectFixture;
using TestSupport::WriteAll;

namespace
{

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stalls plane, a disabled balcony and a mixing desk.
void FillVenue(ProjectFixture& fixture)
{
    VenueManager* venue = fixture.project.GetVenueManager();
    const QSharedPointer<ProjectServiceProvider_Interface> services = fixture.project.GetProjectServiceProvider();
    auto* stalls = new TrapezoidalPlane(&fixture.application, services);
    stalls->SetName(QStringLiteral("Parkett Süd – 観客席"));
    stalls->SetPoints({Point(0, 15.5, 0), Point(20, 15.5, 1.25), Point(20, 0, 1.25), Point(0, 0, 0)});
    stalls->SetListenerHeight(1.2);
    stalls->SetOrigin(Point(-3.5, 2.0, 0.0));
    venue->AddRoomObject(stalls);
    auto* balcony = new TrapezoidalPlane(&fixture.application, services);
    balcony->SetName(QStringLiteral("Balcony"));
    balcony->SetEnabled(false);
    balcony->SetPoints({Point(0, 4, 5), Point(10, 4, 6), Point(10, 0, 6), Point(0, 0, 5)});
    venue->AddRoomObject(balcony);
    auto* desk = new Cuboid(&fixture.application, services);
    desk->SetName(QStringLiteral("FOH desk"));
    desk->SetLength(2.0);
    desk->SetWidth(1.0);
    desk->SetHeight(1.1);
    desk->SetRotationZ(12.5);
    venue->AddRoomObject(desk);
    venue->RecalculateRoomObjectsOrder();
}

} // namespace

class tst_VenueFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString VenueFile(const QString& name, const QByteArray& venueElement, const QByteArray& version = "10.14.1")
    {
        const QString path = m_dir.filePath(name);
        WriteAll(path, "<!DOCTYPE Trevalo>\n<Trevalo Version=\"" + version + "\">\n" + venueElement + "\n</Trevalo>\n");
        return path;
    }

private slots:
    void exportImportExportGivesTheSameText()
    {
        ProjectFixture fixture;
        fixture.project.SetName(QStringLiteral("Konzerthaus Zürich"));
        fixture.project.SetAuthor(QStringLiteral("Jürgen Øster"));
        fixture.project.SetComments(QStringLiteral("Première – line 1\nline 2"));
        FillVenue(fixture);
        const QString first = m_dir.filePath(QStringLiteral("first.kvjxv"));
        const QString second = m_dir.filePath(QStringLiteral("second.kvjxv"));
        QCOMPARE(fixture.project.WriteVenueFile(first), 0);

        const QByteArray text = ReadAll(first);
        QVERIFY2(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Trevalo>\n"),
            text.left(300).constData());
        QVERIFY(text.contains(QStringLiteral("Parkett Süd – 観客席").toUtf8()));
        QVERIFY(text.contains(QStringLiteral("Jürgen Øster").toUtf8()));

        QSignalSpy reset(&fixture.project, &TrevaloProject::VenueReset);
        QCOMPARE(fixture.project.ReadVenueFile(first), 0);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()),
            QStringList(
                {QStringLiteral("Parkett Süd – 観客席"), QStringLiteral("Balcony"), QStringLiteral("FOH desk")}));
        QCOMPARE(fixture.project.WriteVenueFile(second), 0);
        QCOMPARE(ReadAll(second), text);

        // Into another project: the same elements in the same order.
        ProjectFixture other;
        QCOMPARE(other.project.ReadVenueFile(first), 0);
        QCOMPARE(TestSupport::RoomObjectNames(other.project.GetVenueManager()),
            TestSupport::RoomObjectNames(fixture.project.GetVenueManager()));
        auto* stalls =
            qobject_cast<TrapezoidalPlane*>(other.project.GetVenueManager()->GetRoomObjects(false, false).first());
        QVERIFY(stalls);
        // Corners in the plane's own frame, origin on the front edge.
        QCOMPARE(stalls->GetPoints().at(2).y(), -7.75);
        QCOMPARE(stalls->GetPoints().at(1).z(), 1.25);
        QCOMPARE(stalls->GetListenerHeight(), 1.2);
        QCOMPARE(other.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
        QVERIFY(
            other.application.m_operatingStates.contains(ApplicationExtended_Interface::OperatingStateImportingVenue));
    }

    void orderFollowsTheVenueVersion_data()
    {
        QTest::addColumn<QByteArray>("versionAttribute");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("version 9 restores the order indexes")
            << QByteArray(" Version=\"9\"") << QStringList{"B", "C", "A"};
        QTest::newRow("no version keeps the list order") << QByteArray() << QStringList{"A", "B", "C"};
    }

    void orderFollowsTheVenueVersion()
    {
        QFETCH(QByteArray, versionAttribute);
        QFETCH(QStringList, names);
        QByteArray objects;
        const QList<QPair<QByteArray, int>> elements{{"A", 2}, {"B", 0}, {"C", 1}};
        for (const auto& element : elements)
        {
            objects += "<RoomObject Shape=\"1\" Type=\"1\" PlaneType=\"1\" Name=\"" + element.first + "\" OrderIndex=\""
                + QByteArray::number(element.second) + "\"/>";
        }
        const QString path =
            VenueFile(QStringLiteral("order.kvjxv"), "<Venue" + versionAttribute + ">" + objects + "</Venue>");
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadVenueFile(path), 0);
        QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()), names);
        QList<int> indexes;
        for (RoomObject* object : fixture.project.GetVenueManager()->GetRoomObjects(false, false))
            indexes.append(object->GetOrderIndex());
        // Position 0 holds the venue's multiselection object.
        QCOMPARE(indexes, QList<int>({1, 2, 3}));
    }

    void olderProgramVersionIsReported_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<bool>("older");
        QTest::newRow("9.4 asks the user to check") << QByteArray("9.4") << false << true;
        QTest::newRow("9.4 in batch mode shows no box") << QByteArray("9.4") << true << true;
        QTest::newRow("10.14.1 is current") << QByteArray("10.14.1") << false << false;
    }

    void olderProgramVersionIsReported()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, batch);
        QFETCH(bool, older);
        const QString path = VenueFile(QStringLiteral("older.kvjxv"), "<Venue Version=\"9\"/>", version);
        ProjectFixture fixture;
        fixture.application.SetBatchMode(batch);
        if (batch)
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("older version of Trevalo \\(V9\\.4\\)")));
        QCOMPARE(fixture.project.ReadVenueFile(path), 0);
        QCOMPARE(fixture.application.m_olderVersionReports, QList<bool>{older});
        QStringList boxes;
        if (older && !batch)
            boxes.append(QStringLiteral("File 'older' was created using an older version of Trevalo (V9.4). Please "
                                        "check all settings and save the file again."));
        QCOMPARE(fixture.application.m_messageBoxes, boxes);
    }

    void failedImportLeavesTheVenueAsItWas_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("code");
        // Cancel is pressed once the read asked that many times; -1 never.
        QTest::addColumn<int>("cancelAfter");
        QTest::newRow("not XML") << QByteArray("this is no venue") << Trevalo::ReturnUnknownFileType << -1;
        QTest::newRow("no program version")
            << QByteArray("<!DOCTYPE Trevalo><Trevalo><Venue/></Trevalo>") << Trevalo::ReturnUnknownFileType << -1;
        QTest::newRow("one-part program version")
            << QByteArray("<!DOCTYPE Trevalo><Trevalo Version=\"10\"><Venue/></Trevalo>")
            << Trevalo::ReturnUnknownFileType << -1;
        QTest::newRow("invalid plane type")
            << QByteArray("<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><RoomObject Shape=\"1\" Name=\"new\" "
                          "PlaneType=\"1\"/><RoomObject Shape=\"1\" PlaneType=\"x\"/></Venue></Trevalo>")
            << Trevalo::ReturnFailed << -1;
        QTest::newRow("unknown shape") << QByteArray(
            "<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><RoomObject Shape=\"42\" "
            "PlaneType=\"1\"/></Venue></Trevalo>")
                                       << Trevalo::ReturnFailed << -1;
        QTest::newRow("venue version from the future")
            << QByteArray("<Trevalo Version=\"10.14.1\"><Venue Version=\"10\"/></Trevalo>") << Trevalo::ReturnFailed
            << -1;
        // Past the bounds a venue is refused before the file is parsed.
        const QByteArray head = "<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>";
        const QByteArray tail = "</Venue></Trevalo>\n";
        const QByteArray plane = "<RoomObject Shape=\"1\" Name=\"Floor\" PlaneType=\"1\"/>\n";
        const int bound = VenueManager::MaximumElements;
        QTest::newRow("more elements than a venue may bring")
            << head + plane.repeated(bound + 1) + tail << Trevalo::ReturnTooLarge << -1;
        QTest::newRow("more members of a group than a venue may bring") << head
                + "<RoomObject Shape=\"5\" Name=\"Tiers\" ObjectGroup=\"true\">" + plane.repeated(bound)
                + "</RoomObject>" + tail << Trevalo::ReturnTooLarge << -1;
        QTest::newRow("more elements and attributes than a venue file may hold")
            << head + QByteArray("<a/>").repeated(int(VenueManager::MaximumFileNodes) + 1) + plane + tail
            << Trevalo::ReturnTooLarge << -1;
        QTest::newRow("more bytes than a venue file may hold")
            << QByteArray(head).replace(
                   "<Comments/>", "<Comments>" + QByteArray(int(VenueManager::MaximumFileBytes), 'x') + "</Comments>")
                + plane + tail
            << Trevalo::ReturnTooLarge << -1;
        // The user stops a read that takes long: the venue stays.
        QByteArray named;
        for (int i = 0; i < 500; ++i)
            named += QByteArray(plane).replace("\"Floor\"", "\"Floor " + QByteArray::number(i) + '"');
        QTest::newRow("cancelled while the elements are read") << head + named + tail << Trevalo::ReturnCancelled << 2;
        // A few kilobytes whose entities would expand past the file's bound,
        // in the comment or in a name, and a document nested too deep:
        // refused before they are parsed, with the reason.
        const QByteArray entity = "<!DOCTYPE Trevalo [<!ENTITY c \"" + QByteArray(4000, 'x') + "\">]>\n";
        const QByteArray expanding = QByteArray("&c;").repeated(9000);
        const QByteArray withEntity = QByteArray(head).replace("<!DOCTYPE Trevalo>\n", entity);
        QTest::newRow("entities that expand the comment past the file's bound")
            << QByteArray(withEntity).replace("<Comments/>", "<Comments>" + expanding + "</Comments>") + plane + tail
            << Trevalo::ReturnUnknownFileType << -1;
        QTest::newRow("entities that expand a name past the file's bound")
            << withEntity + QByteArray(plane).replace("\"Floor\"", "\"" + expanding + '"') + tail
            << Trevalo::ReturnUnknownFileType << -1;
        QTest::newRow("elements nested 10 000 deep")
            << head + QByteArray("<e>").repeated(10000) + QByteArray("</e>").repeated(10000) + tail
            << Trevalo::ReturnUnknownFileType << -1;
    }

    void failedImportLeavesTheVenueAsItWas()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        QFETCH(int, cancelAfter);
        const QString path = m_dir.filePath(QStringLiteral("broken.kvjxv"));
        QVERIFY(WriteAll(path, content));
        ProjectFixture fixture;
        FillVenue(fixture);
        fixture.application.m_cancelProgressAfter = cancelAfter;
        const QStringList before = TestSupport::RoomObjectNames(fixture.project.GetVenueManager());
        QCOMPARE(fixture.project.ReadVenueFile(path), code);
        QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()), before);
        QVERIFY(!fixture.project.GetVenueManager()->signalsBlocked());
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
        QCOMPARE(fixture.application.m_progressValues.last(), 100);
        // Cancel is offered only while the venue is read.
        QVERIFY(!fixture.application.m_progressCancellable);
        if (code == Trevalo::ReturnCancelled)
            QCOMPARE(fixture.application.m_progressChecks, cancelAfter + 1);
        // A file refused for what it holds names it.
        const QString refusal = fixture.project.VenueFileRefusal();
        if (QByteArray(QTest::currentDataTag()).startsWith("entities"))
            QVERIFY2(refusal.startsWith(QStringLiteral("Its document type declaration holds <!ENTITY ...>")),
                qPrintable(refusal));
        if (QByteArray(QTest::currentDataTag()).startsWith("elements nested"))
            QVERIFY2(refusal.startsWith(QStringLiteral("The elements are nested more than 256 levels deep.")),
                qPrintable(refusal));
        if (QByteArray(QTest::currentDataTag()) == "not XML")
            QVERIFY2(!refusal.isEmpty(), "a file that is no XML is refused with the parser's reason");
    }

    // A comment or a name longer than the program keeps is cut where the
    // venue file is read, whether it is imported or opened as a project,
    // the cut marked at the text's end and named in the box the read shows.
    void longTextsAreCutWhereRead_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<QByteArray>("name");
        const QByteArray megabyte(1000000, 'c');
        for (const bool opened : {false, true})
        {
            const QByteArray how = opened ? "opened, " : "imported, ";
            QTest::newRow(how + "a comment of 1 MB") << opened << megabyte << QByteArray("Floor");
            QTest::newRow(how + "a name of 1 MB") << opened << QByteArray("short") << megabyte;
        }
    }

    void longTextsAreCutWhereRead()
    {
        QFETCH(bool, opened);
        QFETCH(QByteArray, comment);
        QFETCH(QByteArray, name);
        const QByteArray doctype("<!DOCTYPE Trevalo>");
        const QString path = m_dir.filePath(QStringLiteral("long.kvjxv"));
        QVERIFY(WriteAll(path,
            doctype + "\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments>" + comment
                + "</Comments><RoomObject Shape=\"1\" Name=\"" + name + "\" PlaneType=\"1\"/></Venue></Trevalo>\n"));
        ProjectFixture fixture;
        QString message;
        if (opened)
        {
            const Trevalo::ReturnData result = fixture.project.ReadXmlFile(path);
            QVERIFY2(!result.IsError(), qPrintable(result.message));
            message = result.message;
        }
        else
        {
            QCOMPARE(fixture.project.ReadVenueFile(path), 0);
            message = fixture.application.m_messageBoxes.join(QLatin1Char('\n'));
        }
        const QString kept = fixture.project.GetViewManager()->GetVenueComment();
        const QList<RoomObject*> elements = fixture.project.GetVenueManager()->GetRoomObjects(false, false);
        QCOMPARE(elements.size(), 1);
        const QString keptName = elements.first()->GetName();
        QVERIFY(kept.size() <= OutsideText::MaximumCommentLength);
        QVERIFY(keptName.size() <= OutsideText::MaximumNameLength);
        const bool commentCut = comment.size() > OutsideText::MaximumCommentLength;
        QCOMPARE(kept.endsWith(OutsideText::CutMark()), commentCut);
        QCOMPARE(keptName.endsWith(OutsideText::CutMark()), name.size() > OutsideText::MaximumNameLength);
        if (commentCut)
        {
            QCOMPARE(kept.size(), OutsideText::MaximumCommentLength);
            QVERIFY2(message.contains(QStringLiteral("The comment of the venue was longer than 16384 characters")),
                qPrintable(message));
        }
        else
        {
            QCOMPARE(keptName.size(), OutsideText::MaximumNameLength);
            QVERIFY2(message.contains(QStringLiteral("was longer than 1024 characters")), qPrintable(message));
        }
    }

    // The document is parsed on another thread while the window answers and
    // asks whether the user cancelled: a Cancel during the parse keeps the
    // venue as it was, and the parse's document is dropped.
    void importParsesAsideAndCancelsDuringTheParse_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("parse done: the venue is the file's") << false;
        QTest::newRow("cancelled during the parse: the venue stays") << true;
    }

    void importParsesAsideAndCancelsDuringTheParse()
    {
        QFETCH(bool, cancel);
        const QString path = VenueFile(QStringLiteral("aside.kvjxv"),
            "<Venue Version=\"9\"><Comments/><RoomObject Shape=\"1\" Name=\"Gallery\" PlaneType=\"1\"/></Venue>");
        ProjectFixture fixture;
        FillVenue(fixture);
        const QStringList before = TestSupport::RoomObjectNames(fixture.project.GetVenueManager());
        // Cancel is pressed at the first question; the parse waits until the
        // import is over, so that the question comes while it parses.
        fixture.application.m_cancelProgressAfter = cancel ? 0 : -1;
        // Held by the hook as well: a parse given up ends after the test.
        // A wait that ignored the Cancel would hold the parse until the
        // hook's bound ran out and take the Cancel after it: the bound must
        // not have run out.
        const auto importOver = std::make_shared<QSemaphore>();
        const auto parsedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
        const auto parsed = std::make_shared<QSemaphore>();
        const auto ranOut = std::make_shared<std::atomic<bool>>(false);
        ProjectXmlFile::SetParseHook([cancel, importOver, parsedOn, ranOut, parsed] {
            parsedOn->store(QThread::currentThread());
            if (cancel)
                ranOut->store(!importOver->tryAcquire(1, 60000)); // released below; the bound only ends a faulty run
            parsed->release();
        });
        const int code = fixture.project.ReadVenueFile(path);
        importOver->release();
        ProjectXmlFile::SetParseHook({});
        QVERIFY(parsed->tryAcquire(1, 60000));
        QVERIFY2(!ranOut->load(), "the Cancel was taken only once the parse was over");
        QVERIFY(parsedOn->load());
        QVERIFY(parsedOn->load() != QThread::currentThread());
        const QStringList after = TestSupport::RoomObjectNames(fixture.project.GetVenueManager());
        if (cancel)
        {
            QCOMPARE(code, int(Trevalo::ReturnCancelled));
            QCOMPARE(after, before);
            QCOMPARE(fixture.application.m_progressChecks, 1);
        }
        else
        {
            QCOMPARE(code, 0);
            QCOMPARE(after, QStringList{QStringLiteral("Gallery")});
        }
        QVERIFY(!fixture.application.m_progressCancellable);
        QCOMPARE(fixture.application.GetOperatingState(), ApplicationExtended_Interface::OperatingStateIdle);
        QCOMPARE(fixture.application.m_progressValues.last(), 100);
    }

    // The parse has a thread of its own: with every thread of the
    // calculation pool busy (a map holds them for seconds) it still starts
    // at once.
    void parseStartsWhileTheCalculationPoolIsBusy()
    {
        const QString path = VenueFile(QStringLiteral("busy.kvjxv"),
            "<Venue Version=\"9\"><Comments/><RoomObject Shape=\"1\" Name=\"Gallery\" PlaneType=\"1\"/></Venue>");
        QThreadPool* shared = &CalculationPool();
        const int threads = shared->maxThreadCount();
        const auto holding = std::make_shared<QSemaphore>();
        const auto poolFree = std::make_shared<QSemaphore>();
        for (int i = 0; i < threads; ++i)
        {
            // Held until the test is over (the guard below), so that a
            // parse queued behind them could only start once the read had
            // given up.
            shared->start([holding, poolFree] {
                holding->release();
                poolFree->acquire();
            });
        }
        const auto freePool = qScopeGuard([poolFree, threads] { poolFree->release(threads); });
        // Every thread of the pool holds.
        QVERIFY(holding->tryAcquire(threads, 60000));
        QCOMPARE(shared->activeThreadCount(), threads);
        const auto started = std::make_shared<std::atomic<bool>>(false);
        ProjectXmlFile::SetParseHook([started] { started->store(true); });
        const auto unhook = qScopeGuard([] { ProjectXmlFile::SetParseHook({}); });
        // A parse queued behind the pool never starts while it holds; the
        // wait's steps (50 ms each) end such a faulty run after a minute.
        int steps = 0;
        QDomDocument document;
        bool givenUp = false;
        const bool read = ProjectXmlFile::ReadAside(
            path, document, [&steps](double) { return ++steps < 1200; }, &givenUp);
        QVERIFY2(started->load(), "the parse waited for the shared pool");
        QVERIFY(!givenUp);
        QVERIFY(read);
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("Trevalo"));
    }

    // Work left to a later turn (NextTurn) whose timer was armed when the
    // loop last blocked, before a wait for a parse began, comes due inside
    // that wait: it waits on, as work that would start there does, and
    // runs once the thread's own loop waits again.
    void laterWorkDueDuringTheWaitRunsAfterIt()
    {
        const QString path = VenueFile(QStringLiteral("later.kvjxv"),
            "<Venue Version=\"9\"><Comments/><RoomObject Shape=\"1\" Name=\"Gallery\" PlaneType=\"1\"/></Venue>");
        QObject context;
        bool inTheRead = false;
        bool ran = false;
        bool ranInTheRead = false;
        // Each parse holds until a timer armed once its wait began, due
        // after the work's, has run.
        ProjectXmlFile::SetParseHook([&context] {
            const auto over = std::make_shared<QSemaphore>();
            QMetaObject::invokeMethod(
                &context, [over] { QTimer::singleShot(20, [over] { over->release(); }); }, Qt::QueuedConnection);
            (void)over->tryAcquire(1, 60000); // the bound only ends a faulty run
        });
        const auto unhook = qScopeGuard([] { ProjectXmlFile::SetParseHook({}); });
        bool reached = false;
        for (int attempt = 0; attempt < 20 && !reached; ++attempt)
        {
            ran = false;
            NextTurn::Run(&context, [&ran, &ranInTheRead, &inTheRead] {
                ran = true;
                ranInTheRead = ranInTheRead || inTheRead;
            });
            // The loop blocks once, which arms the work's timer.
            {
                QEventLoop loop;
                const QMetaObject::Connection blocks = connect(QAbstractEventDispatcher::instance(),
                    &QAbstractEventDispatcher::aboutToBlock, &loop, &QEventLoop::quit);
                loop.exec();
                disconnect(blocks);
            }
            // Due before the read began (a slow wake-up): not the case.
            if (ran)
                continue;
            reached = true;
            QDomDocument document;
            bool givenUp = false;
            inTheRead = true;
            const bool read = ProjectXmlFile::ReadAside(
                path, document, [](double) { return true; }, &givenUp);
            inTheRead = false;
            QVERIFY(read);
        }
        QVERIFY2(reached, "the work's timer came due before every read");
        QVERIFY(!ranInTheRead);
        TestSupport::EndTurn();
        QTRY_VERIFY(ran);
    }

    // The wait for a parse aside can end for another reason than the
    // parse's end (the program asked to exit meanwhile): the document the
    // parse still builds is never taken, the read counts as given up.
    void readAsideEndedDuringTheParseTakesNoDocument()
    {
        const QString path = VenueFile(QStringLiteral("exit.kvjxv"),
            "<Venue Version=\"9\"><Comments/><RoomObject Shape=\"1\" Name=\"Gallery\" PlaneType=\"1\"/></Venue>");
        const auto readOver = std::make_shared<QSemaphore>();
        const auto parsed = std::make_shared<QSemaphore>();
        QObject context;
        ProjectXmlFile::SetParseHook([readOver, parsed, &context] {
            // The exit reaches the waiting thread's loop while the parse is held.
            QMetaObject::invokeMethod(
                &context, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            (void)readOver->tryAcquire(1, 60000); // released below; the bound only ends a faulty run
            parsed->release();
        });
        QDomDocument document;
        bool givenUp = false;
        const bool read = ProjectXmlFile::ReadAside(
            path, document, [](double) { return true; }, &givenUp);
        readOver->release();
        ProjectXmlFile::SetParseHook({});
        // The exit holds for every loop of the thread until the
        // application's own loop runs again, as the program's would.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(parsed->tryAcquire(1, 60000));
        QVERIFY(!read);
        QVERIFY(givenUp);
        QVERIFY(document.isNull());
    }

    // The bar moves while the document is parsed aside: the parse makes
    // the share it has read known as it goes, and the waiting thread shows
    // it. The parse is held a third of the way in until the bar shows a
    // value between its start and the parse's end, then goes on; the share
    // only grows.
    void parseMovesTheBar_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("declared");
        QTest::addColumn<int>("parsed");
        QTest::newRow("import, bytes of a declared encoding")
            << false << true << ProjectProgress::VenueFileRead::Parsed;
        QTest::newRow("import, text of no declared encoding")
            << false << false << ProjectProgress::VenueFileRead::Parsed;
        QTest::newRow("File > Open of a venue file") << true << true << ProjectProgress::XmlRead::Parsed;
    }

    void parseMovesTheBar()
    {
        QFETCH(bool, open);
        QFETCH(bool, declared);
        QFETCH(int, parsed);
        const QByteArray plane = "<RoomObject Shape=\"1\" Name=\"Floor\" PlaneType=\"1\"/>\n";
        const QString path = m_dir.filePath(QStringLiteral("long.kvjxv"));
        QVERIFY(WriteAll(path,
            QByteArray(declared ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "")
                + "<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>"
                + plane.repeated(4000) + "</Venue></Trevalo>\n"));
        ProjectFixture fixture;
        const auto midwayShown = std::make_shared<QSemaphore>();
        fixture.application.m_progressShown = [midwayShown, parsed](int value) {
            if (value > 0 && value < parsed)
                midwayShown->release();
        };
        const auto held = std::make_shared<std::atomic<bool>>(false);
        const auto shares = std::make_shared<std::vector<double>>();
        ProjectXmlFile::SetProgressHook([midwayShown, held, shares](double share) {
            shares->push_back(share);
            if (share > 1.0 / 3.0 && share < 1.0 && !held->exchange(true))
                (void)midwayShown->tryAcquire(1, 20000); // released by the bar; the bound only ends a faulty run
        });
        const bool read =
            open ? !fixture.project.ReadXmlFile(path).IsError() : fixture.project.ReadVenueFile(path) == 0;
        ProjectXmlFile::SetProgressHook({});
        QVERIFY(read);
        QCOMPARE(fixture.project.GetVenueManager()->GetRoomObjectCount(false), 4000);
        QVERIFY(held->load());
        QVERIFY(shares->size() > 3);
        QVERIFY(std::is_sorted(shares->begin(), shares->end()));
        QVERIFY(shares->back() <= 1.0);
        // The values the bar showed until the parse's end.
        const QList<int> values = fixture.application.m_progressValues;
        const auto end = std::find_if(values.begin(), values.end(), [parsed](int value) { return value >= parsed; });
        QVERIFY(end != values.end());
        const QList<int> parse = values.mid(0, int(end - values.begin()));
        QVERIFY2(std::any_of(parse.begin(), parse.end(), [parsed](int value) { return value > 0 && value < parsed; }),
            qPrintable(QStringLiteral("%1").arg(parse.size())));
        QVERIFY(std::is_sorted(parse.begin(), parse.end()));
        QCOMPARE(values.last(), 100);
    }

    // File > Open takes a venue file as an older project: the same bounds
    // hold before it is parsed, and the open project stays.
    void venueOpenedAsAProjectPastTheBoundsIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray head = "<!DOCTYPE Trevalo>\n<Trevalo Version=\"10.14.1\"><Venue Version=\"9\"><Comments/>";
        const QByteArray tail = "</Venue></Trevalo>\n";
        const QByteArray plane = "<RoomObject Shape=\"1\" Name=\"Floor\" PlaneType=\"1\"/>\n";
        QTest::newRow("more elements than a venue may bring")
            << head + plane.repeated(VenueManager::MaximumElements + 1) + tail;
        QTest::newRow("more elements and attributes than a venue file may hold")
            << head + QByteArray("<a/>").repeated(int(VenueManager::MaximumFileNodes) + 1) + tail;
    }

    void venueOpenedAsAProjectPastTheBoundsIsRefused()
    {
        QFETCH(QByteArray, content);
        const QString path = m_dir.filePath(QStringLiteral("large.kvjxv"));
        QVERIFY(WriteAll(path, content));
        ProjectFixture fixture;
        FillVenue(fixture);
        const QStringList before = TestSupport::RoomObjectNames(fixture.project.GetVenueManager());
        const Trevalo::ReturnData read = fixture.project.ReadXmlFile(path);
        QCOMPARE(read.code, Trevalo::ReturnTooLarge);
        QCOMPARE(read.message, VenueManager::TooLargeFileText());
        QCOMPARE(TestSupport::RoomObjectNames(fixture.project.GetVenueManager()), before);
    }

    void writingDatesAndFailures()
    {
        ProjectFixture fixture;
        // Half past midnight two hours east of UTC is the day before in UTC.
        fixture.project.GetProjectInfo()->setProjectDateTimeUTC(
            QDateTime(QDate(2021, 6, 1), QTime(0, 30), Qt::OffsetFromUTC, 7200));
        const QString path = m_dir.filePath(QStringLiteral("dated.kvjxv"));
        QCOMPARE(fixture.project.WriteVenueFile(path), 0);
        QVERIFY(ReadAll(path).contains("<Date>31.05.2021</Date>"));

        const QString unreachable = m_dir.filePath(QStringLiteral("missing folder/venue.kvjxv"));
        QCOMPARE(fixture.project.WriteVenueFile(unreachable), -8);
        QVERIFY(!QFile::exists(unreachable));
        QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("*.kvjxv.*")}, QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_VenueFiles)
#include "tst_venuefiles.moc"
