// How text from outside is shown: its hidden characters as marks, its
// length and lines within a bound.
#include "kvCore/ShownText.h"

#include <QtTest>

// The slots come in pairs: Qt Test calls the one ending in _data to fill a table, then runs its
// partner once for each row. The tests share no state, only the helper Char, which puts characters
// into the rows that would be invisible in the source.
class TestShownText : public QObject
{
    Q_OBJECT

private slots:
    void hiddenCharactersShowAsMarks_data();
    void hiddenCharactersShowAsMarks();
    void textIsCutToItsBound_data();
    void textIsCutToItsBound();
    void namesThatActOnTheirReading_data();
    void namesThatActOnTheirReading();
    void aFieldShowsMarksAndGetsTheCharactersBack_data();
    void aFieldShowsMarksAndGetsTheCharactersBack();
};

namespace
{
// Gives a string of one character for a code point up to 0xFFFF and of two above that: 0xE0041
// becomes the surrogates 0xDB40 and 0xDC41. Bounds on length therefore count it as two.
QString Char(uint codePoint)
{
    // Not QString::fromUcs4, which takes a leading U+FEFF for a byte-order
    // mark and drops it.
    if (QChar::requiresSurrogates(codePoint))
        return QString(QChar(QChar::highSurrogate(codePoint))) + QChar(QChar::lowSurrogate(codePoint));
    return QString(QChar(codePoint));
}
} // namespace

// Each character that turns the text round or hides, from each range.
void TestShownText::hiddenCharactersShowAsMarks_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QString>("mark");
    const struct
    {
        const char* row;
        uint codePoint;
    } rows[] = {{"left-to-right embedding", 0x202A}, {"right-to-left embedding", 0x202B},
        {"pop directional formatting", 0x202C}, {"left-to-right override", 0x202D}, {"right-to-left override", 0x202E},
        {"left-to-right isolate", 0x2066}, {"right-to-left isolate", 0x2067}, {"first strong isolate", 0x2068},
        {"pop directional isolate", 0x2069}, {"zero-width space", 0x200B}, {"zero-width non-joiner", 0x200C},
        {"zero-width joiner", 0x200D}, {"byte-order mark", 0xFEFF}, {"right-to-left mark", 0x200F},
        {"arabic letter mark", 0x061C}, {"word joiner", 0x2060}, {"a tag beyond the first plane", 0xE0041},
        {"escape", 0x1B}, {"null", 0x00}};
    for (const auto& row : rows)
    {
        // The width of 4 is a minimum that pads with zeros: 0x1B gives <U+001B>, while 0xE0041
        // keeps its five digits. The hexadecimal digits come out in lower case, hence toUpper.
        QTest::newRow(row.row) << row.codePoint
                               << QStringLiteral("<U+%1>").arg(row.codePoint, 4, 16, QLatin1Char('0')).toUpper();
    }
}

void TestShownText::hiddenCharactersShowAsMarks()
{
    QFETCH(uint, codePoint);
    QFETCH(QString, mark);
    // The character stands between two plain texts, so the comparison also shows that nothing
    // around it is lost. This matters for the null character, which must not end the text.
    const QString text = QStringLiteral("Hall ") + Char(codePoint) + QStringLiteral("evil 1");
    QCOMPARE(ShownText::Line(text), QStringLiteral("Hall ") + mark + QStringLiteral("evil 1"));
    QCOMPARE(ShownText::Note(text), QStringLiteral("Hall ") + mark + QStringLiteral("evil 1"));
    // A text with a character replaced by its mark does not count as shown whole, even though
    // nothing was cut off.
    QVERIFY(!ShownText::ShownWhole(text, ShownText::LineLength, 1));
}

void TestShownText::textIsCutToItsBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("shown");
    const QString ellipsis(ShownText::Ellipsis());
    QTest::newRow("within the bound") << QStringLiteral("Arena") << 5 << 1 << QStringLiteral("Arena");
    // The ellipsis counts towards the bound: of six letters four stay, and the ellipsis is the
    // fifth character.
    QTest::newRow("one past the bound") << QStringLiteral("Arenas") << 5 << 1 << QStringLiteral("Aren") + ellipsis;
    QTest::newRow("60 000 characters") << QString(60000, QLatin1Char('9')) << 120 << 1
                                       << QString(119, QLatin1Char('9')) + ellipsis;
    // The bound on lines cuts too: the text is far shorter than 120 characters, but its second
    // line goes and the ellipsis tells of it.
    QTest::newRow("a name on one line") << QStringLiteral("Main\nSPOOFED") << 120 << 1
                                        << QStringLiteral("Main") + ellipsis;
    // A carriage return with its line feed is one line end, not two; otherwise "two" would already
    // be the third line.
    QTest::newRow("a note of two lines") << QStringLiteral("one\r\ntwo\nthree") << 120 << 2
                                         << QStringLiteral("one\ntwo") + ellipsis;
    QTest::newRow("line ends of other kinds become line feeds") << QStringLiteral("one\rtwo") + Char(0x2028)
            + QStringLiteral("three") << 120 << 3 << QStringLiteral("one\ntwo\nthree");
    // The mark <U+202E> takes eight characters and does not fit into six after "ab". It is dropped
    // whole, as a part of it would read as ordinary text.
    QTest::newRow("a mark is not cut in two")
        << QStringLiteral("ab") + Char(0x202E) + QStringLiteral("cd") << 6 << 1 << QStringLiteral("ab") + ellipsis;
    // Six units have to fit into five. Beside the ellipsis there is room for four, which would
    // split the pair after its first half, so both halves go.
    QTest::newRow("a pair of surrogates is not cut in two")
        << QStringLiteral("abc") + Char(0x1F600) + QStringLiteral("d") << 5 << 1 << QStringLiteral("abc") + ellipsis;
    QTest::newRow("a pair of surrogates stays")
        << QStringLiteral("a") + Char(0x1F600) << 5 << 1 << QStringLiteral("a") + Char(0x1F600);
    // Half a pair is no character by itself, so it is marked like a hidden one.
    QTest::newRow("a lone surrogate shows")
        << QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") << 20 << 1 << QStringLiteral("a<U+D800>b");
    // The tab is a control character like escape, but it is left as it is.
    QTest::newRow("a tab stays") << QStringLiteral("a\tb") << 20 << 1 << QStringLiteral("a\tb");
    QTest::newRow("empty") << QString() << 20 << 1 << QString();
}

void TestShownText::textIsCutToItsBound()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, lines);
    QFETCH(QString, shown);
    QCOMPARE(ShownText::Shown(text, length, lines), shown);
    QVERIFY(ShownText::Shown(text, length, lines).size() <= length);
    // Shown whole means unchanged, not merely uncut: the row with other line ends loses no text,
    // yet its line ends are replaced and the answer must be false.
    QCOMPARE(ShownText::ShownWhole(text, length, lines), shown == text);
}

// The names: what they show, and that nothing of them acts.
void TestShownText::namesThatActOnTheirReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a venue's name that reads backwards")
        << QStringLiteral("Hall ") + Char(0x202E) + QStringLiteral(" evil ") + Char(0x202C) + QStringLiteral(" 1")
        << QStringLiteral("Hall <U+202E> evil <U+202C> 1");
    // The override makes the letters after it run from right to left, so "rpvk.exe" would be read
    // as "exe.kvpr". With the mark in its place the real suffix stays visible.
    QTest::newRow("a file name that hides its suffix") << QStringLiteral("Arena ") + Char(0x202E)
            + QStringLiteral(" rpvk.exe") << QStringLiteral("Arena <U+202E> rpvk.exe");
    QTest::newRow("a name with a zero-width space")
        << QStringLiteral("Ma") + Char(0x200B) + QStringLiteral("in") << QStringLiteral("Ma<U+200B>in");
}

void TestShownText::namesThatActOnTheirReading()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownText::Line(text), shown);
    // A second check that does not rest on the expected text: the characters hidden in these rows
    // are of the category Other_Format, and none of that category may be left.
    for (const QChar c : ShownText::Line(text))
        QVERIFY(c.category() != QChar::Other_Format);
}

QTEST_APPLESS_MAIN(TestShownText)
// A field that edits a name shows it whole with its marks, line ends as
// they are, and a typed text gets the characters of its marks back; a
// mark of a character that shows stays as typed.
void TestShownText::aFieldShowsMarksAndGetsTheCharactersBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("typedBack");
    QTest::newRow("an override and a zero-width space")
        << QStringLiteral("Mix\u202Etxt.exe\u200B.kvpr") << QStringLiteral("Mix<U+202E>txt.exe<U+200B>.kvpr")
        << QStringLiteral("Mix\u202Etxt.exe\u200B.kvpr");
    QTest::newRow("a tag beyond the first plane")
        << (QStringLiteral("a") + Char(0xE0041)) << QStringLiteral("a<U+E0041>")
        << (QStringLiteral("a") + Char(0xE0041));
    // Unlike Shown, Marked neither shortens the text nor changes its line ends; an edited name
    // would otherwise be damaged on its way through the field.
    QTest::newRow("lines whole, of any length") << (QStringLiteral("one\r\ntwo ") + QString(5000, QLatin1Char('w')))
                                                << (QStringLiteral("one\r\ntwo ") + QString(5000, QLatin1Char('w')))
                                                << (QStringLiteral("one\r\ntwo ") + QString(5000, QLatin1Char('w')));
    // U+0041 is the letter A, which needs no mark, so its notation is taken as typed text. The
    // second one lacks its closing bracket and is no mark at all.
    QTest::newRow("a mark of a letter stays as typed")
        << QStringLiteral("<U+0041> <U+202E") << QStringLiteral("<U+0041> <U+202E")
        << QStringLiteral("<U+0041> <U+202E");
}

void TestShownText::aFieldShowsMarksAndGetsTheCharactersBack()
{
    QFETCH(QString, text);
    QFETCH(QString, marked);
    QFETCH(QString, typedBack);
    QCOMPARE(ShownText::Marked(text), marked);
    // The marked text stands in for what a user leaves in the field. In each row it leads back to
    // the text that went in.
    QCOMPARE(ShownText::Unmarked(marked), typedBack);
}

#include "tst_showntext.moc"
