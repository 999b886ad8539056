// The header line the printouts share, drawn on a device that keeps the
// texts: at a printer's and at the PNG export's resolution a short
// project name stands whole, a long one is cut at its right end to its
// room, and the author to its own.

#include "RecordingPaintDevice.h"
#include "Utility/UI/Printout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>

// Each data row runs headerLine once with its own resolution, page width and texts. The last two
// columns say whether the name and the author are expected whole or cut.
class TestPrintout : public QObject
{
    Q_OBJECT

private slots:
    void headerLine_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("author");
        QTest::addColumn<bool>("projectWhole");
        QTest::addColumn<bool>("authorWhole");
        // 138 characters: "Arena " and six times the 22 of the repeated words. That is far more
        // than either field's room, so the row that uses it for a field expects a cut there.
        const QString longName = QStringLiteral("Arena ") + QStringLiteral("with a very long name ").repeated(6);
        QTest::newRow("a short name on the printer") << 1200 << 9000 << "Arena"
                                                     << "Trevalo" << true << true;
        QTest::newRow("a short name in the PNG export") << 300 << 3600 << "Arena"
                                                        << "Trevalo" << true << true;
        QTest::newRow("a short name on a screen-like device") << 96 << 1100 << "Arena"
                                                              << "Trevalo" << true << true;
        QTest::newRow("a long name is cut to a quarter of the page")
            << 1200 << 9000 << longName << "Trevalo" << false << true;
        QTest::newRow("a long author is cut to an eighth of the page")
            << 300 << 3600 << "Arena" << longName << true << false;
    }

    void headerLine()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        QFETCH(QString, project);
        QFETCH(QString, author);
        QFETCH(bool, projectWhole);
        QFETCH(bool, authorWhole);
        TestSupport::RecordingPaintDevice device(width, width * 2 / 3, dpi);
        Printout::HeaderLine line;
        // The lengths are shares of the page width, so the line keeps its proportions from row to
        // row: at 9000 pixels the left edge is 180, the height 270 and the gap before a value 4.5.
        line.left = 0.02 * width;
        line.top = 0.0;
        line.height = 0.03 * width;
        line.pageWidth = width;
        line.captionGap = 0.03 * width;
        line.valueGap = 0.0005 * width;
        line.regular = QFont(QStringLiteral("Arial"), 7);
        line.bold = line.regular;
        line.bold.setWeight(75);
        line.program = QStringLiteral("Trevalo 10.14.1");
        line.project = project;
        line.date = QStringLiteral("15.01.26");
        line.author = author;
        double right = 0.0;
        {
            // The block ends the painter before the recorded texts are read.
            QPainter painter(&device);
            right = Printout::DrawHeader(painter, line);
        }
        // The line draws seven texts in a fixed order: the program, then caption and value of
        // project, date and author. A wrong count ends the test here, before the at() calls reach
        // past the list.
        QCOMPARE(device.texts.size(), 7);
        QCOMPARE(device.texts.at(0), line.program);
        QCOMPARE(device.texts.at(1).trimmed(), QStringLiteral("Project:"));
        QCOMPARE(device.texts.at(3).trimmed(), QStringLiteral("Date:"));
        QCOMPARE(device.texts.at(4), line.date);
        QCOMPARE(device.texts.at(5).trimmed(), QStringLiteral("Author:"));
        // Measured against the device, so the widths are in its pixels and not in the screen's.
        const QFontMetricsF metrics(line.regular, &device);
        // The macros return from the lambda only, so the author is still checked after the project
        // name has failed.
        const auto check = [&](const QString& shown, const QString& whole, bool expectWhole, double room) {
            if (expectWhole)
                QCOMPARE(shown, whole);
            else
            {
                QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
                // The ellipsis is a single character; what stands before it has to be the start of
                // the whole text.
                QVERIFY(whole.startsWith(shown.left(shown.size() - 1)));
                QVERIFY2(metrics.horizontalAdvance(shown) <= room * width, qPrintable(shown));
            }
        };
        check(device.texts.at(2), project, projectWhole, Printout::ProjectNameWidth);
        check(device.texts.at(6), author, authorWhole, Printout::AuthorWidth);
        QVERIFY(right > line.left && right < width);
    }
};

QTEST_MAIN(TestPrintout)
#include "tst_printout.moc"
