// The update checker's dialogs: the offer of a new version and the
// progress of its download, under Xvfb; no test enters a modal loop of its
// own except through exec() ended from a timer.
#include "Application/Controller/DownloadProperty.h"
#include "Application/UI/ApplicationUi.h"
#include "Application/UI/ApplicationUpdateDialog.h"
#include "Application/UI/ProgressDialog.h"

#include "../support/LoopbackHttpServer.h"
#include "../support/ReviewPictures.h"
#include "../support/ShownAsTyped.h"
#include "../support/ZipWriter.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using WebUpdateNamespace::ApplicationUpdateDialog;
using WebUpdateNamespace::ProgressDialog;

class TestWebUpdateDialogs : public QObject
{
    Q_OBJECT

private slots:
    // setValue moves the bar inside its range and accepts at the maximum;
    // after reset the bar shows nothing and onProgressUpdate is ignored.
    void progressValues()
    {
        ProgressDialog dialog(ProgressDialog::ProgressDialogModeCaller, QStringLiteral("Download"), nullptr);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.setValue(0);
        QCOMPARE(dialog.value(), 0);
        QCOMPARE(accepted.size(), 0);
        dialog.setValue(98);
        QCOMPARE(dialog.value(), 98);
        QCOMPARE(accepted.size(), 0);
        dialog.setValue(100);
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(dialog.value(), 98);
        dialog.reset();
        QCOMPARE(dialog.value(), -1);
        QVERIFY(!dialog.cancelButtonIsEnabled());
        dialog.onProgressUpdate(QStringLiteral("step"), 50);
        QCOMPARE(dialog.value(), -1);
        dialog.setValue(100);
        QCOMPARE(accepted.size(), 1);
    }

    // While the size is unknown the bar is busy and no value ends the
    // dialog: only the download's end does.
    void unknownSizeStaysBusy()
    {
        ProgressDialog dialog(ProgressDialog::ProgressDialogModeCaller, QStringLiteral("Download"), nullptr);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.setMaximum(-1);
        QVERIFY(dialog.isBusy());
        for (const int value : {1, 100, 5000, -1})
            dialog.setValue(value);
        QCOMPARE(accepted.size(), 0);
        dialog.setMaximum(5000);
        QVERIFY(!dialog.isBusy());
        dialog.setValue(4999);
        QCOMPARE(dialog.value(), 4999);
    }

    // The status names the download as the server names it: as text.
    void statusIsText()
    {
        ProgressDialog dialog(ProgressDialog::ProgressDialogModeCaller, QStringLiteral("Download"), nullptr);
        const QString status = QStringLiteral("Downloading <b>SPOOFED</b><img src=\"/dev/zero\">.zip");
        dialog.setStatusText(status);
        const QLabel* label = dialog.findChild<QLabel*>(QStringLiteral("labelStatus"));
        QCOMPARE(label->text(), status);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // The cancel button leaves wasCanceled true and itself disabled.
    void cancelButton()
    {
        ProgressDialog dialog(ProgressDialog::ProgressDialogModeCaller, QStringLiteral("Download"), nullptr);
        QSignalSpy canceled(&dialog, &ProgressDialog::canceled);
        QTimer::singleShot(
            0, &dialog, [&dialog]() { dialog.findChild<QPushButton*>(QStringLiteral("pushButtonCancel"))->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(dialog.wasCanceled());
        QCOMPARE(canceled.size(), 1);
        QVERIFY(!dialog.cancelButtonIsEnabled());
    }

    // Now accepts before nowClicked; Rel. notes leaves the dialog open on
    // every click; Cancel rejects before cancelClicked. The note row shows
    // "Note: " and the text.
    void offer_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("notes");
        // The server's note, shown as it came.
        QTest::addColumn<QString>("note");
        const QString restart = QStringLiteral("Restart once.");
        QTest::newRow("Now") << QStringList{"pushButtonNow"} << int(QDialog::Accepted) << 0 << restart;
        QTest::newRow("notes twice, then Now")
            << QStringList{"pushButtonReleaseNotes", "pushButtonReleaseNotes", "pushButtonNow"}
            << int(QDialog::Accepted) << 2 << restart;
        QTest::newRow("Cancel") << QStringList{"pushButtonCancel"} << int(QDialog::Rejected) << 0 << restart;
        QTest::newRow("a note with markup") << QStringList{"pushButtonCancel"} << int(QDialog::Rejected) << 0
                                            << QStringLiteral("<b>SPOOFED</b><img src=\"/dev/zero\">");
    }

    // The server's version and note keep to the offer's room (the dialog's
    // fixed size), and what would turn them round shows as its code.
    void offerKeepsServerTextsWithinIt_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("shownNote");
        QTest::newRow("a version of 60 000 characters")
            << QString(60000, QLatin1Char('9')) << QStringLiteral("Restart once.")
            << QStringLiteral("Note: Restart once.");
        QTest::newRow("a note that reads backwards")
            << QStringLiteral("10.15.0") << QStringLiteral("Hall \u202Eevil\u202C 1")
            << QStringLiteral("Note: Hall <U+202E>evil<U+202C> 1");
        QTest::newRow("a note of a megabyte")
            << QStringLiteral("10.15.0") << QStringLiteral("note ").repeated(209716) << QString();
    }
    void offerKeepsServerTextsWithinIt()
    {
        QFETCH(QString, version);
        QFETCH(QString, note);
        QFETCH(QString, shownNote);
        ApplicationUpdateDialog dialog(nullptr);
        dialog.setDialogText(QStringLiteral("A new version of Trevalo V10 (%1) is available.").arg(version));
        dialog.setDialogInformativeText(QStringLiteral("Install it now?"));
        dialog.setDialogDetailedText(note);
        const QSize size = dialog.size();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), size);
        const auto* detailed = dialog.findChild<QLabel*>(QStringLiteral("labelDetailedText"));
        if (!shownNote.isEmpty())
            QCOMPARE(detailed->text(), shownNote);
        else
            QVERIFY(detailed->text().endsWith(QChar(0x2026)));
        for (const char* name : {"labelText", "labelInformativeText", "labelDetailedText"})
        {
            const auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
            const QRect shown(label->mapTo(&dialog, QPoint(0, 0)), label->size());
            QVERIFY2(dialog.rect().contains(shown), name);
            QVERIFY2(label->heightForWidth(label->width()) <= label->height() + 1, name);
        }
        for (const char* name : {"pushButtonNow", "pushButtonCancel"})
        {
            const auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())), name);
        }
        dialog.grab().save(TestSupport::ReviewPicture(
            QStringLiteral("offer-%1.png")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))),
            QStringLiteral("webupdate")));
    }

    void offer()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, result);
        QFETCH(int, notes);
        QFETCH(QString, note);
        ApplicationUpdateDialog dialog(nullptr);
        dialog.setDialogText(QStringLiteral("A new version of Trevalo V10 (10.15.0) is available."));
        dialog.setDialogInformativeText(QStringLiteral("Install it now?"));
        dialog.setDialogDetailedText(note);
        QCOMPARE(
            dialog.findChild<QLabel*>(QStringLiteral("labelDetailedText"))->text(), QStringLiteral("Note: ") + note);
        QStringList asMarkup;
        (void)TestSupport::LabelsShowing(&dialog, note, &asMarkup); // which show it is not the point
        QCOMPARE(asMarkup, QStringList());
        QSignalSpy notesClicked(&dialog, &ApplicationUpdateDialog::releaseNotesClicked);
        QList<int> resultAtSignal;
        connect(&dialog, &ApplicationUpdateDialog::nowClicked, this, [&]() { resultAtSignal.append(dialog.result()); });
        connect(
            &dialog, &ApplicationUpdateDialog::cancelClicked, this, [&]() { resultAtSignal.append(dialog.result()); });
        QTimer::singleShot(0, &dialog, [&dialog, clicks]() {
            dialog.grab().save(TestSupport::ReviewPicture(QStringLiteral("webupdate_offer.png")));
            for (const QString& name : clicks)
                dialog.findChild<QPushButton*>(name)->click();
        });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(notesClicked.size(), notes);
        QCOMPARE(resultAtSignal, QList<int>{result});
    }

    // The verified archive is unpacked while the download's dialog goes on:
    // held at its first entry, the dialog answers, tells the unpacking with
    // its progress, and its Cancel stops it with nothing left; so does its
    // close by any other way (its close button, Escape, a quit).
    void downloadDialogGoesOnWhileUnpacking_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("its Cancel") << true;
        QTest::newRow("its close") << false;
    }

    void downloadDialogGoesOnWhileUnpacking()
    {
        QFETCH(bool, byCancel);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString archive = folder.filePath(QStringLiteral("source.zip"));
        QList<TestSupport::ZipEntry> entries;
        for (int i = 0; i < 10; ++i)
            entries.append({QByteArray("Trevalo/Docs/") + QByteArray::number(i), QByteArray(2000, 'x')});
        QVERIFY(TestSupport::WriteArchive(archive, entries));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TestSupport::LoopbackHttpServer server;
        TestSupport::LoopbackHttpServer::Route route;
        route.body = bytes;
        server.routes.insert("/Stage.zip", route);
        QSemaphore reached;
        QSemaphore resume;
        using kelvon::CoreLib::WebUpdateNamespace::DownloadProperty;
        DownloadProperty::SetUnpackEntryHook([&](int count) {
            if (count == 1)
            {
                reached.release();
                (void)resume.tryAcquire(1, 30000); // a failed test goes on in time
            }
        });
        const auto unhook = qScopeGuard([&resume]() {
            resume.release();
            DownloadProperty::SetUnpackEntryHook({});
        });
        DownloadProperty download;
        const QString destination = folder.filePath(QStringLiteral("downloads"));
        download.setDestPath(destination);
        download.setFile(
            server.Url("/Stage.zip"), bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
        QSignalSpy reset(&download, &DownloadProperty::downloadProgressFileReset);
        download.on_downloadFile();
        QString status;
        int maximum = 0;
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, this, [&]() {
            auto* dialog = qobject_cast<ProgressDialog*>(QApplication::activeModalWidget());
            if (!dialog || reached.available() == 0)
                return;
            // The unpacking is held: what the dialog shows once it was told.
            status = dialog->findChild<QLabel*>(QStringLiteral("labelStatus"))->text();
            if (!status.startsWith(QLatin1String("Unpacking")))
                return;
            look.stop();
            maximum = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"))->maximum();
            dialog->grab().save(TestSupport::ReviewPicture(QStringLiteral("webupdate_unpacking.png")));
            if (byCancel)
                dialog->findChild<QPushButton*>(QStringLiteral("pushButtonCancel"))->click();
            else
                dialog->close();
            resume.release();
        });
        look.start();
        ApplicationUi ui;
        QVERIFY(!ui.RunUpdateDownloadDialog(nullptr, &download));
        QCOMPARE(status, QStringLiteral("Unpacking Stage.zip"));
        QCOMPARE(maximum, 10 * (2000 + DownloadProperty::EntryProgressUnits));
        QTRY_COMPARE(reset.size(), 1);
        QVERIFY(!download.isDownloading());
        QVERIFY(QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
};

QTEST_MAIN(TestWebUpdateDialogs)
#include "tst_webupdatedialogs.moc"
