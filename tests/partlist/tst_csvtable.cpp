/*
 * Checks how the CSV table turns cells into text and back, in strings and in files. Most tests
 * fill a table, write it into a temporary folder and compare the raw bytes, or put bytes there and
 * compare the cells read. Cells are kept as one flat list that the column count cuts into rows,
 * which explains the cases with incomplete rows and wrapped indexes. The rest covers refused
 * input, quoting, the marking of formulas and what another CSV reader makes of the result.
 */
#include "Export/Controller/CsvHandler_Abstract.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A file that can't be opened gives the same empty array as an empty file, so the tests compare
// with bytes that are not empty. Without text mode, CR and LF arrive as they are on disk.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly cuts an existing file to nothing first. A failed or short write gives
// false, since the count written then differs from the size.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Copies the cells into a list that QCOMPARE can set against a literal one. The two iterators must
// point into the same storage, so this relies on both GetCells calls giving that.
QStringList Cells(const CsvHandler_Abstract& table)
{
    return QStringList(table.GetCells().begin(), table.GetCells().end());
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table of rows for the slot of the same name without the ending, which then runs once
// per row.
class TestCsvTable : public QObject
{
    Q_OBJECT

private slots:
    void writesRowsEndedByCrLfButTheLast();
    void shorterTableReplacesLongerFile();
    void nullSeparatorFailsEverywhere();
    void parseCountsWholeRowsOnly();
    void readTakesColumnCountFromFirstLine_data();
    void readTakesColumnCountFromFirstLine();
    void oneArgumentFormsUseComma();
    void readRefusesWhatIsNoFileOrTooLarge_data();
    void readRefusesWhatIsNoFileOrTooLarge();
    void specialCellsRoundTrip_data();
    void specialCellsRoundTrip();
    void quotedCellsReadByPythonAsOne();
    void cellAccessOutsideTheTable();
    void rowsAddedFirstRemovedAndEmpty();
    void failedWriteKeepsTheOldFile();
};

void TestCsvTable::writesRowsEndedByCrLfButTheLast()
{
    CsvHandler_Abstract table(3);
    table.AddRow({"a", "b", "c"});
    table.AddRow({"d", "e", "f"});
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    QVERIFY(table.WriteToFile(path, QLatin1Char(';')));
    QCOMPARE(ReadAll(path), QByteArray("a;b;c\r\nd;e;f"));
}

void TestCsvTable::shorterTableReplacesLongerFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    // The old file is much longer than the three bytes of the new table, so writing over it
    // without cutting it would leave 497 of the old bytes behind.
    QVERIFY(WriteAll(path, QByteArray(500, 'x')));
    CsvHandler_Abstract table(2);
    table.AddRow({"1", "2"});
    QVERIFY(table.WriteToFile(path, QLatin1Char(',')));
    QCOMPARE(ReadAll(path), QByteArray("1,2"));
}

void TestCsvTable::nullSeparatorFailsEverywhere()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    QVERIFY(WriteAll(path, "a,b"));
    CsvHandler_Abstract table(2);
    table.AddRow({"x", "y"});
    // The default QChar is U+0000. Parsing and reading refuse it before touching the table, so the
    // row x, y is still there afterwards.
    QVERIFY(!table.ParseFromQString("a,b", QChar(), 2));
    QVERIFY(!table.ReadFromFile(path, QChar()));
    QCOMPARE(Cells(table), (QStringList{"x", "y"}));
    QVERIFY(!table.WriteToFile(folder.filePath("u.csv"), QChar()));
    // A refused write must not leave even an empty file.
    QVERIFY(!QFile::exists(folder.filePath("u.csv")));
    // QCOMPARE treats a null and an empty QString as equal, so this asks only for no text.
    QCOMPARE(table.ParseToQString(QChar()), QString());
}

void TestCsvTable::parseCountsWholeRowsOnly()
{
    CsvHandler_Abstract table;
    QVERIFY(table.ParseFromQString("1;2;3;4;5;6;7", QLatin1Char(';'), 3));
    // Seven cells in three columns make 7 / 3 = 2 whole rows. The seventh cell is kept but not
    // counted as a row.
    QCOMPARE(table.GetRowCount(), 2u);
    QCOMPARE(table.GetColumnCount(), 3u);
    QCOMPARE(table.GetCells().size(), 7);
    QCOMPARE(table.GetSeparator(), QLatin1Char(';'));
    // The string form is flat: it puts the separator between rows too, so the column count has to
    // be passed again when parsing it. The file form below breaks the line after every third cell
    // and writes the leftover cell on a line of its own.
    QCOMPARE(table.ParseToQString(QLatin1Char(';')), QStringLiteral("1;2;3;4;5;6;7"));
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    QVERIFY(table.WriteToFile(path, QLatin1Char(';')));
    QCOMPARE(ReadAll(path), QByteArray("1;2;3\r\n4;5;6\r\n7"));
}

void TestCsvTable::readTakesColumnCountFromFirstLine_data()
{
    QTest::addColumn<QByteArray>("file");
    // The fetched types must match the columns exactly, which is why the numbers below carry a u
    // and the bytes are wrapped in QByteArray.
    QTest::addColumn<uint>("rows");
    QTest::addColumn<uint>("columns");
    QTest::addColumn<QStringList>("cells");
    // A read counts lines, not whole rows: seven cells in four columns still give two rows, where
    // dividing would give one. The short line is not padded.
    QTest::newRow("4 then 3 fields") << QByteArray("a,b,c,d\r\ne,f,g") << 2u << 4u
                                     << QStringList{"a", "b", "c", "d", "e", "f", "g"};
    QTest::newRow("empty file") << QByteArray() << 0u << 0u << QStringList();
    // A lone line end is a row with one empty cell, whereas a file of no bytes has neither rows
    // nor columns.
    QTest::newRow("one empty line") << QByteArray("\n") << 1u << 1u << QStringList{""};
    // The last line feed ends the second row and doesn't begin a third.
    QTest::newRow("LF line ends") << QByteArray("a,b\nc,d\n") << 2u << 2u << QStringList{"a", "b", "c", "d"};
    // A double quote opens a quoted cell only at the start of the cell.
    QTest::newRow("quote inside a cell is text") << QByteArray("a\"b,c") << 1u << 2u << QStringList{"a\"b", "c"};
}

void TestCsvTable::readTakesColumnCountFromFirstLine()
{
    QFETCH(QByteArray, file);
    QFETCH(uint, rows);
    QFETCH(uint, columns);
    QFETCH(QStringList, cells);
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    QVERIFY(WriteAll(path, file));
    // None of the rows expects nine columns, so a column count left over from the constructor
    // would show.
    CsvHandler_Abstract table(9);
    QVERIFY(table.ReadFromFile(path, QLatin1Char(',')));
    QCOMPARE(table.GetRowCount(), rows);
    QCOMPARE(table.GetColumnCount(), columns);
    QCOMPARE(Cells(table), cells);
}

void TestCsvTable::oneArgumentFormsUseComma()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    CsvHandler_Abstract table;
    QVERIFY(table.ParseFromQString("a;b", QLatin1Char(';'), 2));
    // The table was parsed with a semicolon, yet the form without a separator writes a comma: the
    // separator of the last parse is not carried over.
    QVERIFY(table.WriteToFile(path));
    QCOMPARE(ReadAll(path), QByteArray("a,b"));
    // Reading with a comma leaves the semicolon as text, giving two cells and not three.
    QVERIFY(WriteAll(path, "x;y,z"));
    QVERIFY(table.ReadFromFile(path));
    QCOMPARE(Cells(table), (QStringList{"x;y", "z"}));
}

// A path may name a folder, or a file far larger than any part list (a
// hole costs no disk): refused unread, the table left empty.
void TestCsvTable::readRefusesWhatIsNoFileOrTooLarge_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<qint64>("size");
    // The size is not used for a folder.
    QTest::newRow("a folder") << true << qint64(0);
    QTest::newRow("a file one byte over the bound") << false << CsvHandler_Abstract::MostFileBytes + 1;
}

void TestCsvTable::readRefusesWhatIsNoFileOrTooLarge()
{
    QFETCH(bool, folder);
    QFETCH(qint64, size);
    QTemporaryDir sandbox;
    const QString path = sandbox.filePath("t.csv");
    if (folder)
        QVERIFY(QDir().mkdir(path));
    else
    {
        // The file begins with two good rows, so a reader that took just the start of it would end
        // with rows and fail the check below.
        QVERIFY(WriteAll(path, "a,b\r\nc,d"));
        QVERIFY(QFile::resize(path, size));
    }
    CsvHandler_Abstract table(2);
    table.AddRow({"x", "y"});
    QVERIFY(!table.ReadFromFile(path, QLatin1Char(',')));
    // Zero rows means the earlier row x, y is gone as well. A refused file empties the table,
    // while a null separator leaves it as it was.
    QCOMPARE(table.GetRowCount(), 0u);
}

// Each row gives a cell and the exact bytes expected for it in a file separated by semicolons. The
// cell must also come back unchanged, so every mark or escape written here has to be undone by
// reading.
void TestCsvTable::specialCellsRoundTrip_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("separator") << QStringLiteral("Frame; short") << QByteArray("\"Frame; short\"");
    QTest::newRow("double quote") << QStringLiteral("12\" cabinet") << QByteArray("\"12\"\" cabinet\"");
    QTest::newRow("line feed") << QStringLiteral("two\nlines") << QByteArray("\"two\nlines\"");
    QTest::newRow("carriage return") << QStringLiteral("two\rlines") << QByteArray("\"two\rlines\"");
    // The comma needs no quotes, because the separator in this test is a semicolon.
    QTest::newRow("plain stays verbatim") << QStringLiteral("Grille, black") << QByteArray("Grille, black");
    QTest::newRow("non-ASCII in UTF-8") << QStringLiteral("Bügel") << QByteArray("B\xc3\xbcgel");
    // Names a spreadsheet would run as formulas are marked as text.
    QTest::newRow("equals sign") << QStringLiteral("=HYPERLINK(\"http://x\",\"Main\")")
                                 << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"Main\"\")\"");
    QTest::newRow("plus sign") << QStringLiteral("+cmd|' /C calc'!A0") << QByteArray("'+cmd|' /C calc'!A0");
    QTest::newRow("minus sign") << QStringLiteral("-2+3+cmd") << QByteArray("'-2+3+cmd");
    QTest::newRow("at sign") << QStringLiteral("@SUM(1+1)") << QByteArray("'@SUM(1+1)");
    QTest::newRow("leading tab") << QStringLiteral("\t=1+1") << QByteArray("'\t=1+1");
    QTest::newRow("leading carriage return") << QStringLiteral("\r=1+1") << QByteArray("\"'\r=1+1\"");
    // The cell's own apostrophe gets a second one. Reading removes one, so without the second the
    // cell would come back as =1+1.
    QTest::newRow("a mark of its own before a formula") << QStringLiteral("'=1+1") << QByteArray("''=1+1");
    // No formula follows the apostrophe, so nothing is added, and reading must not remove it
    // either.
    QTest::newRow("a mark before plain text stays") << QStringLiteral("'Main") << QByteArray("'Main");
    // A leading sign alone doesn't decide: text that is a number as a whole stays unmarked, while
    // -2+3+cmd above is marked.
    QTest::newRow("negative number stays a number") << QStringLiteral("-3.5") << QByteArray("-3.5");
    QTest::newRow("number with exponent") << QStringLiteral("+1e-3") << QByteArray("+1e-3");
    QTest::newRow("a lone minus stays") << QStringLiteral("-") << QByteArray("-");
    QTest::newRow("the mark of no value stays") << QStringLiteral("--") << QByteArray("--");
    QTest::newRow("minus signs before a formula") << QStringLiteral("--1+cmd") << QByteArray("'--1+cmd");
    // Some spreadsheets pass over leading blanks, and take the full-width
    // signs an East Asian input method gives.
    QTest::newRow("a blank before a formula") << QStringLiteral(" =1+1") << QByteArray("' =1+1");
    QTest::newRow("a no-break space before a formula") << QStringLiteral("\u00a0=1+1") << QByteArray("'\xc2\xa0=1+1");
    QTest::newRow("an ideographic space before a formula")
        << QStringLiteral("\u3000@SUM(1)") << QByteArray("'\xe3\x80\x80@SUM(1)");
    QTest::newRow("a mark and blanks before a formula") << QStringLiteral("'  +cmd") << QByteArray("''  +cmd");
    // The literal is split because a hex escape takes in every hex digit after it; joined, the 1
    // would become part of \x9d.
    QTest::newRow("full-width equals sign") << QStringLiteral("\uff1d1+1")
                                            << QByteArray("'\xef\xbc\x9d"
                                                          "1+1");
    QTest::newRow("full-width at sign") << QStringLiteral("\uff20SUM(1)") << QByteArray("'\xef\xbc\xa0SUM(1)");
    QTest::newRow("a blank before a number stays") << QStringLiteral(" -3.5") << QByteArray(" -3.5");
    QTest::newRow("a blank before the mark of no value stays") << QStringLiteral(" --") << QByteArray(" --");
    QTest::newRow("a blank before plain text stays") << QStringLiteral(" Main") << QByteArray(" Main");
    // Characters that act or hide rather than show are written as the
    // window shows them: a spreadsheet would turn the name round or hide a
    // character in it.
    QTest::newRow("a direction override")
        << QStringLiteral("Arena\u202Erpvk.exe") << QByteArray("Arena<U+202E>rpvk.exe");
    QTest::newRow("a zero-width space") << QStringLiteral("Ma\u200Bin") << QByteArray("Ma<U+200B>in");
    // The quotes come from the semicolon, not from the escaped character.
    QTest::newRow("an isolate inside quotes") << QStringLiteral("L;\u2067R") << QByteArray("\"L;<U+2067>R\"");
    // Once escaped, the cell starts with < and no longer with a formula's sign, so it needs no
    // apostrophe.
    QTest::newRow("a mark before a formula's sign") << QStringLiteral("\u200E=1+1") << QByteArray("<U+200E>=1+1");
}

void TestCsvTable::specialCellsRoundTrip()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, written);
    CsvHandler_Abstract table(3);
    // The cell stands between two plain ones, and a second row follows. If its separator or line
    // break were taken as structure, the neighbours would shift and the counts below would change.
    table.AddRow({"P1", cell, "end"});
    table.AddRow({"P2", "2", "last"});
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    QVERIFY(table.WriteToFile(path, QLatin1Char(';')));
    QCOMPARE(ReadAll(path), "P1;" + written + ";end\r\nP2;2;last");

    CsvHandler_Abstract read;
    QVERIFY(read.ReadFromFile(path, QLatin1Char(';')));
    QCOMPARE(read.GetRowCount(), 2u);
    QCOMPARE(read.GetColumnCount(), 3u);
    QCOMPARE(Cells(read), (QStringList{"P1", cell, "end", "P2", "2", "last"}));

    CsvHandler_Abstract parsed;
    // The same trip through a string, with the column count given because the text has no row ends
    // of its own.
    QVERIFY(parsed.ParseFromQString(table.ParseToQString(QLatin1Char(';')), QLatin1Char(';'), 3));
    QCOMPARE(Cells(parsed), Cells(table));
}

void TestCsvTable::quotedCellsReadByPythonAsOne()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // A missing interpreter fails the test; it is not skipped.
    QVERIFY2(!python.isEmpty(), "python3 is needed to read the file as others read it");
    CsvHandler_Abstract table(3);
    table.AddRow({"Z1.000", "2", "Frame; \"short\""});
    table.AddRow({"Z2.000", "1", "two\nlines"});
    table.AddRow({"=HYPERLINK(\"http://x\",\"Main\")", "-3.5", "@Main"});
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    QVERIFY(table.WriteToFile(path, QLatin1Char(';')));
    QProcess process;
    // With -c, argv[0] is "-c" itself, so the path is argv[1]. The empty newline argument leaves
    // line ends to the csv module, which keeps the line feed inside a quoted cell. json.dumps
    // escapes non-ASCII by default, so the console encoding doesn't affect the output.
    process.start(python,
        {"-c",
            "import csv,json,sys\n"
            "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), delimiter=';'))))",
            path});
    // Also false when the process could not start, or when it is still running after 30 seconds.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QJsonArray rows = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    // Three rows, although the file has an extra line feed inside the quoted cell of the second.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).toArray().at(2).toString(), QStringLiteral("Frame; \"short\""));
    QCOMPARE(rows.at(1).toArray().at(2).toString(), QStringLiteral("two\nlines"));
    QCOMPARE(rows.at(1).toArray().size(), 3);
    // Another reader sees the names marked as text, the number as it was.
    QCOMPARE(rows.at(2).toArray().at(0).toString(), QStringLiteral("'=HYPERLINK(\"http://x\",\"Main\")"));
    QCOMPARE(rows.at(2).toArray().at(1).toString(), QStringLiteral("-3.5"));
    QCOMPARE(rows.at(2).toArray().at(2).toString(), QStringLiteral("'@Main"));
}

void TestCsvTable::cellAccessOutsideTheTable()
{
    CsvHandler_Abstract table(2, 2);
    QCOMPARE(table.GetCells().size(), 4);
    // The column comes first and the row second. In two columns, column 2 of row 0 is index 0 * 2
    // + 2 = 2, the same cell as column 0 of row 1.
    table.SetValueAt(2, 0, "wraps");
    QCOMPARE(table.GetValueAt(0, 1), QStringLiteral("wraps"));
    // Index 2 * 2 + 0 = 4 lies past the last cell, 3. The write is dropped without growing the
    // table, and reading there gives an empty string.
    table.SetValueAt(0, 2, "outside");
    QCOMPARE(table.GetCells().size(), 4);
    QCOMPARE(table.GetValueAt(0, 2), QString());
}

void TestCsvTable::rowsAddedFirstRemovedAndEmpty()
{
    CsvHandler_Abstract table(2);
    // An empty row adds nothing at either end, so the count stays zero and the first row of the
    // empty table is an empty list.
    table.AddRow({});
    table.SetFirstRow({});
    QCOMPARE(table.GetRowCount(), 0u);
    QVERIFY(table.GetFirstRow().isEmpty());
    table.AddRow({"c", "d"});
    table.AddRow({"e", "f"});
    // Inserts ahead of the existing rows and replaces none: the table now has three rows, a b, c d
    // and e f.
    table.SetFirstRow({"a", "b"});
    QCOMPARE(table.GetFirstRow(), (QStringList{"a", "b"}));
    // Rows count from zero, so this removes e f. Index 5 further down lies past the end and
    // changes nothing.
    table.RemoveRow(2);
    QCOMPARE(table.GetRowCount(), 2u);
    QCOMPARE(Cells(table), (QStringList{"a", "b", "c", "d"}));
    table.RemoveRow(5);
    QCOMPARE(table.GetRowCount(), 2u);
}

void TestCsvTable::failedWriteKeepsTheOldFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("t.csv");
    CsvHandler_Abstract table(1);
    table.AddRow({"x"});
    // The folder doesn't exist, and writing doesn't create it.
    QVERIFY(!table.WriteToFile(folder.filePath("missing/t.csv"), QLatin1Char(',')));
    QVERIFY(WriteAll(path, "old"));
    // The refusal has to leave the old content alone, so the separator can't be checked after the
    // file was cut.
    QVERIFY(!table.WriteToFile(path, QChar()));
    QCOMPARE(ReadAll(path), QByteArray("old"));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCsvTable)
#include "tst_csvtable.moc"
