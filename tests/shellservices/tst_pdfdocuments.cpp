/*
 * Checks which paths ShowPdfInFolder hands on to be opened, using real files, a link and folders
 * in a temporary directory. The tree is built once before the first test and later tests only read
 * it. An opener passed in by the test takes the place of the desktop: it records the URL or plays
 * a failure, so no viewer starts. A path must pass the folder, suffix, file kind and content
 * checks before the opener is called.
 */
#include "Application/Controller/PdfDocuments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestPdfDocuments : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;

    // Creates the parent folders first, since opening a file for writing does not create them.
    void Write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = m_root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        Write(QStringLiteral("Docs/EULA.pdf"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        Write(QStringLiteral("Docs/Upper.PDF"), "%PDF-1.7\n");
        Write(QStringLiteral("Docs/script.pdf"), "#!/bin/sh\nrm -rf ~\n");
        // The PDF mark is present but not at the start, and the suffix is wrong as well.
        Write(QStringLiteral("Docs/EULA.htm"), "<html>%PDF-</html>");
        Write(QStringLiteral("Docs/pdf-named.sh"), "%PDF-1.4\n");
        Write(QStringLiteral("Outside/other.pdf"), "%PDF-1.4\n");
        // The folder name begins with "Docs", so comparing path prefixes without the separator
        // would wrongly take this file as lying inside.
        Write(QStringLiteral("DocsEvil/look-alike.pdf"), "%PDF-1.4\n");
        // The link itself lies in Docs while its target does not, so the decision has to rest on
        // the resolved path.
        QFile::link(
            m_root.filePath(QStringLiteral("Outside/other.pdf")), m_root.filePath(QStringLiteral("Docs/link.pdf")));
        QDir().mkpath(m_root.filePath(QStringLiteral("Docs/folder.pdf")));
    }

    void onlyPdfsOfTheFolderOpen_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a shipped PDF") << "Docs/EULA.pdf" << true;
        QTest::newRow("the suffix in capitals") << "Docs/Upper.PDF" << true;
        QTest::newRow("a PDF reached through a detour inside") << "Docs/../Docs/./EULA.pdf" << true;
        QTest::newRow("a PDF outside the folder") << "Outside/other.pdf" << false;
        QTest::newRow("climbing out with ..") << "Docs/../Outside/other.pdf" << false;
        QTest::newRow("a link leading out") << "Docs/link.pdf" << false;
        QTest::newRow("a folder whose name starts like the folder") << "DocsEvil/look-alike.pdf" << false;
        QTest::newRow("a script named .pdf") << "Docs/script.pdf" << false;
        QTest::newRow("an HTML document") << "Docs/EULA.htm" << false;
        QTest::newRow("PDF bytes under another suffix") << "Docs/pdf-named.sh" << false;
        QTest::newRow("a missing document") << "Docs/missing.pdf" << false;
        QTest::newRow("a folder named .pdf") << "Docs/folder.pdf" << false;
        QTest::newRow("an empty path") << "" << false;
    }

    void onlyPdfsOfTheFolderOpen()
    {
        QFETCH(QString, path);
        QFETCH(bool, opened);
        QList<QUrl> handed;
        auto opener = [&handed](const QUrl& url) {
            handed << url;
            return true;
        };
        // An empty path stays empty here, because joining it to the root would test the temporary
        // folder instead.
        const QString full = path.isEmpty() ? QString() : m_root.filePath(path);
        const Trevalo::ReturnData result = PdfDocuments::ShowPdfInFolder(full, m_root.filePath("Docs"), opener);
        QCOMPARE(result.IsSuccess(), opened);
        // A refused path must never reach the opener; an accepted one reaches it once.
        QCOMPARE(handed.size(), opened ? 1 : 0);
        // The opener gets the resolved path: "Docs/../Docs/./EULA.pdf" arrives as the plain path
        // of Docs/EULA.pdf.
        if (opened)
            QCOMPARE(handed.first(), QUrl::fromLocalFile(QFileInfo(full).canonicalFilePath()));
        else
            QVERIFY(!result.message.isEmpty());
    }

    void aDesktopWithoutHandlerIsReported()
    {
        // This document passes every check in the table above, so the failure can come only from
        // the opener returning false.
        const Trevalo::ReturnData result = PdfDocuments::ShowPdfInFolder(
            m_root.filePath("Docs/EULA.pdf"), m_root.filePath("Docs"), [](const QUrl&) { return false; });
        QCOMPARE(result.code, Trevalo::ReturnFailed);
    }

    void foldersOfTheProgram()
    {
        // cleanPath folds the "..", so a program in /app/bin would look in /app/Docs.
        QCOMPARE(PdfDocuments::ShippedDocumentsFolder(),
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Docs")));
        QVERIFY(PdfDocuments::DownloadFolder().endsWith(QStringLiteral("/Downloads")));
        // The release notes come only from the download folder.
        QVERIFY(!PdfDocuments::ShowReleaseNotes(m_root.filePath("Docs/EULA.pdf"), [](const QUrl&) {
            return true;
        }).IsSuccess());
    }
};

QTEST_GUILESS_MAIN(TestPdfDocuments)
#include "tst_pdfdocuments.moc"
